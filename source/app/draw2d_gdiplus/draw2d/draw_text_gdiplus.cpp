#include "draw2d_gdiplus/draw2d/draw_text_gdiplus.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/path.h"
#include "draw2d_gdiplus/gdiplus/drawing_lock.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/brush.h"
#include "veru/exception/throw_exception.h"
#include "veru/write_text/font.h"

#include <optional>


namespace draw2d_gdiplus
{


   namespace
   {


      void write_measured_bounds(::rectangle_type < double > & rectangle, const RectF & rectf)
      {

         rectangle.left = rectf.X;

         rectangle.top = rectf.Y;

         rectangle.right = rectf.X + rectf.Width;

         rectangle.bottom = rectf.Y + rectf.Height;

      }


      void measure_into(GpGraphics * pgraphics, const ::wstring & wstr, GpFont * pfont, const RectF & rectfLayout, GpStringFormat * pformat, ::rectangle_type < double > & rectangle)
      {

         RectF rectfBounds;

         GdipMeasureString(pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfont, &rectfLayout, pformat, &rectfBounds, nullptr, nullptr);

         write_measured_bounds(rectangle, rectfBounds);

      }


      // The font's horizontal scale: the drawing is stretched from a box widened by it.
      void draw_scaled(GpGraphics * pgraphicsNative, const ::wstring & wstr, GpFont * pfont, GpStringFormat * pformat, GpBrush * pbrush, ::rectangle_type < double > & rectangle, double dScale, bool bMeasure)
      {

         GraphicsState state = 0;

         GdipSaveGraphics(pgraphicsNative, &state);

         GpMatrix * pmatrix = nullptr;

         GdipCreateMatrix(&pmatrix);

         GdipGetWorldTransform(pgraphicsNative, pmatrix);

         GdipTranslateMatrix(pmatrix, (REAL) rectangle.left, (REAL) rectangle.top, MatrixOrderPrepend);

         GdipScaleMatrix(pmatrix, (REAL) dScale, 1.0f, MatrixOrderAppend);

         GdipSetWorldTransform(pgraphicsNative, pmatrix);

         RectF rectfLayout(0.0f, 0.0f, (REAL) (rectangle.width() * dScale), (REAL) rectangle.height());

         GdipDrawString(pgraphicsNative, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfont, &rectfLayout, pformat, pbrush);

         if (bMeasure)
         {

            measure_into(pgraphicsNative, wstr, pfont, rectfLayout, pformat, rectangle);

         }

         GdipDeleteMatrix(pmatrix);

         GdipRestoreGraphics(pgraphicsNative, state);

      }


      // Under source-copy compositing a non-anti-aliased hint would leave opaque cell boxes.
      class source_copy_hint_scope
      {
      public:


         GpGraphics * m_pgraphics;
         std::optional < TextRenderingHint > m_hintPrevious;


         explicit source_copy_hint_scope(GpGraphics * pgraphics) : m_pgraphics(pgraphics)
         {

            TextRenderingHint hint = TextRenderingHintSystemDefault;

            CompositingMode mode = CompositingModeSourceOver;

            GdipGetTextRenderingHint(pgraphics, &hint);

            GdipGetCompositingMode(pgraphics, &mode);

            if (mode == CompositingModeSourceCopy && hint != TextRenderingHintAntiAlias)
            {

               m_hintPrevious = hint;

               GdipSetTextRenderingHint(pgraphics, TextRenderingHintAntiAlias);

            }

         }


         ~source_copy_hint_scope()
         {

            if (m_hintPrevious)
            {

               GdipSetTextRenderingHint(m_pgraphics, *m_hintPrevious);

            }

         }


      };


   } // namespace


   const ::wstring & utf16_text(::write_text::font * pfont, const ::string & strText, ::wstring & wstrLocal)
   {

      if (!pfont->m_bTextCacheEnabled)
      {

         wstrLocal = ::wstring(strText.c_str());

         return wstrLocal;

      }

      auto & text = pfont->cached_text(strText);

      if (text.m_wstr.length() <= 0)
      {

         text.m_wstr = ::wstring(strText.c_str());

      }

      return text.m_wstr;

   }


   ::Gdiplus::GpStringFormat * new_typographic_format(int iFlagsAdd, int iFlagsClear)
   {

      GpStringFormat * pformatGeneric = nullptr;

      GpStringFormat * pformat = nullptr;

      GdipStringFormatGetGenericTypographic(&pformatGeneric);

      GdipCloneStringFormat(pformatGeneric, &pformat);

      INT iFlags = 0;

      GdipGetStringFormatFlags(pformat, &iFlags);

      GdipSetStringFormatFlags(pformat, (iFlags | iFlagsAdd) & ~iFlagsClear);

      return pformat;

   }


