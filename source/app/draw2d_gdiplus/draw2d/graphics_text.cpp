#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/draw_text_gdiplus.h"
#include "draw2d_gdiplus/gdiplus/drawing_lock.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/collection/numeric_array.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/save_context.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/object/synchronous_lock.h"
#include "veru/write_text/font.h"

#include <algorithm>
#include <vector>


namespace draw2d_gdiplus
{


   namespace
   {


      // GDI+ measures at most this many character ranges in one call.
      constexpr int g_iCharacterRangeBatch = 32;


      long long utf16_length(const char * p, long long iCount)
      {

         return iCount > 0 ? ::wstring(::string(p, iCount).c_str()).length() : 0;

      }


      // One entry per UTF-8 byte of the unit's character.
      int utf8_bytes_per_unit(unsigned int uUnit)
      {

         if (uUnit <= 0x7F)
         {

            return 1;

         }

         if (uUnit <= 0x7FF || (uUnit >= 0xD800 && uUnit <= 0xDFFF))
         {

            return 2;

         }

         return 3;

      }


      class native_regions
      {
      public:


         std::vector < GpRegion * > m_regiona;


         explicit native_regions(int iCount) : m_regiona((size_t) iCount, nullptr)
         {

            for (auto & pregion : m_regiona)
            {

               GdipCreateRegion(&pregion);

            }

         }


         ~native_regions()
         {

            for (auto pregion : m_regiona)
            {

               if (pregion)
               {

                  GdipDeleteRegion(pregion);

               }

            }

         }


      };


   } // namespace


   ::size_type < double > graphics::get_text_extent(const ::string & strText)
   {

      if (!m_pfont || strText.length() <= 0)
      {

         return {};

      }

      auto pfontNative = native_of < GpFont >(m_pfont, this);

      ::draw2d_gdiplus::drawing_lock lock;

      auto & text = m_pfont->cached_text(strText);

      if (text.m_bMeasured)
      {

         return text.m_size;

      }

      if (text.m_wstr.length() <= 0)
      {

         text.m_wstr = ::wstring(strText.c_str());

      }

      if (!pfontNative)
      {

         return {};

      }

      auto pformat = new_typographic_format(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoClip);

      RectF rectfLayout(0.0f, 0.0f, 0.0f, 0.0f);

      RectF rectfBounds;

      auto iStatus = GdipMeasureString(m_pgraphics, (const WCHAR *) text.m_wstr.c_str(), (INT) text.m_wstr.length(), pfontNative, &rectfLayout, pformat, &rectfBounds, nullptr, nullptr);

      GdipDeleteStringFormat(pformat);

      record_or_throw(iStatus);

      text.m_size = { rectfBounds.Width * m_pfont->m_dFontWidth, rectfBounds.Height };

      text.m_bMeasured = true;

      return text.m_size;

   }


   void graphics::get_text_metrics_into(::write_text::text_metric & textmetric)
   {

      if (!m_pgraphics || !m_pfont)
      {

         ::throw_plain_exception();

      }

      auto pfontNative = native_of < GpFont >(m_pfont, this);

      auto pfamily = (GpFontFamily *) m_pfont->os_data(1);

      if (!pfontNative || !pfamily)
      {

         ::throw_plain_exception();

      }

      INT iStyle = 0;

      GdipGetFontStyle(pfontNative, &iStyle);

      auto metrics = family_design_metrics(pfamily, iStyle);

      REAL fSize = 0.0f;

      GdipGetFontSize(pfontNative, &fSize);

      REAL fHeight = 0.0f;

      GdipGetFontHeight(pfontNative, m_pgraphics, &fHeight);

      REAL fDpiY = 96.0f;

      GdipGetDpiY(m_pgraphics, &fDpiY);

      double d = metrics.m_uEmHeight * 72.0 + 0.5;

      double dAscent = fDpiY * fSize * metrics.m_uCellAscent / d;

      double dDescent = fDpiY * fSize * metrics.m_uCellDescent / d;

      double dLine = fDpiY * fSize * metrics.m_uLineSpacing / d;

      textmetric.m_dHeight = fHeight;

      textmetric.m_dAscent = dAscent;

      textmetric.m_dDescent = dDescent;

      textmetric.m_dInternalLeading = 0.0;

      textmetric.m_dExternalLeading = std::max(dLine, (double) fHeight) - (dAscent + dDescent);

   }


