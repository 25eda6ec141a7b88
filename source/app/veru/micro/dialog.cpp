#include "veru/micro/dialog.h"

#include "veru/function/callable_procedure.h"
#include "veru/synchronization/happening.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing/windowing.h"


namespace micro
{


   namespace
   {


      constexpr long long CANCEL_RESULT = 2;


   } // namespace


   dialog::dialog() :
      m_phappeningEnd(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening()))
   {

   }


   dialog::~dialog() = default;


   bool dialog::run()
   {

      trace_debug_format("micro::dialog::run");

      ::pointer < ::micro::dialog > pdialog(this);

      call_by_kind(::e_call_kind_post_to_self, ::procedure_of([pdialog]()
      {

         pdialog->create_window();

         pdialog->defer_show_window();

      }));

      return true;

   }


   void dialog::end_dialog()
   {

      // A dialog ends once: a later answer must not run the step after it again.
      if (!is_dialog_result_pending())
      {

         return;

      }

      // Whatever follows may release the last reference held elsewhere.
      ::pointer < ::micro::dialog > pdialog(this);

      m_phappeningEnd->set_happening();

      // A dialog answered before it was shown has no window to hide: asking would make one.
      if (has_window())
      {

         hide();

         destroy_window();

      }

      notify_completion(0, 0);

      auto pwindowing = ::veru::windowing::system_windowing_if_any();

      auto pwindowHost = ::is_set(pwindowing) ? pwindowing->get_host_window() : nullptr;

      if (::is_set(pwindowHost))
      {

         pwindowHost->redraw();

      }

   }


   ::micro::dialog * dialog::get_dialog()
   {

      return this;

   }


   bool dialog::is_dialog_result_pending()
   {

      return !m_phappeningEnd->_timed_wait({});

   }


   ::payload & dialog::wait_dialog_result(::payload & payloadResult, const ::veru::time & timeTimeout)
   {

      if (timeTimeout.is_infinite())
      {

         m_phappeningEnd->_wait();

      }
      else
      {

         m_phappeningEnd->_timed_wait(timeTimeout);

      }

      payloadResult = get_dialog_result();

      return payloadResult;

   }


   ::payload dialog::wait_dialog_result()
   {

      ::payload payloadResult;

      return wait_dialog_result(payloadResult, ::veru::time::infinite());

   }


   void dialog::on_close_request()
   {

      if (!m_bCloseCancels)
      {

         return;

      }

      set_dialog_result(::atom(10, CANCEL_RESULT));

   }


   void dialog::post_to_self(const ::function < void() > & procedure)
   {

      auto pwindowing = ::veru::windowing::system_windowing_if_any();

      if (::is_null(pwindowing))
      {

         procedure();

         return;

      }

      pwindowing->post_to_self(procedure);

   }


} // namespace micro
