#pragma once


#include "veru/user/input/keyboard.h"


namespace windowing
{


   // The keyboard of the windowing service: the end of the key-translation forwarding.
   class keyboard :
      virtual public ::user::keyboard
   {
   public:


      keyboard();
      ~keyboard() override;


      // No key.
      long long translate_key(long long iKey) override;


   };


} // namespace windowing