   void graphics::add_text_outline(::Gdiplus::GpPath * ppath, const ::wstring & wstr, ::write_text::font * pfont, double x, double y, ::Gdiplus::GpMatrix * pmatrix, ::Gdiplus::GpStringFormat * pformat)
   {

      auto pfontNative = (GpFont *) pfont->os_data(0);

      GpFontFamily * pfamily = nullptr;

      GdipGetFamily(pfontNative, &pfamily);

      INT iStyle = 0;

      GdipGetFontStyle(pfontNative, &iStyle);

      REAL fSize = 0.0f;

      GdipGetFontSize(pfontNative, &fSize);

      REAL fDpiY = 96.0f;

      GdipGetDpiY(m_pgraphics, &fDpiY);

      GpPath * ppathText = nullptr;

      GdipCreatePath(FillModeAlternate, &ppathText);

      RectF rectfLayout((REAL) x, (REAL) y, 0.0f, 0.0f);

      GdipAddPathString(ppathText, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfamily, iStyle, fDpiY * fSize / 72.0f, &rectfLayout, pformat);

      if (pmatrix)
      {

         GdipTransformPath(ppathText, pmatrix);

      }

      GdipAddPathPath(ppath, ppathText, FALSE);

      GdipDeletePath(ppathText);

      if (pfamily)
      {

         GdipDeleteFontFamily(pfamily);

      }

   }


   void graphics::text_out(double x, double y, const ::string & strText)
   {

      if (strText.length() <= 0)
      {

         return;

      }

      if (!m_pgraphics || !m_pfont)
      {

         ::throw_plain_exception();

      }

      auto pfontNative = native_of < GpFont >(m_pfont, this);

      ::draw2d_gdiplus::drawing_lock lock;

      ::wstring wstrLocal;

      const auto & wstr = utf16_text(m_pfont, strText, wstrLocal);

      GpBrush * pbrushNative = nullptr;

      if (!m_ppathBuilding)
      {

         pbrushNative = native_of < GpBrush >(m_pbrush, this);

         if (!pbrushNative)
         {

            ::throw_plain_exception();

         }

      }

      ::draw2d::save_context savecontext(this);

      auto pformat = new_typographic_format(StringFormatFlagsNoClip, StringFormatFlagsLineLimit);

      GdipSetStringFormatLineAlign(pformat, StringAlignmentNear);

      double s = m_pfont->m_dFontWidth;

      if (s != 1.0)
      {

         GraphicsState state = 0;

         GdipSaveGraphics(m_pgraphics, &state);

         GpMatrix * pmatrixWorld = nullptr;

         GdipCreateMatrix(&pmatrixWorld);

         GdipGetWorldTransform(m_pgraphics, pmatrixWorld);

         GpMatrix * pmatrix = nullptr;

         if (m_ppathBuilding)
         {

            GdipCreateMatrix(&pmatrix);

         }
         else
         {

            GdipCloneMatrix(pmatrixWorld, &pmatrix);

         }

         GdipTranslateMatrix(pmatrix, (REAL) (x / s), (REAL) y, MatrixOrderPrepend);

         GdipScaleMatrix(pmatrix, (REAL) s, 1.0f, MatrixOrderAppend);

         if (m_ppathBuilding)
         {

            add_text_outline(m_ppathBuilding, wstr, m_pfont, 0.0, 0.0, pmatrix, pformat);

         }
         else
         {

            GdipSetWorldTransform(m_pgraphics, pmatrix);

            RectF rectfLayout(0.0f, 0.0f, 0.0f, 0.0f);

            GdipDrawString(m_pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfontNative, &rectfLayout, pformat, pbrushNative);

            GdipSetWorldTransform(m_pgraphics, pmatrixWorld);

         }

         GdipDeleteMatrix(pmatrix);

         GdipDeleteMatrix(pmatrixWorld);

         GdipRestoreGraphics(m_pgraphics, state);

      }
      else if (m_ppathBuilding)
      {

         add_text_outline(m_ppathBuilding, wstr, m_pfont, x, y, nullptr, pformat);

      }
      else
      {

         TextRenderingHint hint = TextRenderingHintSystemDefault;

         CompositingMode mode = CompositingModeSourceOver;

         GdipGetTextRenderingHint(m_pgraphics, &hint);

         GdipGetCompositingMode(m_pgraphics, &mode);

         bool bSwitchHint = mode == CompositingModeSourceCopy && hint != TextRenderingHintAntiAlias;

         if (bSwitchHint)
         {

            GdipSetTextRenderingHint(m_pgraphics, TextRenderingHintAntiAlias);

         }

         RectF rectfLayout((REAL) x, (REAL) y, 0.0f, 0.0f);

         record(GdipDrawString(m_pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfontNative, &rectfLayout, pformat, pbrushNative));

         if (bSwitchHint)
         {

            GdipSetTextRenderingHint(m_pgraphics, hint);

         }

      }

      GdipDeleteStringFormat(pformat);

   }


