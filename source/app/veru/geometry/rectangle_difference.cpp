#include "veru/geometry/rectangle_difference.h"

#include <algorithm>


namespace
{


   // What of the rectangle lies outside the cut: up to four bands (above, below, left, right).
   void append_outside_of_cut(std::vector < ::rectangle_i32 > & rectanglea, const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleCut)
   {

      const auto rectangleInner = ::rectangle_intersection(rectangle, rectangleCut);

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


} // namespace


::rectangle_i32 rectangle_intersection(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB)
{

   return { std::max(rectangleA.left, rectangleB.left), std::max(rectangleA.top, rectangleB.top),
      std::min(rectangleA.right, rectangleB.right), std::min(rectangleA.bottom, rectangleB.bottom) };

}


std::vector < ::rectangle_i32 > rectangle_difference(const ::rectangle_i32 & rectangle, const std::vector < ::rectangle_i32 > & rectangleaCut)
{

   std::vector < ::rectangle_i32 > rectanglea;

   if (rectangle.is_empty())
   {

      return rectanglea;

   }

   rectanglea.push_back(rectangle);

   for (auto & rectangleCut : rectangleaCut)
   {

      std::vector < ::rectangle_i32 > rectangleaRest;

      for (auto & rectanglePart : rectanglea)
      {

         append_outside_of_cut(rectangleaRest, rectanglePart, rectangleCut);

      }

      rectanglea = std::move(rectangleaRest);

   }

   return rectanglea;

}
