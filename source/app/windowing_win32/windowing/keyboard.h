#pragma once


#include "veru/windowing/keyboard.h"


namespace windowing_win32
{


   // The Win32 keyboard: a key's framework code from its virtual key by the table; a key the
   // message already gives by its text keeps that meaning.
   class keyboard :
      public ::windowing::keyboard
   {
   public:


      keyboard();
      ~keyboard() override;


      void translate_os_key_message(::user::key * pkey, unsigned long long wparam, long long lparam) override;


   };


} // namespace windowing_win32
