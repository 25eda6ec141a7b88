#pragma once


#include "veru/message/message.h"


namespace message
{


   // Work an element posts to itself; the code travels in wparam.
   class simple_command :
      public ::message::message
   {
   public:


      simple_command();
      ~simple_command() override;


   };


} // namespace message
