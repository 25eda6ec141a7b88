#pragma once


namespace geo
{


   // Retrieved at most iSeconds - 1 seconds before iNow, and not after it: a time ahead of a
   // clock set back, or one at the 64-bit ends from a damaged file, is never fresh.
   inline bool is_retrieved_within(long long iNow, long long iRetrieved, long long iSeconds)
   {

      return iRetrieved <= iNow && iRetrieved > iNow - iSeconds;

   }


} // namespace geo