   void graphics::draw_text(const ::string & strText, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, bool bMeasure)
   {

      if (!m_pgraphics || !m_pfont)
      {

         ::throw_plain_exception();

      }

      ::synchronous_lock lock(m_pmutex.m_pparticle);

      lock.lock();

      draw_text_gdiplus(this, nullptr, strText, rectangle, ealign, edrawtext, m_pfont, m_pfont->m_dFontWidth, m_pbrush, bMeasure);

   }


   ::collection::count graphics::get_character_extents(::numeric_array < double, 0x2000 > & daStart, ::numeric_array < double, 0x2000 > & daEnd, const ::string & strText, long long iFirst, long long iCount)
   {

      long long iLength = strText.length();

      if (iLength <= 0 || !m_pfont)
      {

         return 0;

      }

      ::draw2d_gdiplus::drawing_lock lock;

      daStart.clear();

      daEnd.clear();

      long long iStart = std::clamp < long long >(iFirst, 0, iLength);

      long long iEnd = 0;

      // A negative count ends that far before the text's end (−1: at it), wherever the start
      // is; a count near the 64-bit limit means the rest of the text: no sum may overflow.
      if (iCount < 0)
      {

         iEnd = iLength + 1 + iCount;

      }
      else if (__builtin_add_overflow(iFirst, iCount, &iEnd))
      {

         iEnd = iLength;

      }

      iEnd = std::clamp < long long >(iEnd, iStart, iLength);

      long long p = utf16_length(strText.c_str(), iStart);

      long long m = utf16_length(strText.c_str() + iStart, iEnd - iStart);

      auto pfontNative = native_of < GpFont >(m_pfont, this);

      auto & text = m_pfont->cached_text(strText);

      if (text.m_wstr.length() <= 0)
      {

         text.m_wstr = ::wstring(strText.c_str());

      }

      const auto & wstr = text.m_wstr;

      auto pformat = new_typographic_format(StringFormatFlagsNoFitBlackBox | StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap | StringFormatFlagsNoClip);

      for (long long iBatch = p; iBatch < p + m && iBatch < wstr.length(); iBatch += g_iCharacterRangeBatch)
      {

         int iBatchCount = (int) std::min < long long >({ (long long) g_iCharacterRangeBatch, p + m - iBatch, wstr.length() - iBatch });

         std::vector < CharacterRange > rangea;

         for (int i = 0; i < iBatchCount; i++)
         {

            rangea.push_back(CharacterRange((INT) (iBatch + i), 1));

         }

         GdipSetStringFormatMeasurableCharacterRanges(pformat, iBatchCount, rangea.data());

         native_regions regions(iBatchCount);

         RectF rectfLayout(0.0f, 0.0f, 0.0f, 0.0f);

         record(GdipMeasureCharacterRanges(m_pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfontNative, rectfLayout, pformat, iBatchCount, regions.m_regiona.data()));

         for (int i = 0; i < iBatchCount; i++)
         {

            RectF rectfBounds;

            GdipGetRegionBounds(regions.m_regiona[(size_t) i], m_pgraphics, &rectfBounds);

            int iEntries = utf8_bytes_per_unit(wstr.c_str()[iBatch + i]);

            for (int j = 0; j < iEntries; j++)
            {

               daStart.add(rectfBounds.X);

               daEnd.add(rectfBounds.X + rectfBounds.Width);

            }

         }

      }

      GdipDeleteStringFormat(pformat);

      return daStart.get_count();

   }


