#pragma once


#include "veru/status/e_status.h"


namespace operating_system
{


   // How a child process ended: success once it exited (m_iExitCode is its code),
   // error_failed when it could not be started, error_wait_timeout when it outlived
   // its time-out. All zero until a run fills it.
   struct exit_status
   {

      ::enum_status m_estatus = (::enum_status) 0;
      int m_iExitCode = 0;

   };


} // namespace operating_system