   ::Gdiplus::GpStringFormat * new_layout_format(int iAlign, int iFormat)
   {

      int iNoWrap = (iFormat & 0x20) ? StringFormatFlagsNoWrap : 0;

      auto pformat = new_typographic_format(StringFormatFlagsMeasureTrailingSpaces | iNoWrap, StringFormatFlagsLineLimit);

      if (iFormat & 4)
      {

         GdipSetStringFormatTrimming(pformat, StringTrimmingEllipsisPath);

      }
      else if (iFormat & 8)
      {

         GdipSetStringFormatTrimming(pformat, StringTrimmingEllipsisCharacter);

      }

      StringAlignment alignment = StringAlignmentNear;

      if (iAlign & 1)
      {

         alignment = StringAlignmentNear;

      }
      else if (iAlign & 8)
      {

         alignment = StringAlignmentFar;

      }
      else if (iAlign & 0x20)
      {

         alignment = StringAlignmentCenter;

      }

      GdipSetStringFormatAlign(pformat, alignment);

      StringAlignment alignmentLine = StringAlignmentNear;

      if (iAlign & 4)
      {

         alignmentLine = StringAlignmentFar;

      }
      else if (iAlign & 2)
      {

         alignmentLine = StringAlignmentNear;

      }
      else if (iAlign & 0x10)
      {

         alignmentLine = StringAlignmentCenter;

      }

      GdipSetStringFormatLineAlign(pformat, alignmentLine);

      return pformat;

   }


   float path_text_em_size(::Gdiplus::GpGraphics * pgraphics, ::Gdiplus::GpFont * pfont)
   {

      REAL fEmSize = 0.0f;

      GdipGetFontSize(pfont, &fEmSize);

      Unit unit = UnitPixel;

      GdipGetFontUnit(pfont, &unit);

      if (unit == UnitPoint)
      {

         REAL fDpiY = 96.0f;

         GdipGetDpiY(pgraphics, &fDpiY);

         fEmSize = fDpiY * fEmSize / 73.0f;

      }

      return fEmSize;

   }


   void draw_text_gdiplus(::draw2d_gdiplus::graphics * pgraphics, ::draw2d_gdiplus::path * ppath, const ::string & strText, ::rectangle_type < double > & rectangle, int iAlign, int iFormat, ::write_text::font * pfont, double dScale, ::draw2d::brush * pbrush, bool bMeasure)
   {

      if (strText.length() <= 0)
      {

         return;

      }

      auto pfontNative = native_of < GpFont >(pfont, pgraphics);

      if (!pfontNative)
      {

         ::throw_plain_exception();

      }

      std::optional < ::draw2d_gdiplus::drawing_lock > lock;

      if (ppath)
      {

         lock.emplace();

      }

      GpBrush * pbrushNative = nullptr;

      if (pbrush)
      {

         pbrushNative = native_of < GpBrush >(pbrush, pgraphics);

         if (!pbrushNative)
         {

            ::throw_plain_exception();

         }

      }

      auto pformat = new_layout_format(iAlign, iFormat);

      GpFontFamily * pfamily = nullptr;

      INT iStyle = 0;

      REAL fEmSize = 0.0f;

      auto pgraphicsNative = pgraphics->m_pgraphics;

      if (ppath)
      {

         GdipGetFamily(pfontNative, &pfamily);

         GdipGetFontStyle(pfontNative, &iStyle);

         fEmSize = path_text_em_size(pgraphicsNative, pfontNative);

      }

      ::wstring wstrLocal;

      ::wstring wstrCopy;

      const ::wstring * pwstr = nullptr;

      if (ppath)
      {

         pwstr = &utf16_text(pfont, strText, wstrLocal);

      }
      else
      {

         // The font's text cache is shared by every context that draws with the font, on any
         // thread: it is read under the drawing mutex, and the drawing goes on with a copy.
         ::draw2d_gdiplus::drawing_lock lockCache;

         wstrCopy = utf16_text(pfont, strText, wstrLocal);

         pwstr = &wstrCopy;

      }

      const auto & wstr = *pwstr;

      if (dScale != 1.0)
      {

         if (pgraphicsNative)
         {

            draw_scaled(pgraphicsNative, wstr, pfontNative, pformat, pbrushNative, rectangle, dScale, bMeasure);

         }

      }
      else
      {

         RectF rectfLayout((REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());

         if (ppath)
         {

            GdipAddPathString(ppath->m_ppath, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfamily, iStyle, fEmSize, &rectfLayout, pformat);

            if (bMeasure && pgraphicsNative)
            {

               measure_into(pgraphicsNative, wstr, pfontNative, rectfLayout, pformat, rectangle);

            }

         }
         else if (pgraphicsNative)
         {

            source_copy_hint_scope hintscope(pgraphicsNative);

            GdipDrawString(pgraphicsNative, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfontNative, &rectfLayout, pformat, pbrushNative);

            if (bMeasure)
            {

               measure_into(pgraphicsNative, wstr, pfontNative, rectfLayout, pformat, rectangle);

            }

         }

      }

      GdipDeleteStringFormat(pformat);

      if (pfamily)
      {

         GdipDeleteFontFamily(pfamily);

      }

   }


} // namespace draw2d_gdiplus
