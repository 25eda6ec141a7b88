#pragma once


namespace file
{


   // The origin argument of translate.
   enum enum_seek : int
   {
      seek_begin = 0,
      seek_current = 1,
      seek_end = 2,
   };


} // namespace file
