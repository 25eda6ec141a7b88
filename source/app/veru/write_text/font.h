#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/draw2d/object.h"
#include "veru/string/string.h"


namespace write_text
{


   class font_family;
   class internal_font;


   enum enum_unit : int
   {
      e_unit_none = 0,
      e_unit_pixel = 1,
      e_unit_point = 2,
   };


   enum enum_character_set : int
   {
      e_character_set_none = 0,
      e_character_set_ansi = 1,
      e_character_set_default = 2,
      e_character_set_symbol = 3,
      e_character_set_shiftjis = 4,
      e_character_set_hangeul = 5,
      e_character_set_hangul = 6,
      e_character_set_gb2312 = 7,
      e_character_set_chinesebig5 = 8,
      e_character_set_johab = 9,
      e_character_set_hebrew = 10,
      e_character_set_arabic = 11,
      e_character_set_greek = 12,
      e_character_set_turkish = 13,
      e_character_set_vietnamese = 14,
      e_character_set_thai = 15,
      e_character_set_easteurope = 16,
      e_character_set_russian = 17,
      e_character_set_mac = 18,
      e_character_set_baltic = 19,
      e_character_set_count = 20,
   };


   // A text font description (12 point, weight 400 to start with).
   class font :
      virtual public ::draw2d::object
   {
   public:


      // Ascent, descent, internal and external leading are entries 1 to 4.
      static constexpr int s_iMetricsCount = 11;


      ::pointer < ::write_text::font_family > m_pfontfamily;
      double m_dFontSize = 12.0;
      long long m_iFontSize = 12;
      bool m_bFontSizeReal = false;
      ::write_text::enum_unit m_eunitFontSize = e_unit_point;
      short m_iFontWeight = 400;
      short m_iFontWeight2 = 400;
      bool m_bItalic = false;
      bool m_bUnderline = false;
      bool m_bStrikeout = false;
      double m_dFontWidth = 1.0;
      ::comparable_array < ::write_text::enum_character_set > m_echaracterseta;
      double m_daMetrics[s_iMetricsCount] = {};
      // The private font the text service found for the family; none: an installed family.
      ::pointer < ::write_text::internal_font > m_pinternalfont;


      font();
      ~font() override;


      virtual void set_family_name(const ::scoped_string & scopedstrFamilyName);
      virtual ::string family_name() const;
      virtual void set_size(double dSize, ::write_text::enum_unit eunit);
      virtual void set_size(long long iSize, ::write_text::enum_unit eunit);
      virtual double size_number() const;
      virtual void set_weight(int iWeight);
      virtual void set_bold(bool bBold);
      virtual void set_italic(bool bItalic);
      virtual void set_underline(bool bUnderline);
      virtual void set_strikeout(bool bStrikeout);

      // Hands the build to the family's private font; false when there is none.
      virtual bool use_internal_font(::draw2d::graphics * pgraphics);
      virtual ::write_text::enum_character_set get_character_set() const;
      // Measured texts are kept per font; a rebuilt font measures anew.
      virtual void clear_text_cache();


   };


} // namespace write_text
