#pragma once


namespace user
{


   // An element that hears of its own visibility changes also without a parent element: a
   // drop-down in a window of its own is shown and hidden as a top-level window is.
   class parentless_visibility
   {
   public:


      virtual ~parentless_visibility() = default;


   };


} // namespace user
