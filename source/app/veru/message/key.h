#pragma once


#include "veru/user/input/key.h"
#include "veru/user/interaction/user_message.h"


namespace message
{


   // A keyboard message: every field lives in its key part.
   class key :
      public ::user::message,
      public ::user::key
   {
   public:


      key();
      ~key() override;


   };


} // namespace message
