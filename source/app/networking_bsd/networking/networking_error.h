#pragma once


#include "veru/string/string_fwd.h"


namespace networking_bsd
{


   // The calling thread's last Windows Sockets error: call it on the thread that saw the failure.
   int networking_last_error();

   // The text of a Windows Sockets error; codes without one give "Winsock error code: <code>".
   ::string networking_error_text(int iCode);


} // namespace networking_bsd
