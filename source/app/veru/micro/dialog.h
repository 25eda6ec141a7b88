#pragma once


#include "veru/micro/main_window.h"
#include "veru/object/pointer.h"


class manual_reset_happening;


namespace micro
{


   // A main window that is run once, collects one result and ends. Running never waits: the
   // window is made and shown on the interface thread, and the end is signalled to waiters
   // and to the sequence that ran the dialog.
   class dialog :
      virtual public ::micro::main_window
   {
   public:


      ::pointer < ::manual_reset_happening > m_phappeningEnd;
      // Set by a derived dialog that wants a close request to cancel.
      bool m_bCloseCancels = false;


      dialog();
      ~dialog() override;


      virtual void end_dialog();
      virtual ::micro::dialog * get_dialog();
      // Never from the dialog's own interface thread: the end is signalled there.
      virtual ::payload & wait_dialog_result(::payload & payloadResult, const ::veru::time & timeTimeout);

      bool run() override;
      bool is_dialog_result_pending() override;
      // Waits without limit.
      ::payload wait_dialog_result() override;
      void on_close_request() override;
      // Call kind 17 reaches the windowing's send: the procedure runs on the calling thread.
      void post_to_self(const ::function < void() > & procedure) override;


   };


} // namespace micro
