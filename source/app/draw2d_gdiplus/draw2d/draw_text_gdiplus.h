#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/string/string.h"


namespace Gdiplus { class GpFont; class GpGraphics; class GpStringFormat; }
namespace draw2d { class brush; }
namespace write_text { class font; }


namespace draw2d_gdiplus
{


   class graphics;
   class path;


   // The text's UTF-16 form: from the font's text cache when its switch is on (converted once
   // per entry), else converted into the local text. Call under the drawing mutex.
   const ::wstring & utf16_text(::write_text::font * pfont, const ::string & strText, ::wstring & wstrLocal);

   // A clone of the generic typographic format with the flags added; the caller deletes it.
   ::Gdiplus::GpStringFormat * new_typographic_format(int iFlagsAdd, int iFlagsClear = 0);

   // The rectangle layout's format: the alignment bits and the format bits (4 path ellipsis,
   // 8 end ellipsis, 0x20 single line) as GDI+ alignment, trimming and flags.
   ::Gdiplus::GpStringFormat * new_layout_format(int iAlign, int iFormat);

   // The em size of the font's text in a path: points become units at the context's
   // vertical resolution over 73.
   float path_text_em_size(::Gdiplus::GpGraphics * pgraphics, ::Gdiplus::GpFont * pfont);

   // Lays the text out in the rectangle: drawn with the brush, or added to the path when one
   // is given; the measured bounds are written back when asked.
   void draw_text_gdiplus(::draw2d_gdiplus::graphics * pgraphics, ::draw2d_gdiplus::path * ppath, const ::string & strText, ::rectangle_type < double > & rectangle, int iAlign, int iFormat, ::write_text::font * pfont, double dScale, ::draw2d::brush * pbrush, bool bMeasure);


} // namespace draw2d_gdiplus
