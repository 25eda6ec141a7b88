#pragma once


#include "veru/object/particle.h"


namespace interprocess
{


   // A receiver of the call texts that reach a target.
   class handler :
      virtual public ::particle
   {
   public:


      // True: the text was consumed and later handlers do not see it. The sender's process
      // id is 0 when the transport could not tell it.
      virtual bool _handle_uri(const ::scoped_string & scopedstrText, long long iSenderProcessIdentifier);


   };


} // namespace interprocess
