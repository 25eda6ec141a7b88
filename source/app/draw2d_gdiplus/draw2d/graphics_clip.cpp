#include "draw2d_gdiplus/draw2d/exact_pixel.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/region.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/path.h"
#include "veru/exception/throw_exception.h"
#include "veru/geometry/item_type.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>


namespace draw2d_gdiplus
{


   namespace
   {


      // A temporary GDI+ path, deleted on every way out.
      class scoped_clip_path
      {
      public:


         GpPath * m_ppath = nullptr;


         explicit scoped_clip_path(FillMode fillmode = FillModeAlternate) { GdipCreatePath(fillmode, &m_ppath); }
         ~scoped_clip_path() { if (m_ppath) GdipDeletePath(m_ppath); }
         scoped_clip_path(const scoped_clip_path &) = delete;
         scoped_clip_path & operator = (const scoped_clip_path &) = delete;


      };


      void add_clip_path_ellipse(GpPath * ppath, const ::rectangle_type < double > & rectangle)
      {

         GdipAddPathEllipse(ppath, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());

      }


      void add_clip_path_polygon(GpPath * ppath, const ::polygon_type < double > & polygon)
      {

         auto pointa = single_precision(polygon.m_begin, polygon.get_count());

         GdipAddPathPolygon(ppath, pointa.data(), (INT) pointa.size());

      }


      // Region data as GDI+ writes it: a header of four words, then the tree of nodes.
      constexpr size_t REGION_DATA_HEADER = 16;
      constexpr unsigned int REGION_NODE_RECTANGLE = 0x10000000;
      constexpr unsigned int REGION_NODE_PATH = 0x10000001;
      constexpr unsigned int REGION_NODE_EMPTY = 0x10000002;
      constexpr unsigned int REGION_NODE_INFINITE = 0x10000003;
      constexpr unsigned int REGION_NODE_LAST_COMBINATION = 5;


      // Path data in a region: version, point count and flags words, the points (pairs of
      // 16-bit integers under the flag, else of floats), then a type byte a point.
      constexpr unsigned int PATH_DATA_HEADER = 12;
      constexpr unsigned int PATH_FLAG_INTEGER_POINTS = 0x4000;


      // Whether the path data is a closed rectangle along the axes with whole-pixel corners:
      // what a rectangle clipped under a world transform comes back as.
      bool is_rectangle_path(const unsigned char * p, unsigned int uSize)
      {

         unsigned int uCount = 0;

         unsigned int uFlags = 0;

         if (uSize < PATH_DATA_HEADER)
         {

            return false;

         }

         std::memcpy(&uCount, p + 4, 4);

         std::memcpy(&uFlags, p + 8, 4);

         const bool bInteger = (uFlags & PATH_FLAG_INTEGER_POINTS) != 0;

         const unsigned int uPointSize = bInteger ? 4 : 8;

         if (uCount != 4 || uSize < PATH_DATA_HEADER + uCount * uPointSize + uCount)
         {

            return false;

         }

         double da[8];

         for (unsigned int i = 0; i < 8; i++)
         {

            const unsigned char * pValue = p + PATH_DATA_HEADER + i * (uPointSize / 2);

            if (bInteger)
            {

               short sh = 0;

               std::memcpy(&sh, pValue, 2);

               da[i] = sh;

            }
            else
            {

               float f = 0.f;

               std::memcpy(&f, pValue, 4);

               da[i] = f;

            }

         }

         const unsigned char * pTypes = p + PATH_DATA_HEADER + uCount * uPointSize;

         // A start, two lines and a closing line.
         if (pTypes[0] != 0 || (pTypes[1] & 0x7) != 1 || (pTypes[2] & 0x7) != 1 || (pTypes[3] & 0x7) != 1 || (pTypes[3] & 0x80) == 0)
         {

            return false;

         }

         if (!std::all_of(da, da + 8, is_exact_pixel))
         {

            return false;

         }

         // Corners 0 to 3 in turn, the first edge across or down.
         const bool bAcrossFirst = da[1] == da[3] && da[2] == da[4] && da[5] == da[7] && da[6] == da[0];

         const bool bDownFirst = da[0] == da[2] && da[3] == da[5] && da[4] == da[6] && da[7] == da[1];

         return bAcrossFirst || bDownFirst;

      }


