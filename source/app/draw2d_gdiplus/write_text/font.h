#pragma once


#include "veru/write_text/font.h"


namespace Gdiplus { class GpFontFamily; }


namespace draw2d_gdiplus
{


   // The standard weight step of a weight (0 and below: 0; above 925: 950).
   int normalize_font_weight(int iWeight);
   // Bold above 600, from the normalised weight, or from the second weight when the first is 0.
   bool is_bold_weight(int iWeight, int iWeight2);
   // "Segoe UI" (whole name, any case) takes the face suffix of the weight.
   ::string family_name_for_weight(const ::string & strFamilyName, int iWeight);


   class font :
      virtual public ::write_text::font
   {
   public:


      ::Gdiplus::GpFontFamily * m_pfamily = nullptr;
      // GDI+ FontStyle bits of the font being built.
      int m_iStyle = 0;


      font();
      ~font() override;


      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override;
      void destroy_os_data() override;

      // GDI+'s unit of the size's unit; any other unit is thrown as the enum_unit value.
      int gdiplus_unit() const;
      void set_family(::Gdiplus::GpFontFamily * pfamily);


   protected:


      void create_from_family_name();
      void read_metrics();


   };


} // namespace draw2d_gdiplus
