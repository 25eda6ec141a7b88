#include "veru/windowing/window.h"

#include <algorithm>


namespace windowing
{


   namespace
   {


      ::rectangle_i32 intersection_of(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB)
      {

         return { std::max(rectangleA.left, rectangleB.left), std::max(rectangleA.top, rectangleB.top),
            std::min(rectangleA.right, rectangleB.right), std::min(rectangleA.bottom, rectangleB.bottom) };

      }


      // What of the rectangle lies outside the cut: up to four bands (above, below, left, right).
      void append_outside(std::vector < ::rectangle_i32 > & rectanglea, const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleCut)
      {

         const auto rectangleInner = intersection_of(rectangle, rectangleCut);

         if (rectangleInner.is_empty())
         {

            rectanglea.push_back(rectangle);

            return;

         }

         const ::rectangle_i32 banda[] =
         {
            { rectangle.left, rectangle.top, rectangle.right, rectangleInner.top },
            { rectangle.left, rectangleInner.bottom, rectangle.right, rectangle.bottom },
            { rectangle.left, rectangleInner.top, rectangleInner.left, rectangleInner.bottom },
            { rectangleInner.right, rectangleInner.top, rectangle.right, rectangleInner.bottom },
         };

         for (auto & band : banda)
         {

            if (!band.is_empty())
            {

               rectanglea.push_back(band);

            }

         }

      }


      // The parts of the rectangle that no listed rectangle covers yet.
      std::vector < ::rectangle_i32 > uncovered_parts(const ::rectangle_i32 & rectangle, const std::vector < ::rectangle_i32 > & rectangleaListed)
      {

         std::vector < ::rectangle_i32 > rectanglea{ rectangle };

         for (auto & rectangleListed : rectangleaListed)
         {

            std::vector < ::rectangle_i32 > rectangleaRest;

            for (auto & rectanglePart : rectanglea)
            {

               append_outside(rectangleaRest, rectanglePart, rectangleListed);

            }

            rectanglea = std::move(rectangleaRest);

         }

         return rectanglea;

      }


   } // namespace


   std::vector < ::rectangle_i32 > window::list_window_rectangles()
   {

      return {};

   }


   std::vector < ::rectangle_i32 > window::visible_rectangles()
   {

      std::vector < ::rectangle_i32 > rectanglea;

      for (auto & rectangle : list_window_rectangles())
      {

         const auto rectangleClipped = intersection_of(rectangle, m_rectangleWindow);

         if (rectangleClipped.is_empty())
         {

            continue;

         }

         auto rectangleaNew = uncovered_parts(rectangleClipped, rectanglea);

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
