#pragma once


#include "veru/datetime/sleep.h"


namespace sequence_test
{


   // Polls (never a timed assertion) until the condition holds; false after about 10 s.
   template < typename CONDITION >
   bool wait_until(CONDITION condition)
   {

      for (int i = 0; i < 10000; i++)
      {

         if (condition())
         {

            return true;

         }

         ::sleep({ 0, 1'000'000 });

      }

      return false;

   }


} // namespace sequence_test
