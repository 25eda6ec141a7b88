#include "veru/geometry/exposed_rectangles.h"

#include <algorithm>
#include <utility>


namespace
{


   void add_exposed_strip(::std::vector < ::rectangle_i32 > & rectanglea, ::rectangle_i32 rectangle, bool bForce)
   {

      if (!bForce)
      {

         if (rectangle.right < rectangle.left)
         {

            ::std::swap(rectangle.left, rectangle.right);

         }

         if (rectangle.bottom < rectangle.top)
         {

            ::std::swap(rectangle.top, rectangle.bottom);

         }

      }

      if (rectangle == ::rectangle_i32{} || rectangle.right <= rectangle.left || rectangle.bottom <= rectangle.top)
      {

         return;

      }

      rectanglea.push_back(rectangle);

   }


} // namespace


::std::vector < ::rectangle_i32 > get_exposed_rectangles(const ::rectangle_i32 & rectangleNew, const ::rectangle_i32 & rectangleOld, bool bForce)
{

   ::std::vector < ::rectangle_i32 > rectanglea;

   const int aw = rectangleNew.width();
   const int ah = rectangleNew.height();
   const int bw = rectangleOld.width();
   const int bh = rectangleOld.height();

   if (!bForce && aw <= bw && ah <= bh)
   {

      return rectanglea;

   }

   add_exposed_strip(rectanglea, { bw, 0, aw, ::std::min(ah, bh) }, bForce);

   add_exposed_strip(rectanglea, { 0, bh, aw, ah }, bForce);

   return rectanglea;

}
