#include "veru/geometry/polygon_item.h"

#include "veru/geometry/expand_bounding_box.h"
#include "veru/geometry/polygon_contains.h"


namespace geometry2d
{


   polygon_item::polygon_item() = default;


   polygon_item::~polygon_item() = default;


   ::geometry2d::enum_item polygon_item::get_type() const
   {

      return ::geometry2d::e_item_polygon;

   }


   void polygon_item::translate(const ::point_type < double > & pointOffset)
   {

      for (auto & point : m_polygon)
      {

         point += pointOffset;

      }

   }


   bool polygon_item::contains(const ::point_type < double > & point) const
   {

      if (m_efillmode == ::geometry2d::e_fill_mode_winding)
      {

         return ::geometry2d::polygon_crossing_contains(m_polygon, point);

      }

      return ::geometry2d::polygon_angle_contains(m_polygon, point);

   }


   void polygon_item::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      ::expand_bounding_box_by_points(pointLow, pointHigh, m_polygon);

   }


   ::pointer < ::subparticle > polygon_item::clone()
   {

      auto pitem = ::pointer < polygon_item >::initialize_new(this, new polygon_item);

      pitem->m_polygon = m_polygon;

      pitem->m_efillmode = m_efillmode;

      return pitem;

   }


} // namespace geometry2d
