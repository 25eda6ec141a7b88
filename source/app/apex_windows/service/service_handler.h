#pragma once


#include "apex/service/service_handler.h"

#include <windows.h>

#include <atomic>


namespace apex_windows
{


   class service_control;


   // The program's service mode on Windows: connects the process to the service control
   // manager, reports the service's state, turns the manager's control requests into state
   // changes and runs the service's work on a thread-pool thread. The manager's callbacks
   // carry no context: they act on the newest handler, and on none while it is gone.
   class service_handler :
      public ::service_handler
   {
   public:


      SERVICE_STATUS m_status;
      SERVICE_STATUS_HANDLE m_hstatus = nullptr;
      // From the work's start until its run ends.
      std::atomic < bool > m_bWorkRunning{ false };


      service_handler();
      ~service_handler() override;


      virtual void start_work(unsigned int uControl);
      virtual void stop_work(unsigned int uControl);
      // Blocks in the manager's dispatcher until the service ends; throws when the process
      // was not started by the manager.
      virtual void run_dispatcher();
      virtual void update_status();
      // A negative exit code is reported: a wrapped Windows error as itself, any other as
      // the service's own code.
      virtual void set_status(unsigned int uState, int iExitCode);
      // The handler's run on a thread-pool thread, else on a task of its own.
      virtual void queue_user_work_item(unsigned int uFlags);
      // The handler's run, then the work counts as ended.
      void run_work();
      // Registers the control handler, reports running and starts the work; exactly one
      // argument, the service's name, is accepted.
      virtual void service_main(unsigned int uArgumentCount, wchar_t ** ppwszArgument);
      // Stop, pause, continue and shutdown, as the manager asks them.
      virtual void on_control_request(unsigned int uControl);

      virtual ::pointer < ::apex_windows::service_control > service_control();

      // Windows has nothing to add to the interface's start and stop steps.
      void start_service() override;
      void stop_service() override;

      // The handler the manager's callbacks act on; null when none lives.
      static ::apex_windows::service_handler * current_handler();


   };


} // namespace apex_windows
