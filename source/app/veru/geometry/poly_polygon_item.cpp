#include "veru/geometry/poly_polygon_item.h"

#include "veru/exception/exception.h"
#include "veru/geometry/expand_bounding_box.h"
#include "veru/geometry/polygon_contains.h"


namespace geometry2d
{


   namespace
   {


      bool polygon_contains(const ::polygon_type < double > & polygon, ::geometry2d::enum_fill_mode efillmode, const ::point_type < double > & point)
      {

         if (efillmode == ::geometry2d::e_fill_mode_winding)
         {

            return ::geometry2d::polygon_crossing_contains(polygon, point);

         }

         if (efillmode == ::geometry2d::e_fill_mode_alternate)
         {

            return ::geometry2d::polygon_angle_contains(polygon, point);

         }

         throw ::exception(::error_failed, "poly_polygon_item::contains not expected fill mode");

      }


   } // namespace


   poly_polygon_item::poly_polygon_item() = default;


   poly_polygon_item::~poly_polygon_item() = default;


   void poly_polygon_item::translate(const ::point_type < double > & pointOffset)
   {

      for (auto & ppolygon : m_polypolygon)
      {

         for (auto & point : *ppolygon)
         {

            point += pointOffset;

         }

      }

   }


   bool poly_polygon_item::contains(const ::point_type < double > & point) const
   {

      for (auto & ppolygon : m_polypolygon)
      {

         if (polygon_contains(*ppolygon, m_efillmode, point))
         {

            return true;

         }

      }

      return false;

   }


   void poly_polygon_item::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      for (auto & ppolygon : m_polypolygon)
      {

         ::expand_bounding_box_by_points(pointLow, pointHigh, *ppolygon);

      }

   }


   ::pointer < ::subparticle > poly_polygon_item::clone()
   {

      auto pitem = ::pointer < poly_polygon_item >::initialize_new(this, new poly_polygon_item);

      for (auto & ppolygon : m_polypolygon)
      {

         pitem->m_polypolygon.add(ppolygon);

      }

      pitem->m_efillmode = m_efillmode;

      return pitem;

   }


} // namespace geometry2d