      // Whether the sized path data at p is such a rectangle; p moves past it.
      bool skip_rectangle_path(const unsigned char *& p, const unsigned char * pEnd)
      {

         unsigned int uSize = 0;

         if (pEnd - p < 4)
         {

            return false;

         }

         std::memcpy(&uSize, p, 4);

         p += 4;

         if ((size_t) (pEnd - p) < uSize || !is_rectangle_path(p, uSize))
         {

            return false;

         }

         p += uSize;

         return true;

      }


      // Whether the node at p and all below it combine rectangles only; p moves past it.
      bool is_rectangle_node(const unsigned char *& p, const unsigned char * pEnd)
      {

         if (pEnd - p < 4)
         {

            return false;

         }

         unsigned int uType = 0;

         std::memcpy(&uType, p, 4);

         p += 4;

         if (uType == REGION_NODE_RECTANGLE)
         {

            p += 16;

            return p <= pEnd;

         }

         if (uType == REGION_NODE_EMPTY || uType == REGION_NODE_INFINITE)
         {

            return true;

         }

         if (uType == REGION_NODE_PATH)
         {

            return skip_rectangle_path(p, pEnd);

         }

         if (uType == 0 || uType > REGION_NODE_LAST_COMBINATION)
         {

            return false;

         }

         return is_rectangle_node(p, pEnd) && is_rectangle_node(p, pEnd);

      }


      // The path's one rectangle, when it holds nothing else but figure marks.
      bool only_rectangle_of(const ::draw2d::path * ppath, ::rectangle_type < double > & rectangle)
      {

         int iRectangles = 0;

         for (auto & pitem : ppath->m_itema)
         {

            const auto eitem = pitem ? pitem->get_type() : ::geometry2d::e_item_none;

            if (eitem == ::geometry2d::e_item_begin_figure || eitem == ::geometry2d::e_item_end_figure || eitem == ::geometry2d::e_item_close_figure)
            {

               continue;

            }

            if (eitem != ::geometry2d::e_item_rectangle || ++iRectangles > 1)
            {

               return false;

            }

            rectangle = static_cast < ::geometry2d::rectangle_item * >(pitem.get())->m_shape;

         }

         return iRectangles == 1;

      }


   } // namespace


   ::std::vector < ::rectangle_type < int > > device_clip::pieces(const ::rectangle_type < int > & rectangle) const
   {

      if (m_bUnlimited)
      {

         return rectangle.left < rectangle.right && rectangle.top < rectangle.bottom ? ::std::vector < ::rectangle_type < int > >{ rectangle } : ::std::vector < ::rectangle_type < int > >{};

      }

      ::std::vector < ::rectangle_type < int > > rectanglea;

      for (const auto & rectangleClip : m_rectanglea)
      {

         const ::rectangle_type < int > rectanglePiece{ std::max(rectangle.left, rectangleClip.left), std::max(rectangle.top, rectangleClip.top), std::min(rectangle.right, rectangleClip.right), std::min(rectangle.bottom, rectangleClip.bottom) };

         if (rectanglePiece.left < rectanglePiece.right && rectanglePiece.top < rectanglePiece.bottom)
         {

            rectanglea.push_back(rectanglePiece);

         }

      }

      return rectanglea;

   }


   bool graphics::read_device_clip(const ::point_type < double > & pointShift, device_clip & clip)
   {

      ::std::vector < ::rectangle_type < double > > rectanglea;

      bool bUnlimited = false;

      if (!read_clip(rectanglea, bUnlimited))
      {

         return false;

      }

      // Several scans may be a rasterised curve, where GDI+ blends by its own rule.
      if (rectanglea.size() > 1 && !clip_is_rectangles())
      {

         return false;

      }

      clip.m_bUnlimited = bUnlimited;

      clip.m_rectanglea.clear();

      for (const auto & rectangle : rectanglea)
      {

         const double da[] = { rectangle.left + pointShift.x, rectangle.top + pointShift.y, rectangle.right + pointShift.x, rectangle.bottom + pointShift.y };

         if (!std::all_of(da, da + 4, is_exact_pixel))
         {

            return false;

         }

         clip.m_rectanglea.push_back({ (int) da[0], (int) da[1], (int) da[2], (int) da[3] });

      }

      return true;

   }


