#pragma once


#include "veru/object/particle.h"


class action_context;


namespace user
{


   // The element that shows a command: it receives the command's enable state.
   class command_update_target :
      virtual public ::particle
   {
   public:


      virtual void enable(bool bEnable, const ::action_context & actioncontext);


   };


} // namespace user
