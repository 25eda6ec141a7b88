#pragma once


#include "veru/thread/thread.h"


namespace apex
{


   // The apex layer's session: a thread of its own with its routing and message loop.
   class session :
      virtual public ::thread
   {
   public:


      session();
      ~session() override;


   };


} // namespace apex
