#pragma once


#include "veru/object/pointer.h"


namespace aura
{


   // A member at the end of its owner: finalised (what that throws is dropped), then let go.
   template < typename TYPE >
   void finalize_and_release(::pointer < TYPE > & p)
   {

      if (!p)
      {

         return;

      }

      try
      {

         p->finalize();

      }
      catch (...)
      {

      }

      p.release();

   }


} // namespace aura
