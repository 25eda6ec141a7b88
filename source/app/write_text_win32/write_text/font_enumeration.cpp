#include "write_text_win32/write_text/font_enumeration.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"

#include <windows.h>


namespace write_text_win32
{


   namespace
   {


      // What the family callback appends to: the run's own list, never the published one.
      struct family_listing
      {
         ::write_text_win32::font_enumeration * m_penumeration;
         ::write_text::font_enumeration_item_array * m_pitema;
      };


      int CALLBACK enum_font_family_proc(const LOGFONTW * plogfont, const TEXTMETRICW *, DWORD dwFontType, LPARAM lparam)
      {

         auto plisting = (family_listing *) lparam;

         auto penumeration = plisting->m_penumeration;

         if (::write_text_win32::font_enumeration::is_vertical_face(plogfont->lfFaceName))
         {

            return 1;

         }

         if (!penumeration->lists_font_type(dwFontType))
         {

            return 1;

         }

         auto pitem = ::pointer < ::write_text::font_enumeration_item >::adopt(new ::write_text::font_enumeration_item(::wstring(plogfont->lfFaceName)));

         plisting->m_pitema->add(pitem);

         return 1;

      }


      int CALLBACK enum_character_set_proc(const LOGFONTW * plogfont, const TEXTMETRICW *, DWORD, LPARAM lparam)
      {

         auto pitem = (::write_text::font_enumeration_item *) lparam;

         auto echaracterset = ::write_text_win32::font_enumeration::character_set_of(plogfont->lfCharSet);

         if (echaracterset != ::write_text::e_character_set_none)
         {

            pitem->m_echaracterseta.add(echaracterset);

         }

         return 1;

      }


   } // namespace


   font_enumeration::font_enumeration() = default;


   font_enumeration::~font_enumeration() = default;


   bool font_enumeration::on_enumerate_fonts(::write_text::font_enumeration_item_array & itema)
   {

      std::lock_guard lock(m_mutexEnumeration);

      if (!m_hdc)
      {

         m_hdc = ::CreateCompatibleDC(nullptr);

         if (!m_hdc)
         {

            throw ::exception(::error_failed);

         }

      }

      // Items already in the list are the published ones, whose character sets are known
      // and which readers may be walking: only the items of this run are filled.
      const auto iFirstNew = itema.get_count();

      family_listing listing{ this, &itema };

      ::EnumFontFamiliesW((HDC) m_hdc, nullptr, (FONTENUMPROCW) &enum_font_family_proc, (LPARAM) &listing);

      for (auto i = iFirstNew; i < itema.get_count(); i++)
      {

         enumerate_character_sets(itema.element_at(i));

      }

      auto bDeleted = ::DeleteDC((HDC) m_hdc) != FALSE;

      m_hdc = nullptr;

      return bDeleted;

   }


   int font_enumeration::enumerate_character_sets(::write_text::font_enumeration_item * pitem)
   {

      return ::EnumFontFamiliesW((HDC) m_hdc, pitem->m_wstrName.c_str(), (FONTENUMPROCW) &enum_character_set_proc, (LPARAM) pitem);

   }


   bool font_enumeration::lists_font_type(unsigned int uFontType) const
   {

      if (uFontType & RASTER_FONTTYPE)
      {

         return (m_uchFontType & e_font_type_raster) != 0;

      }

      if (uFontType & TRUETYPE_FONTTYPE)
      {

         return (m_uchFontType & e_font_type_truetype) != 0;

      }

      return (m_uchFontType & e_font_type_other) != 0;

   }


   bool font_enumeration::is_vertical_face(const wchar_t * pwszFace)
   {

      return pwszFace[0] == L'@' && pwszFace[1] != L'\0';

   }


   ::write_text::enum_character_set font_enumeration::character_set_of(unsigned char uchCharSet)
   {

      using namespace ::write_text;

      switch (uchCharSet)
      {
      case ANSI_CHARSET:
      case DEFAULT_CHARSET:
      case OEM_CHARSET:
         return e_character_set_none;
      case SYMBOL_CHARSET: return e_character_set_symbol;
      case MAC_CHARSET: return e_character_set_mac;
      case SHIFTJIS_CHARSET: return e_character_set_shiftjis;
      case HANGUL_CHARSET: return e_character_set_hangul;
      case JOHAB_CHARSET: return e_character_set_johab;
      case GB2312_CHARSET: return e_character_set_gb2312;
      case CHINESEBIG5_CHARSET: return e_character_set_chinesebig5;
      case GREEK_CHARSET: return e_character_set_greek;
      case TURKISH_CHARSET: return e_character_set_turkish;
      case VIETNAMESE_CHARSET: return e_character_set_vietnamese;
      case HEBREW_CHARSET: return e_character_set_hebrew;
      case ARABIC_CHARSET: return e_character_set_arabic;
      case BALTIC_CHARSET: return e_character_set_baltic;
      case RUSSIAN_CHARSET: return e_character_set_russian;
      case THAI_CHARSET: return e_character_set_thai;
      case EASTEUROPE_CHARSET: return e_character_set_easteurope;
      default:
         ::output_debug_string("OTHER char SET");
         return e_character_set_none;
      }

   }


} // namespace write_text_win32
