#include "veru/write_text/font.h"
#include "veru/write_text/font_family.h"
#include "veru/write_text/internal_font.h"


namespace write_text
{


   font::font() = default;


   font::~font() = default;


   void font::set_family_name(const ::scoped_string & scopedstrFamilyName)
   {

      m_pfontfamily = ::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(scopedstrFamilyName));

      set_modified();

   }


   ::string font::family_name() const
   {

      if (!m_pfontfamily)
      {

         return {};

      }

      return m_pfontfamily->m_strFamilyName;

   }


   void font::set_size(double dSize, ::write_text::enum_unit eunit)
   {

      m_dFontSize = dSize;

      m_bFontSizeReal = true;

      m_eunitFontSize = eunit;

      set_modified();

   }


   void font::set_size(long long iSize, ::write_text::enum_unit eunit)
   {

      m_iFontSize = iSize;

      m_bFontSizeReal = false;

      m_eunitFontSize = eunit;

      set_modified();

   }


   double font::size_number() const
   {

      return m_bFontSizeReal ? m_dFontSize : (double) m_iFontSize;

   }


   void font::set_weight(int iWeight)
   {

      m_iFontWeight = (short) iWeight;

      set_modified();

   }


   void font::set_bold(bool bBold)
   {

      m_iFontWeight = bBold ? 700 : 400;

      m_iFontWeight2 = m_iFontWeight;

      set_modified();

   }


   void font::set_italic(bool bItalic)
   {

      m_bItalic = bItalic;

      set_modified();

   }


   void font::set_underline(bool bUnderline)
   {

      m_bUnderline = bUnderline;

      set_modified();

   }


   void font::set_strikeout(bool bStrikeout)
   {

      m_bStrikeout = bStrikeout;

      set_modified();

   }


   bool font::use_internal_font(::draw2d::graphics * pgraphics)
   {

      if (!m_pinternalfont)
      {

         return false;

      }

      m_pinternalfont->create_font(pgraphics, this);

      return true;

   }


   ::write_text::enum_character_set font::get_character_set() const
   {

      if (m_echaracterseta.size() == 1)
      {

         return m_echaracterseta[0];

      }

      return e_character_set_default;

   }


   void font::clear_text_cache()
   {

   }


} // namespace write_text
