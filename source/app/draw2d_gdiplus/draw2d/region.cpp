#include "draw2d_gdiplus/draw2d/region.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/exception/interface_only.h"
#include "veru/geometry/combine_item.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/polygon_item.h"


namespace draw2d_gdiplus
{


   namespace
   {


      GpRegion * region_from_path(GpPath * ppath)
      {

         GpRegion * pregion = nullptr;

         GdipCreateRegionPath(ppath, &pregion);

         GdipDeletePath(ppath);

         return pregion;

      }


      GpRegion * ellipse_region(const ::rectangle_type < double > & rectangle)
      {

         GpPath * ppath = nullptr;

         GdipCreatePath(FillModeAlternate, &ppath);

         GdipAddPathEllipseI(ppath, (INT) rectangle.left, (INT) rectangle.top, (INT) rectangle.width(), (INT) rectangle.height());

         return region_from_path(ppath);

      }


      GpRegion * polygon_region(const ::geometry2d::polygon_item & polygonitem)
      {

         GpPath * ppath = nullptr;

         GdipCreatePath(polygonitem.m_efillmode == ::geometry2d::e_fill_mode_alternate ? FillModeAlternate : FillModeWinding, &ppath);

         auto pointa = single_precision(polygonitem.m_polygon.m_begin, polygonitem.m_polygon.get_count());

         GdipAddPathPolygon(ppath, pointa.data(), (INT) pointa.size());

         return region_from_path(ppath);

      }


      CombineMode gdiplus_combine_mode(::geometry2d::enum_combine ecombine)
      {

         switch (ecombine)
         {
         case ::geometry2d::e_combine_difference:
            return CombineModeExclude;
         case ::geometry2d::e_combine_intersection:
            return CombineModeIntersect;
         default:
            return CombineModeUnion;
         }

      }


      // The operand's native region for the context; an operand of another kind of region is
      // replaced in the combination by a GDI+ region of its geometry.
      GpRegion * operand_region(::pointer < ::geometry2d::region > & pregionOperand, ::draw2d_gdiplus::graphics * pgraphics)
      {

         ::pointer < ::draw2d::region > pregion = dynamic_cast < ::draw2d::region * >(pregionOperand.get());

         if (!pregion)
         {

            pregion = ::pointer < ::draw2d_gdiplus::region >::initialize_new(pgraphics, new ::draw2d_gdiplus::region);

            pregion->m_pitem = pregionOperand->m_pitem;

         }

         // The operand's item is shared with the combination and may have moved with it.
         pregion->set_modified();

         auto pregionNative = pgraphics->get_gdiplus_region(pregion);

         pregionOperand = pregion.get();

         return pregionNative;

      }


   } // namespace


   region::region() = default;


   region::~region()
   {

      delete_native_region();

   }


   void region::delete_native_region()
   {

      if (m_pregion)
      {

         GdipDeleteRegion(m_pregion);

         m_pregion = nullptr;

      }

   }


   ::Gdiplus::GpRegion * region::create_native_region(::draw2d::graphics * pgraphics)
   {

      if (!m_pitem)
      {

         return nullptr;

      }

      GpRegion * pregion = nullptr;

      switch (m_pitem->get_type())
      {
      case ::geometry2d::e_item_none:
         GdipCreateRegion(&pregion);
         return pregion;
      case ::geometry2d::e_item_rectangle:
      {
         auto & rectangle = dynamic_cast < ::geometry2d::rectangle_item & >(*m_pitem).m_shape;
         RectF rectf((REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());
         GdipCreateRegionRect(&rectf, &pregion);
         return pregion;
      }
      case ::geometry2d::e_item_ellipse:
         return ellipse_region(dynamic_cast < ::geometry2d::ellipse_item & >(*m_pitem).m_shape);
      case ::geometry2d::e_item_polygon:
         return polygon_region(dynamic_cast < ::geometry2d::polygon_item & >(*m_pitem));
      case ::geometry2d::e_item_combine:
         break;
      default:
         throw ::interface_only();
      }

      auto & combine = dynamic_cast < ::geometry2d::combine_item & >(*m_pitem);

      auto pgraphicsGdiplus = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphics);

      if (!combine.m_pregion1 || !combine.m_pregion2 || !pgraphicsGdiplus)
      {

         return nullptr;

      }

      auto pregion1 = operand_region(combine.m_pregion1, pgraphicsGdiplus);

      auto pregion2 = operand_region(combine.m_pregion2, pgraphicsGdiplus);

      if (!pregion1 || !pregion2)
      {

         return nullptr;

      }

      GdipCloneRegion(pregion1, &pregion);

      GdipCombineRegionRegion(pregion, pregion2, gdiplus_combine_mode(combine.m_ecombine));

      return pregion;

   }


   void region::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

      delete_native_region();

      m_pregion = create_native_region(pgraphics);

      m_osdata[0] = m_pregion;

   }


   void region::destroy_os_data()
   {

      delete_native_region();

      clear_os_data();

   }


   bool region::get_box(::rectangle_type < int > & rectangle, ::draw2d::graphics * pgraphics)
   {

      defer_update(pgraphics, 0);

      auto pgraphicsGdiplus = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphics);

      Rect rect;

      if (!m_pregion || !pgraphicsGdiplus || GdipGetRegionBoundsI(m_pregion, pgraphicsGdiplus->m_pgraphics, &rect) != Ok)
      {

         rectangle = {};

         return true;

      }

      rectangle = { rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height };

      return true;

   }


   bool region::contains(const ::point_type < int > & point, ::draw2d::graphics * pgraphics)
   {

      defer_update(pgraphics, 0);

      if (!m_pregion)
      {

         return ::draw2d::region::contains(point);

      }

      BOOL bVisible = FALSE;

      GdipIsVisibleRegionPoint(m_pregion, (REAL) point.x, (REAL) point.y, nullptr, &bVisible);

      return bVisible != FALSE;

   }


} // namespace draw2d_gdiplus
