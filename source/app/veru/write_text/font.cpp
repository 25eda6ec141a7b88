#include "veru/write_text/font.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/throw_exception.h"
#include "veru/platform/node.h"
#include "veru/write_text/bad_unit_exception.h"
#include "veru/write_text/font_family.h"
#include "veru/write_text/internal_font.h"
#include "veru/write_text/write_text.h"

#include <cstring>


namespace write_text
{


   namespace
   {


      // The units a font accepts, ending with 0.
      const ::write_text::enum_unit g_eunitaAccepted[] = { e_unit_pixel, e_unit_point, e_unit_none, (::write_text::enum_unit) 0 };


      void check_accepted_unit(::write_text::enum_unit eunit)
      {

         for (auto * p = g_eunitaAccepted; *p != 0; p++)
         {

            if (*p == eunit)
            {

               return;

            }

         }

         throw ::bad_unit_exception < ::write_text::enum_unit >(eunit);

      }


      ::write_text::write_text * text_department()
      {

         auto pdraw2d = ::draw2d::draw2d::current();

         return pdraw2d ? pdraw2d->get_write_text() : nullptr;

      }


   } // namespace


   font::font() :
      m_pfontfamily(::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(1)))
   {

      check_accepted_unit(m_eunitFontSize);

   }


   font::~font() = default;


   font & font::operator = (const font & font)
   {

      if (&font == this)
      {

         return *this;

      }

      m_pfontfamily.release();

      if (font.m_pfontfamily)
      {

         m_pfontfamily = font.m_pfontfamily->clone();

      }

      m_strFilePath = font.m_strFilePath;

      m_dFontSize = font.m_dFontSize;

      m_iFontSize = font.m_iFontSize;

      m_bFontSizeReal = font.m_bFontSizeReal;

      m_uOptionFlags = font.m_uOptionFlags;

      m_eunitFontSize = font.m_eunitFontSize;

      m_dFontWidth = font.m_dFontWidth;

      m_iFontWeight = font.m_iFontWeight;

      m_iFontWeight2 = font.m_iFontWeight2;

      m_bItalic = font.m_bItalic;

      m_bUnderline = font.m_bUnderline;

      m_bStrikeout = font.m_bStrikeout;

      m_echaracterseta = font.m_echaracterseta;

      m_echaracterset = font.m_echaracterset;

      set_modified();

      return *this;

   }


   bool font::create_font(const ::pointer < ::write_text::font_family > & pfamily, double dSize, ::write_text::enum_unit eunit, int iWeight, bool bItalic, bool bUnderline, bool bStrikeout)
   {

      m_pfontfamily = pfamily;

      m_dFontSize = dSize;

      m_bFontSizeReal = true;

      m_eunitFontSize = eunit;

      m_iFontWeight = (short) iWeight;

      m_iFontWeight2 = (short) iWeight;

      m_bItalic = bItalic;

      m_bUnderline = bUnderline;

      m_bStrikeout = bStrikeout;

      m_dFontWidth = 1.0;

      set_modified();

      return true;

   }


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

      return m_pfontfamily->name();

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

      m_iFontWeight2 = (short) iWeight;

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

      if (!m_pinternalfont && m_strFilePath.length() > 0)
      {

         auto pwritetext = text_department();

         if (pwritetext)
         {

            m_pinternalfont = pwritetext->get_internal_font(m_strFilePath);

         }

      }

      if (!m_pinternalfont)
      {

         return false;

      }

      m_pinternalfont->create_font(pgraphics, this);

      return true;

   }


   bool font::load_private_font(::draw2d::graphics * pgraphics)
   {

      if (m_strFilePath.length() <= 0)
      {

         return false;

      }

      auto pwritetext = text_department();

      auto pinternalfont = pwritetext ? pwritetext->get_internal_font(m_strFilePath) : nullptr;

      if (pinternalfont)
      {

         apply_private_font(pgraphics, pinternalfont);

      }

      return true;

   }


   void font::apply_private_font(::draw2d::graphics * pgraphics, ::write_text::internal_font * pinternalfont)
   {

      m_pinternalfont = pinternalfont;

      pinternalfont->create_font(pgraphics, this);

   }


   ::string font::sample_text()
   {

      auto pnode = ::platform::system_node();

      auto str = pnode ? pnode->character_set_sample_text(character_set()) : ::string();

      return str.is_empty() ? family_name() : str;

   }


   ::write_text::enum_character_set font::compute_character_set() const
   {

      if (m_echaracterseta.size() == 1)
      {

         return m_echaracterseta[0];

      }

      return e_character_set_default;

   }


   ::write_text::enum_character_set font::character_set()
   {

      if (m_echaracterset == e_character_set_none)
      {

         m_echaracterset = compute_character_set();

      }

      return m_echaracterset;

   }


   ::string font::extra_text() const
   {

      auto pwritetext = text_department();

      return pwritetext ? pwritetext->text_hook(m_strExtraText) : m_strExtraText;

   }


   double font::size_in_pixels(::draw2d::graphics * pgraphics) const
   {

      if (m_eunitFontSize == e_unit_point)
      {

         return pgraphics->get_dpiy() * size_number() / 72.0;

      }

      if (m_eunitFontSize == e_unit_pixel)
      {

         return size_number();

      }

      throw ::bad_unit_exception < ::write_text::enum_unit >(m_eunitFontSize);

   }


   void font::get_metrics(::draw2d::graphics * pgraphics, double * pdaMetrics)
   {

      if (!m_baCurrent[s_iMetricsSlot])
      {

         compute_metrics(pgraphics, m_daMetrics);

         m_osdata[s_iMetricsSlot] = m_daMetrics;

         m_baCurrent[s_iMetricsSlot] = true;

      }

      ::memcpy(pdaMetrics, m_osdata[s_iMetricsSlot], sizeof(m_daMetrics));

   }


   void font::compute_metrics(::draw2d::graphics * pgraphics, double * pdaMetrics)
   {

      if (::is_null(pgraphics))
      {

         ::throw_plain_exception();

      }

      pgraphics->set_font(this);

      ::write_text::text_metric textmetric;

      pgraphics->get_text_metrics_into(textmetric);

      pdaMetrics[0] = textmetric.m_dHeight;

      pdaMetrics[1] = textmetric.m_dAscent;

      pdaMetrics[2] = textmetric.m_dDescent;

      pdaMetrics[3] = textmetric.m_dInternalLeading;

      pdaMetrics[4] = textmetric.m_dExternalLeading;

   }


   double font::ascent(::draw2d::graphics * pgraphics)
   {

      double da[s_iMetricsCount];

      get_metrics(pgraphics, da);

      return da[1];

   }


   double font::descent(::draw2d::graphics * pgraphics)
   {

      double da[s_iMetricsCount];

      get_metrics(pgraphics, da);

      return da[2];

   }


   double font::leading(::draw2d::graphics * pgraphics)
   {

      double da[s_iMetricsCount];

      get_metrics(pgraphics, da);

      return da[3] + da[4];

   }


   double font::height(::draw2d::graphics * pgraphics)
   {

      double da[s_iMetricsCount];

      get_metrics(pgraphics, da);

      return da[0];

   }


   void font::clear_text_cache()
   {

      m_maptext.clear();

   }


   ::write_text::font::text & font::cached_text(const ::string & strText)
   {

      if (m_maptext.get_count() >= s_iTextCacheLimit && !m_maptext.find_node(strText))
      {

         m_maptext.clear();

      }

      if (!m_maptext.has_bucket_table() || m_maptext.bucket_count() < s_uTextCacheBucketCount)
      {

         m_maptext.init_hash_table(s_uTextCacheBucketCount);

      }

      return m_maptext[strText];

   }


} // namespace write_text