   bool graphics::clip_is_rectangles()
   {

      GpRegion * pregion = nullptr;

      GdipCreateRegion(&pregion);

      UINT uSize = 0;

      bool bRead = m_pgraphics && pregion && GdipGetClip(m_pgraphics, pregion) == Ok && GdipGetRegionDataSize(pregion, &uSize) == Ok && uSize > REGION_DATA_HEADER;

      ::std::vector < unsigned char > data(bRead ? uSize : 0);

      UINT uFilled = 0;

      bRead = bRead && GdipGetRegionData(pregion, data.data(), uSize, &uFilled) == Ok && uFilled > REGION_DATA_HEADER;

      GdipDeleteRegion(pregion);

      if (!bRead)
      {

         return false;

      }

      const unsigned char * p = data.data() + REGION_DATA_HEADER;

      return is_rectangle_node(p, data.data() + uFilled);

   }


   int graphics::get_clip_box(::rectangle_type < int > & rectangle)
   {

      ::rectangle_type < double > rectangleClip;

      get_clip_box(rectangleClip);

      rectangle = { (int) rectangleClip.left, (int) rectangleClip.top, (int) rectangleClip.right, (int) rectangleClip.bottom };

      return 1;

   }


   bool graphics::get_clip_box(::rectangle_type < double > & rectangle)
   {

      Rect rect;

      record(GdipGetClipBoundsI(m_pgraphics, &rect));

      rectangle = { (double) rect.X, (double) rect.Y, (double) (rect.X + rect.Width), (double) (rect.Y + rect.Height) };

      return true;

   }


   bool graphics::reset_clip()
   {

      auto iStatus = GdipResetClip(m_pgraphics);

      record(iStatus);

      return iStatus == Ok;

   }


   bool graphics::intersect_clip(::draw2d::path * ppath)
   {

      ::rectangle_type < double > rectangle;

      if (ppath && is_whole_pixel_rectangle_path(ppath, rectangle))
      {

         return intersect_clip(rectangle);

      }

      return combine_clip_path(ppath, CombineModeIntersect);

   }


   // A rectangle path met with a clip of rectangles stays a path in GDI+'s clip, and a clip
   // holding a path leaves every drawing to GDI+, which walks each pixel of its whole size: a
   // picture filling a rectangle under a partial frame's clip rectangles was blended whole.
   bool graphics::is_whole_pixel_rectangle_path(const ::draw2d::path * ppath, ::rectangle_type < double > & rectangle)
   {

      ::point_type < double > pointShift;

      if (!only_rectangle_of(ppath, rectangle) || !(rectangle.right > rectangle.left && rectangle.bottom > rectangle.top) || !untransformed_shift(pointShift))
      {

         return false;

      }

      const double da[] = { rectangle.left + pointShift.x, rectangle.top + pointShift.y, rectangle.right + pointShift.x, rectangle.bottom + pointShift.y };

      return std::all_of(da, da + 4, is_exact_pixel);

   }


   bool graphics::set_clip(::draw2d::path * ppath)
   {

      return combine_clip_path(ppath, CombineModeReplace);

   }


   bool graphics::combine_clip_path(::draw2d::path * ppath, int iCombineMode)
   {

      if (::is_null(ppath))
      {

         ::throw_plain_exception();

      }

      auto pgraphics = surface_or_throw();

      auto iStatus = GdipSetClipPath(pgraphics, native_path_or_throw(ppath), (CombineMode) iCombineMode);

      record(iStatus);

      return iStatus == Ok;

   }


