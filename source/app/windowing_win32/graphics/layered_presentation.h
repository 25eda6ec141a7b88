#pragma once


#include "veru/geometry/rectangle_type.h"


namespace windowing_win32
{


   // The decisions of a layered window's presentation, apart from the calls that carry them out.
   namespace layered_presentation
   {


      // Windows parked at this x or y, or beyond, are placed but not presented.
      constexpr int PARKED_COORDINATE = -16384;
      // A frame whose sizes disagree is skipped while the last presented one is this recent.
      constexpr long long SIZE_DISAGREEMENT_TOLERANCE_NANOSECONDS = 1'000'000'000LL;


      // The DIB an item needs: at least the bounding rectangle of all monitors, so that
      // resizing normally reuses it; it grows when the item needs more and never shrinks.
      ::size_i32 allocation_size(const ::size_i32 & sizeAllocated, const ::size_i32 & sizeItem, const ::size_i32 & sizeBounding);

      enum enum_size_disagreement
      {

         e_size_disagreement_skip,
         e_size_disagreement_throw,

      };

      // Tolerated (the frame is skipped) for one second after the last presented frame.
      enum_size_disagreement size_disagreement(long long iNanosecondsSinceLastFrame);

      // Whether SetWindowPos must run before the frame: a new rectangle, a z-order or
      // activation request (no SWP_NOZORDER or SWP_NOACTIVATE), or a show or hide to do.
      bool placement_needed(const ::rectangle_i32 & rectangleCurrent, const ::rectangle_i32 & rectangleRequested, bool bVisible, unsigned int uPendingFlags);

      // A minimised or maximised window is left where the system keeps it.
      bool placement_applied(bool bNeeded, bool bIconic, bool bZoomed);

      bool presented(bool bVisible, bool bIconic, const ::point_i32 & point);

      // The pending flag word once its placement ran: no z-order or activation, no show or hide,
      // so that the next frame does not place the window again.
      unsigned int consumed_flags(unsigned int uPendingFlags);


   } // namespace layered_presentation


} // namespace windowing_win32
