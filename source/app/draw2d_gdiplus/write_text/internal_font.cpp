#include "draw2d_gdiplus/write_text/internal_font.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/write_text/font.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"


namespace draw2d_gdiplus
{


   internal_font::internal_font() = default;


   internal_font::~internal_font()
   {

      delete_families();

      if (m_pcollection)
      {

         GdipDeletePrivateFontCollection(&m_pcollection);

      }

   }


   void internal_font::delete_families()
   {

      for (auto pfamily : m_familya)
      {

         if (pfamily)
         {

            GdipDeleteFontFamily(pfamily);

         }

      }

      m_familya.clear();

      m_iFamilyCount = 0;

   }


   void internal_font::load_from_memory(const ::memory & memory)
   {

      if (memory.size() <= 0)
      {

         ::throw_plain_exception();

      }

      GpFontCollection * pcollection = nullptr;

      GdipNewPrivateFontCollection(&pcollection);

      // A second load replaces the families cloned from the first.
      delete_families();

      if (m_pcollection)
      {

         GdipDeletePrivateFontCollection(&m_pcollection);

      }

      m_pcollection = pcollection;

      m_memory = memory;

      if (!pcollection)
      {

         return;

      }

      GdipPrivateAddMemoryFont(pcollection, m_memory.data(), (INT) m_memory.size());

      INT iCount = 0;

      GdipGetFontCollectionFamilyCount(pcollection, &iCount);

      if (iCount <= 0)
      {

         return;

      }

      std::vector < GpFontFamily * > familyaFound((size_t) iCount, nullptr);

      INT iFound = 0;

      if (GdipGetFontCollectionFamilyList(pcollection, iCount, familyaFound.data(), &iFound) != Ok)
      {

         return;

      }

      m_familya.assign((size_t) iFound, nullptr);

      for (INT i = 0; i < iFound; i++)
      {

         if (GdipCloneFontFamily(familyaFound[(size_t) i], &m_familya[(size_t) i]) != Ok)
         {

            trace_warning_format("font family nok");

         }

      }

      m_iFamilyCount = iFound;

   }


   ::Gdiplus::GpFontFamily * internal_font::matching_family(const ::string & strFamilyName)
   {

      for (int i = 0; i < m_iFamilyCount; i++)
      {

         WCHAR wszName[LF_FACESIZE] = {};

         if (!m_familya[(size_t) i] || GdipGetFamilyName(m_familya[(size_t) i], wszName, 0) != Ok)
         {

            continue;

         }

         ::string strName((const wd16_character *) wszName, (long long) wcslen(wszName));

         // The whole name: a prefix of a family's name is another family.
         if (strName.length() == strFamilyName.length() && ::string::equals_ci_c_string(strName, strFamilyName.c_str()))
         {

            return m_familya[(size_t) i];

         }

      }

      return nullptr;

   }


   void internal_font::create_font(::draw2d::graphics * pgraphics, ::write_text::font * pfontParam)
   {

      if (m_iFamilyCount <= 0)
      {

         ::throw_plain_exception();

      }

      auto pfont = dynamic_cast < ::draw2d_gdiplus::font * >(pfontParam);

      if (!pfont)
      {

         ::throw_plain_exception();

      }

      GpFontFamily * pfamilyMatch = nullptr;

      auto strFamilyName = pfont->family_name();

      if (!strFamilyName.is_empty())
      {

         pfamilyMatch = matching_family(strFamilyName);

      }

      if (!pfamilyMatch && !pfont->m_pfamily)
      {

         pfamilyMatch = m_familya[0];

      }

      if (pfamilyMatch)
      {

         GpFontFamily * pfamilyClone = nullptr;

         GdipCloneFontFamily(pfamilyMatch, &pfamilyClone);

         pfont->set_family(pfamilyClone);

      }

      if (!pfont->m_pfamily)
      {

         ::throw_plain_exception();

      }

      auto unit = (Unit) pfont->gdiplus_unit();

      GpFont * pfontNative = nullptr;

      GdipCreateFont(pfont->m_pfamily, (REAL) pfont->size_number(), pfont->m_iStyle, unit, &pfontNative);

      pfont->m_osdata[0] = pfontNative;

   }


} // namespace draw2d_gdiplus
