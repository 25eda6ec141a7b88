#include "veru/geometry/item_type.h"

#include "veru/geometry/expand_bounding_box.h"


namespace geometry2d
{


   namespace
   {


      bool shape_contains(const ::rectangle_type < double > & rectangle, const ::point_type < double > & point)
      {

         return rectangle.left <= point.x && point.x <= rectangle.right
            && rectangle.top <= point.y && point.y <= rectangle.bottom;

      }


      bool shape_contains(const ::ellipse_type < double > & ellipse, const ::point_type < double > & point)
      {

         if (point.x < ellipse.left || point.x > ellipse.right || point.y < ellipse.top || point.y > ellipse.bottom)
         {

            return false;

         }

         auto rx = (ellipse.right - ellipse.left) * 0.5;

         auto ry = (ellipse.bottom - ellipse.top) * 0.5;

         // A flat ellipse has no inside, not even its centre.
         if (rx <= 0.0 || ry <= 0.0)
         {

            return false;

         }

         auto dx = point.x - (ellipse.left + ellipse.right) * 0.5;

         auto dy = point.y - (ellipse.top + ellipse.bottom) * 0.5;

         if (rx == ry)
         {

            return rx * rx >= dx * dx + dy * dy;

         }

         return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0;

      }


   } // namespace


   template < typename SHAPE, int t_iType >
   item_type < SHAPE, t_iType >::item_type() = default;


   template < typename SHAPE, int t_iType >
   item_type < SHAPE, t_iType >::~item_type() = default;


   template < typename SHAPE, int t_iType >
   ::geometry2d::enum_item item_type < SHAPE, t_iType >::get_type() const
   {

      return (::geometry2d::enum_item) t_iType;

   }


   template < typename SHAPE, int t_iType >
   void item_type < SHAPE, t_iType >::translate(const ::point_type < double > & pointOffset)
   {

      m_shape.left += pointOffset.x;
      m_shape.right += pointOffset.x;
      m_shape.top += pointOffset.y;
      m_shape.bottom += pointOffset.y;

   }


   template < typename SHAPE, int t_iType >
   bool item_type < SHAPE, t_iType >::contains(const ::point_type < double > & point) const
   {

      return shape_contains(m_shape, point);

   }


   template < typename SHAPE, int t_iType >
   void item_type < SHAPE, t_iType >::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      ::expand_bounding_box_by_point(pointLow, pointHigh, { m_shape.left, m_shape.top });

      ::expand_bounding_box_by_point(pointLow, pointHigh, { m_shape.right, m_shape.bottom });

   }


   template < typename SHAPE, int t_iType >
   ::pointer < ::subparticle > item_type < SHAPE, t_iType >::clone()
   {

      auto pitem = ::pointer < item_type >::initialize_new(this, new item_type);

      pitem->m_shape = m_shape;

      return pitem;

   }


   template class item_type < ::rectangle_type < double >, ::geometry2d::e_item_rectangle >;
   template class item_type < ::ellipse_type < double >, ::geometry2d::e_item_ellipse >;


} // namespace geometry2d
