#include "veru_windowing_win32/windowing/windows_window.h"

#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"
#include "veru_windowing_win32/windowing/window_procedure.h"

#include <windows.h>

#include <exception>


namespace windows
{


   namespace
   {


      // What a sent procedure leaves for its sender, who holds it past a time-out too.
      class sent_procedure :
         virtual public ::particle
      {
      public:


         ::function < void() > m_procedure;
         ::pointer < ::manual_reset_happening > m_phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());
         // Rethrown on the sender, it keeps its class.
         std::exception_ptr m_pexception;


         explicit sent_procedure(const ::function < void() > & procedure) :
            m_procedure(procedure)
         {

         }


      };


      // The wait of a procedure that names none.
      constexpr ::veru::time SEND_DEFAULT_TIMEOUT{ 60, 0 };


   } // namespace


   bool window::send_to_own_thread(const ::function < void() > & procedure)
   {

      auto psent = ::pointer < sent_procedure >::adopt(new sent_procedure(procedure));

      const long long iToken = m_postedtokentableSent.add(psent);

      const auto timeTimeout = procedure.m_pbase ? procedure.m_pbase->timeout() : SEND_DEFAULT_TIMEOUT;

      DWORD_PTR uResult = 0;

      const bool bAnswered = ::SendMessageTimeoutW(m_hwnd, WM_RUN_SENT_PROCEDURE, 0, (LPARAM) iToken, SMTO_NORMAL, timeTimeout.wait_milliseconds(), &uResult) != 0;

      // Still listed: the window's procedure never took it, and never will now.
      if (m_postedtokentableSent.take(iToken))
      {

         if (!bAnswered && ::IsWindow(m_hwnd))
         {

            throw ::exception(::error_wait_timeout, "send_to_own_thread: the window's thread did not take the procedure in time");

         }

         return false;

      }

      // Taken: it ran, or after a time-out it runs on the window's thread now.
      if (!psent->m_phappening->_timed_wait(timeTimeout))
      {

         throw ::exception(::error_wait_timeout, "send_to_own_thread: the procedure did not run in time");

      }

      if (psent->m_pexception)
      {

         std::rethrow_exception(psent->m_pexception);

      }

      return true;

   }


   void window::run_sent_procedure(long long iToken)
   {

      auto pparticle = m_postedtokentableSent.take(iToken);

      auto psent = dynamic_cast < sent_procedure * >(pparticle.m_p);

      if (!psent)
      {

         return;

      }

      try
      {

         psent->m_procedure();

      }
      catch (const ::exception &)
      {

         psent->m_pexception = std::current_exception();

      }
      catch (...)
      {

         psent->m_pexception = std::make_exception_ptr(::exception(::error_exception));

      }

      psent->m_phappening->set_happening();

   }


} // namespace windows