   ::size_type < double > graphics::measure_character_range(const ::string & strText, long long iFirstByte, long long iEndByte)
   {

      ::wstring wstr(strText.c_str());

      long long k = utf16_length(strText.c_str(), iFirstByte);

      long long kEnd = utf16_length(strText.c_str(), iEndByte);

      auto pformat = new_typographic_format(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoClip);

      CharacterRange range((INT) k, (INT) (kEnd - k));

      GdipSetStringFormatMeasurableCharacterRanges(pformat, 1, &range);

      INT iRangeCount = 0;

      GdipGetStringFormatMeasurableCharacterRangeCount(pformat, &iRangeCount);

      auto pfontNative = native_of < GpFont >(m_pfont, this);

      double dScale = m_pfont ? m_pfont->m_dFontWidth : 1.0;

      ::size_type < double > size;

      if (iRangeCount >= 1)
      {

         native_regions regions(iRangeCount);

         RectF rectfLayout(0.0f, 0.0f, 131072.0f, 131072.0f);

         record(GdipMeasureCharacterRanges(m_pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfontNative, rectfLayout, pformat, iRangeCount, regions.m_regiona.data()));

         for (int i = 1; i < iRangeCount; i++)
         {

            GdipCombineRegionRegion(regions.m_regiona[0], regions.m_regiona[(size_t) i], CombineModeUnion);

         }

         RectF rectfBounds;

         GdipGetRegionBounds(regions.m_regiona[0], m_pgraphics, &rectfBounds);

         size = { rectfBounds.Width * dScale, rectfBounds.Height };

      }
      else
      {

         ::wstring wstrPart(::string(strText.c_str() + iFirstByte, iEndByte - iFirstByte).c_str());

         GpStringFormat * pformatGeneric = nullptr;

         GdipStringFormatGetGenericTypographic(&pformatGeneric);

         RectF rectfLayout(0.0f, 0.0f, 0.0f, 0.0f);

         RectF rectfBounds;

         GdipMeasureString(m_pgraphics, (const WCHAR *) wstrPart.c_str(), (INT) wstrPart.length(), pfontNative, &rectfLayout, pformatGeneric, &rectfBounds, nullptr, nullptr);

         size = { (double) (long long) (rectfBounds.Width * dScale), (double) (long long) rectfBounds.Height };

      }

      GdipDeleteStringFormat(pformat);

      return size;

   }


   ::size_type < double > graphics::get_text_extent(const ::string & strText, long long n)
   {

      if (!m_pgraphics)
      {

         throw ::exception(::error_failed, "invalid state");

      }

      if (strText.length() <= 0 || n < 0 || n > strText.length())
      {

         return {};

      }

      return measure_character_range(strText, 0, n);

   }


   ::size_type < double > graphics::get_text_extent_from(const ::string & strText, long long n)
   {

      if (strText.length() <= 0 || n < 0 || n > strText.length())
      {

         return {};

      }

      return measure_character_range(strText, n, strText.length());

   }


} // namespace draw2d_gdiplus
