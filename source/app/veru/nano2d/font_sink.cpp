#include "veru/nano2d/font_sink.h"

#include "veru/draw2d/draw2d.h"
#include "veru/factory/construct.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/internal_font.h"
#include "veru/write_text/write_text.h"


namespace nano2d
{


   namespace
   {


      struct built_in_face
      {
         const char * m_pszFace;
         const char * m_pszPath;
         int m_iWeight;
         // The face for the characters the built-in one lacks (the text face has no
         // geometric shapes, such as the screen diagonal's sign); null: none.
         const char * m_pszFallbackPath;
      };


      const built_in_face g_builtinfacea[] =
      {
         { "sans", "matter://font/truetype/Roboto-Regular.ttf", 400, "matter://font/truetype/DejaVuSans.ttf" },
         { "sans-bold", "matter://font/truetype/Roboto-Bold.ttf", 700, nullptr },
         { "mono", "matter://font/truetype/Inconsolata-Regular.ttf", 400, nullptr },
         { "icons", "matter://font/truetype/FontAwesome-Solid.ttf", 400, nullptr },
      };


      const built_in_face * find_built_in_face(const ::string & strFace)
      {

         for (auto & face : g_builtinfacea)
         {

            if (::write_text::font_enumeration::name_equals_ci(strFace, face.m_pszFace))
            {

               return &face;

            }

         }

         return nullptr;

      }


   } // namespace


   font_sink::font_sink() = default;


   font_sink::~font_sink() = default;


   const char * font_sink::built_in_face_path(const ::string & strFace)
   {

      auto pface = find_built_in_face(strFace);

      return pface ? pface->m_pszPath : nullptr;

   }


   ::write_text::write_text * font_sink::write_text()
   {

      // The drawing department's text department first: fonts load their private faces from
      // that one, so a second department would read and hold every face file twice.
      if (!m_pwritetext)
      {

         if (auto pdraw2d = ::draw2d::draw2d::current())
         {

            m_pwritetext = pdraw2d->get_write_text();

         }

      }

      if (!m_pwritetext)
      {

         ::factory::__øconstruct(this, factory_map(), m_pwritetext);

      }

      return m_pwritetext.get();

   }


   void font_sink::configure_face(::write_text::font * pfont, const ::string & strFace)
   {

      auto pface = find_built_in_face(strFace);

      const int iWeight = pface ? pface->m_iWeight : 400;

      pfont->m_iFontWeight = (short) iWeight;

      pfont->m_iFontWeight2 = (short) iWeight;

      // A face of the system is found by its family name alone.
      if (pface)
      {

         pfont->m_pinternalfont = write_text()->get_internal_font(pface->m_pszPath);

      }

   }


   ::pointer < ::write_text::font > font_sink::new_font(const ::write_text::font_key & key, const char * pszPath)
   {

      ::pointer < ::write_text::font > pfont;

      write_text()->new_font(pfont);

      pfont->set_family_name(key.m_strName);

      pfont->m_iFontSize = key.m_iSize;

      configure_face(pfont.get(), key.m_strName);

      if (pszPath)
      {

         pfont->m_pinternalfont = write_text()->get_internal_font(pszPath);

      }

      pfont->set_size((double) key.m_iSize / 1000.0 * 0.8, ::write_text::e_unit_pixel);

      pfont->m_bFontSizeReal = true;

      pfont->m_uOptionFlags |= 1u;

      pfont->set_modified();

      return pfont;

   }


   ::pointer < ::write_text::font > font_sink::get_font(const ::string & strFace, float fSize)
   {

      ::write_text::font_key key;

      write_text()->get_font_key(key, strFace.is_empty() ? "" : strFace.begin(), fSize);

      auto & pfont = m_mapFont[key.m_strName][(float) key.m_iSize];

      if (pfont)
      {

         return pfont;

      }

      pfont = new_font(key, nullptr);

      auto pface = find_built_in_face(key.m_strName);

      if (pface && pface->m_pszFallbackPath)
      {

         pfont->m_pfontFallback = new_font(key, pface->m_pszFallbackPath);

      }

      return pfont;

   }


} // namespace nano2d