   bool graphics::intersect_clip(const ::rectangle_type < double > & rectangle)
   {

      auto iStatus = GdipSetClipRect(m_pgraphics, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height(), CombineModeIntersect);

      record(iStatus);

      return iStatus == Ok;

   }


   bool graphics::intersect_clip(const ::ellipse_type < double > & ellipse)
   {

      scoped_clip_path path;

      add_clip_path_ellipse(path.m_ppath, ellipse);

      record(GdipSetClipPath(m_pgraphics, path.m_ppath, CombineModeIntersect));

      return true;

   }


   bool graphics::intersect_clip(const ::polygon_type < double > & polygon)
   {

      scoped_clip_path path;

      add_clip_path_polygon(path.m_ppath, polygon);

      record(GdipSetClipPath(m_pgraphics, path.m_ppath, CombineModeIntersect));

      return true;

   }


   // The old clip intersected with the union of the items.
   bool graphics::intersect_clip(const ::pointer_array < ::draw2d::clip_item > & clipitema)
   {

      GpRegion * pregion = nullptr;

      for (auto & pclipitem : clipitema)
      {

         if (pclipitem->clip_item_kind() == ::draw2d::e_clip_item_rectangle)
         {

            auto & rectangle = static_cast < ::draw2d::clip_rectangle * >(pclipitem.get())->m_shape;

            Rect rect(rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

            record(pregion ? GdipCombineRegionRectI(pregion, &rect, CombineModeUnion) : GdipCreateRegionRectI(&rect, &pregion));

            continue;

         }

         scoped_clip_path path;

         GdipSetPathFillMode(path.m_ppath, FillModeWinding);

         add_clip_item_to_path(path.m_ppath, pclipitem);

         record(pregion ? GdipCombineRegionPath(pregion, path.m_ppath, CombineModeUnion) : GdipCreateRegionPath(path.m_ppath, &pregion));

      }

      if (!pregion)
      {

         return true;

      }

      record(GdipSetClipRegion(m_pgraphics, pregion, CombineModeIntersect));

      GdipDeleteRegion(pregion);

      return true;

   }


   void graphics::add_clip_item_to_path(::Gdiplus::GpPath * ppath, ::draw2d::clip_item * pclipitem)
   {

      switch (pclipitem->clip_item_kind())
      {
      case ::draw2d::e_clip_item_rectangle:
      {
         auto & rectangle = static_cast < ::draw2d::clip_rectangle * >(pclipitem)->m_shape;
         GdipAddPathRectangle(ppath, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());
         break;
      }
      case ::draw2d::e_clip_item_ellipse:
         add_clip_path_ellipse(ppath, static_cast < ::draw2d::clip_ellipse * >(pclipitem)->m_shape);
         break;
      case ::draw2d::e_clip_item_polygon:
         add_clip_path_polygon(ppath, static_cast < ::draw2d::clip_polygon * >(pclipitem)->m_shape);
         break;
      default:
         break;
      }

   }


   void graphics::set_clip_region(::draw2d::region * pregion)
   {

      auto pregionGdiplus = dynamic_cast < ::draw2d_gdiplus::region * >(pregion);

      if (!pregionGdiplus)
      {

         return;

      }

      auto pregionNative = pregionGdiplus->create_native_region(this);

      if (!pregionNative)
      {

         return;

      }

      record(GdipSetClipRegion(m_pgraphics, pregionNative, CombineModeReplace));

      GdipDeleteRegion(pregionNative);

   }


   ::Gdiplus::GpRegion * graphics::get_gdiplus_region(::pointer < ::draw2d::region > & pregion)
   {

      if (!dynamic_cast < ::draw2d_gdiplus::region * >(pregion.get()))
      {

         auto pregionGdiplus = ::pointer < ::draw2d_gdiplus::region >::initialize_new(this, new ::draw2d_gdiplus::region);

         pregionGdiplus->m_pitem = pregion ? pregion->m_pitem : nullptr;

         pregion = pregionGdiplus;

      }

      return native_of < GpRegion >(pregion, this);

   }


} // namespace draw2d_gdiplus
