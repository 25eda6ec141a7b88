#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/conversion.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/geometry/item_type.h"
#include "veru/image/image.h"
#include "veru/image/pixel_fill.h"

#include <algorithm>
#include <cmath>


namespace draw2d_gdiplus
{


   namespace
   {


      // GDI+ fills whole-pixel edges exactly; any other edge is left to it.
      bool is_whole_pixel_edge(double dEdge)
      {

         return dEdge == std::floor(dEdge) && std::fabs(dEdge) <= 1e9;

      }


      bool is_whole_pixel_rectangle(const ::rectangle_type < double > & rectangle, const ::point_type < double > & pointOffset)
      {

         return is_whole_pixel_edge(rectangle.left + pointOffset.x) && is_whole_pixel_edge(rectangle.top + pointOffset.y)
            && is_whole_pixel_edge(rectangle.right + pointOffset.x) && is_whole_pixel_edge(rectangle.bottom + pointOffset.y);

      }


   } // namespace


   bool graphics::untransformed_shift(::point_type < double > & pointShift)
   {

      REAL fa[6] = {};

      GpMatrix * pmatrix = nullptr;

      GdipCreateMatrix(&pmatrix);

      const bool bMatrix = pmatrix && GdipGetWorldTransform(m_pgraphics, pmatrix) == Ok && GdipGetMatrixElements(pmatrix, fa) == Ok;

      GdipDeleteMatrix(pmatrix);

      if (!bMatrix || fa[0] != 1.0f || fa[1] != 0.0f || fa[2] != 0.0f || fa[3] != 1.0f)
      {

         return false;

      }

      pointShift = { fa[4], fa[5] };

      return true;

   }


   bool graphics::opaque_pixel_offset(const ::color::color & color, ::point_type < double > & pointOffset, device_clip & clip)
   {

      if (color.m_uchAlpha != 255 || !m_pgraphics || !m_pimage || !m_pimage->m_pimage32)
      {

         return false;

      }

      if (!untransformed_shift(pointOffset) || !read_device_clip(pointOffset, clip))
      {

         return false;

      }

      // What GDI+ still holds is drawn before the pixels are written.
      GdipFlush(m_pgraphics, FlushIntentionSync);

      return true;

   }


   void graphics::write_opaque_pixels(const ::rectangle_type < double > & rectangle, const ::point_type < double > & pointOffset, const ::color::color & color, const device_clip & clip)
   {

      const int xLeft = std::max(0, (int) (rectangle.left + pointOffset.x));

      const int yTop = std::max(0, (int) (rectangle.top + pointOffset.y));

      const int xRight = std::min(m_pimage->m_size.cx, (int) (rectangle.right + pointOffset.x));

      const int yBottom = std::min(m_pimage->m_size.cy, (int) (rectangle.bottom + pointOffset.y));

      const unsigned int uPixel = argb(color);

      for (const auto & rectanglePiece : clip.pieces({ xLeft, yTop, xRight, yBottom }))
      {

         for (int y = rectanglePiece.top; y < rectanglePiece.bottom; y++)
         {

            ::image_pixel::fill_pixels(m_pimage->pixel_address(rectanglePiece.left, y), rectanglePiece.right - rectanglePiece.left, uPixel);

         }

      }

   }


   bool graphics::fill_opaque_pixels(const ::rectangle_type < double > & rectangle, const ::color::color & color)
   {

      ::point_type < double > pointOffset;

      device_clip clip;

      if (!opaque_pixel_offset(color, pointOffset, clip))
      {

         return false;

      }

      if (!is_whole_pixel_rectangle(rectangle, pointOffset))
      {

         return false;

      }

      write_opaque_pixels(rectangle, pointOffset, color, clip);

      return true;

   }


   bool graphics::fill_opaque_rectangles(::draw2d::path * ppath, ::draw2d::brush * pbrush)
   {

      if (!ppath || !pbrush || pbrush->m_ebrush != ::draw2d::e_brush_solid || pbrush->m_color.m_uchAlpha != 255 || ppath->m_itema.is_empty())
      {

         return false;

      }

      long long iRectangles = 0;

      for (auto & pitem : ppath->m_itema)
      {

         const auto eitem = pitem ? pitem->get_type() : ::geometry2d::e_item_none;

         // A rectangle is a closed figure of its own: figure marks around it change nothing.
         if (eitem == ::geometry2d::e_item_begin_figure || eitem == ::geometry2d::e_item_end_figure || eitem == ::geometry2d::e_item_close_figure)
         {

            continue;

         }

         if (eitem != ::geometry2d::e_item_rectangle)
         {

            return false;

         }

         auto & rectangle = static_cast < ::geometry2d::rectangle_item * >(pitem.get())->m_shape;

         if (!(rectangle.right > rectangle.left && rectangle.bottom > rectangle.top) || !is_whole_pixel_rectangle(rectangle, {}))
         {

            return false;

         }

         iRectangles++;

      }

      // Same-turning rectangles under the winding rule fill their union; the even-odd rule
      // would cut holes where they overlap.
      if (iRectangles == 0 || (ppath->m_iFillMode != 0 && iRectangles > 1))
      {

         return false;

      }

      ::point_type < double > pointOffset;

      device_clip clip;

      if (!opaque_pixel_offset(pbrush->m_color, pointOffset, clip) || !is_whole_pixel_edge(pointOffset.x) || !is_whole_pixel_edge(pointOffset.y))
      {

         return false;

      }

      for (auto & pitem : ppath->m_itema)
      {

         if (pitem->get_type() != ::geometry2d::e_item_rectangle)
         {

            continue;

         }

         write_opaque_pixels(static_cast < ::geometry2d::rectangle_item * >(pitem.get())->m_shape, pointOffset, pbrush->m_color, clip);

      }

      return true;

   }


   bool graphics::draw_opaque_outline(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen)
   {

      if (!ppen || ppen->m_etype != ::draw2d::e_pen_solid || ppen->m_pbrush || ppen->m_elinejoin != ::draw2d::e_line_join_miter
         || ppen->m_epenalign != ::draw2d::e_pen_align_center || ppen->m_color.m_uchAlpha != 255)
      {

         return false;

      }

      const double w = ppen->m_dWidth;

      const double h = w / 2.0;

      // A centred pen of whole-pixel edges on both sides, around a hole of its own.
      const ::rectangle_type < double > rectangleOuter{ rectangle.left - h, rectangle.top - h, rectangle.right + h, rectangle.bottom + h };

      // Pens of one pixel or less are drawn as thin lines of their own rule.
      if (!(w > 1.0) || !(rectangle.right - rectangle.left > w) || !(rectangle.bottom - rectangle.top > w) || !is_whole_pixel_rectangle(rectangleOuter, {}) || !is_whole_pixel_edge(w))
      {

         return false;

      }

      ::point_type < double > pointOffset;

      device_clip clip;

      if (!opaque_pixel_offset(ppen->m_color, pointOffset, clip) || !is_whole_pixel_edge(pointOffset.x) || !is_whole_pixel_edge(pointOffset.y))
      {

         return false;

      }

      const auto & o = rectangleOuter;

      const ::rectangle_type < double > rectanglea[] =
      {
         { o.left, o.top, o.right, o.top + w },
         { o.left, o.bottom - w, o.right, o.bottom },
         { o.left, o.top + w, o.left + w, o.bottom - w },
         { o.right - w, o.top + w, o.right, o.bottom - w },
      };

      for (auto & r : rectanglea)
      {

         write_opaque_pixels(r, pointOffset, ppen->m_color, clip);

      }

      return true;

   }


} // namespace draw2d_gdiplus
