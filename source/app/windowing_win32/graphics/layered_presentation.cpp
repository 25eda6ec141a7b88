#include "windowing_win32/graphics/layered_presentation.h"

#include <windows.h>

#include <algorithm>


namespace windowing_win32
{


   namespace layered_presentation
   {


      ::size_i32 allocation_size(const ::size_i32 & sizeAllocated, const ::size_i32 & sizeItem, const ::size_i32 & sizeBounding)
      {

         const ::size_i32 sizeNeeded(std::max(sizeItem.cx, sizeBounding.cx), std::max(sizeItem.cy, sizeBounding.cy));

         return { std::max(sizeAllocated.cx, sizeNeeded.cx), std::max(sizeAllocated.cy, sizeNeeded.cy) };

      }


      enum_size_disagreement size_disagreement(long long iNanosecondsSinceLastFrame)
      {

         return iNanosecondsSinceLastFrame > SIZE_DISAGREEMENT_TOLERANCE_NANOSECONDS ? e_size_disagreement_throw : e_size_disagreement_skip;

      }


      bool placement_needed(const ::rectangle_i32 & rectangleCurrent, const ::rectangle_i32 & rectangleRequested, bool bVisible, unsigned int uPendingFlags)
      {

         if (rectangleCurrent != rectangleRequested)
         {

            return true;

         }

         if (!(uPendingFlags & SWP_NOZORDER) || !(uPendingFlags & SWP_NOACTIVATE))
         {

            return true;

         }

         return bVisible ? (uPendingFlags & SWP_HIDEWINDOW) != 0 : (uPendingFlags & SWP_SHOWWINDOW) != 0;

      }


      bool placement_applied(bool bNeeded, bool bIconic, bool bZoomed)
      {

         return bNeeded && !bIconic && !bZoomed;

      }


      bool presented(bool bVisible, bool bIconic, const ::point_i32 & point)
      {

         return bVisible && !bIconic && point.x > PARKED_COORDINATE && point.y > PARKED_COORDINATE;

      }


      unsigned int consumed_flags(unsigned int uPendingFlags)
      {

         return (uPendingFlags | SWP_NOACTIVATE | SWP_NOZORDER) & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);

      }


   } // namespace layered_presentation


} // namespace windowing_win32
