#include "veru/draw2d/region.h"
#include "veru/exception/interface_only.h"
#include "veru/geometry/item.h"


namespace draw2d
{


   region::region() = default;


   region::~region() = default;


   bool region::translate(const ::point_type < int > & pointOffset)
   {

      set_modified();

      return ::geometry2d::region::translate(::point_type < double >{ (double) pointOffset.x, (double) pointOffset.y });

   }


   bool region::get_box(::rectangle_type < int > & rectangle, ::draw2d::graphics * pgraphics)
   {

      throw ::interface_only();

   }


   bool region::get_box(::rectangle_type < double > & rectangle, ::draw2d::graphics * pgraphics)
   {

      ::rectangle_type < int > rectangleInteger;

      auto bOk = get_box(rectangleInteger, pgraphics);

      rectangle = { (double) rectangleInteger.left, (double) rectangleInteger.top, (double) rectangleInteger.right, (double) rectangleInteger.bottom };

      return bOk;

   }


   bool region::contains(const ::point_type < int > & point, ::draw2d::graphics * pgraphics)
   {

      return contains(point);

   }


   bool region::contains(const ::point_type < int > & point)
   {

      return ::geometry2d::region::contains(::point_type < double >{ (double) point.x, (double) point.y });

   }


   bool region::get_bounding_box(::rectangle_type < int > & rectangle) const
   {

      ::rectangle_type < double > rectangleItem;

      if (!::geometry2d::region::get_bounding_box(rectangleItem))
      {

         rectangle = {};

         return false;

      }

      rectangle = { (int) rectangleItem.left, (int) rectangleItem.top, (int) rectangleItem.right, (int) rectangleItem.bottom };

      return true;

   }


   long long region::finalize()
   {

      m_pitem.release();

      return ::draw2d::object::finalize();

   }


} // namespace draw2d
