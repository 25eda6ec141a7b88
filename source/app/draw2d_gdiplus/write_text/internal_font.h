#pragma once


#include "veru/memory/memory.h"
#include "veru/write_text/internal_font.h"

#include <vector>


namespace Gdiplus { class GpFontCollection; class GpFontFamily; }


namespace draw2d_gdiplus
{


   // A private GDI+ font collection over one font file's bytes.
   class internal_font :
      virtual public ::write_text::internal_font
   {
   public:


      ::Gdiplus::GpFontCollection * m_pcollection = nullptr;
      std::vector < ::Gdiplus::GpFontFamily * > m_familya;
      int m_iFamilyCount = 0;
      // The collection reads the font from here for as long as it lives.
      ::memory m_memory;


      internal_font();
      ~internal_font() override;


      void load_from_memory(const ::memory & memory) override;
      void create_font(::draw2d::graphics * pgraphics, ::write_text::font * pfont) override;
      // The loaded family of exactly that name, case aside; null when none.
      ::Gdiplus::GpFontFamily * matching_family(const ::string & strFamilyName);


   protected:


      void delete_families();


   };


} // namespace draw2d_gdiplus
