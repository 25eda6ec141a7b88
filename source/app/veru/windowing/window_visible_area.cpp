#include "veru/windowing/window.h"

#include "veru/geometry/rectangle_difference.h"

#include <algorithm>


namespace windowing
{


   std::vector < ::rectangle_i32 > window::list_window_rectangles()
   {

      return {};

   }


   std::vector < ::rectangle_i32 > window::visible_rectangles()
   {

      std::vector < ::rectangle_i32 > rectanglea;

      for (auto & rectangle : list_window_rectangles())
      {

         const auto rectangleClipped = ::rectangle_intersection(rectangle, m_rectangleWindow);

         if (rectangleClipped.is_empty())
         {

            continue;

         }

         auto rectangleaNew = ::rectangle_difference(rectangleClipped, rectanglea);

         rectanglea.insert(rectanglea.end(), rectangleaNew.begin(), rectangleaNew.end());

      }

      return rectanglea;

   }


   long long window::visible_area()
   {

      long long iArea = 0;

      for (auto & rectangle : visible_rectangles())
      {

         iArea += (long long) rectangle.width() * rectangle.height();

      }

      return iArea;

   }


   double window::visible_ratio()
   {

      const auto size = m_rectangleWindow.size();

      if (size.cx <= 0 || size.cy <= 0)
      {

         return 0.0;

      }

      return (double) visible_area() / ((double) size.cx * (double) size.cy);

   }


   bool window::is_point_visible(const ::point_i32 & point)
   {

      auto rectanglea = visible_rectangles();

      return std::any_of(rectanglea.begin(), rectanglea.end(), [&point](const ::rectangle_i32 & rectangle)
      {

         return point.x >= rectangle.left && point.x < rectangle.right && point.y >= rectangle.top && point.y < rectangle.bottom;

      });

   }


} // namespace windowing
