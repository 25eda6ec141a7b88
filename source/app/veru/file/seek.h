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


   // A base of 0 or more plus an offset; a sum past the largest position stops there,
   // beyond any end, so reads give nothing instead of starting again near the first byte.
   constexpr long long saturated_position(long long iBase, long long iOffset)
   {

      return iOffset > 0x7fffffffffffffffLL - iBase ? 0x7fffffffffffffffLL : iBase + iOffset;

   }


} // namespace file
