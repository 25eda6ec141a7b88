#include "veru/handler/handler.h"
#include "veru/handler/request.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"


namespace handler
{


   handler::handler()
   {

      ::new_critical_section(&m_pcriticalsectionHandler);

   }


   handler::~handler()
   {

      ::delete_critical_section(m_pcriticalsectionHandler);

   }


   void handler::handler_hook(long long &, void *, void *)
   {

   }


   void handler::update_happening()
   {

      if (has_requests())
      {

         get_happening()->set_happening();

         return;

      }

      get_happening()->reset_happening();

   }


   ::manual_reset_happening * handler::get_happening()
   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      if (!m_phappening)
      {

         m_phappening = ::pointer < ::manual_reset_happening >::initialize_new(this, new ::manual_reset_happening);

      }

      return m_phappening.m_p;

   }


   bool handler::has_requests()
   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      return has_pending_request();

   }


   bool handler::has_pending_request() const
   {

      return m_requestaPending.has_element();

   }


   void handler::reset_happening_when_idle()
   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      if (!has_requests())
      {

         get_happening()->reset_happening();

      }

   }


   void handler::add_request(::request * prequest)
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionHandler);

         if (::is_null(prequest) || contains_request(prequest))
         {

            throw ::exception(::error_bad_argument, "add_request: null or already known request");

         }

         prequest->m_bQueued = true;

         m_requestaPending.add(prequest);

      }

      get_happening()->set_happening();

   }


   bool handler::pick_next_request()
   {

      if (!m_bHandlingEnabled)
      {

         return false;

      }

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      if (m_prequestInProgress)
      {

         return false;

      }

      while (m_requestaPending.has_element())
      {

         ::pointer < ::request > prequest(m_requestaPending.first());

         m_requestaPending.erase_at(0);

         reset_happening_when_idle();

         if (prequest)
         {

            m_prequestCurrent = prequest;

            return true;

         }

      }

      return false;

   }


   bool handler::handle_requests()
   {

      if (!m_bHandlingEnabled)
      {

         return true;

      }

      while (pick_next_request())
      {

         ::pointer < ::request > prequest(m_prequestCurrent);

         handle_request(prequest.m_p);

         {

            ::critical_section_lock lock(&m_pcriticalsectionHandler);

            m_requestaHandled.add(prequest.m_p);

            m_prequestCurrent.release();

         }

      }

      return true;

   }


   bool handler::contains_request(::request * prequest)
   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      return m_requestaPending.contains(prequest) || m_requestaHandled.contains(prequest) || m_prequestCurrent.m_p == prequest;

   }


   ::string handler::current_request_text()
   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      if (!m_prequestCurrent)
      {

         return {};

      }

      return m_prequestCurrent->m_strText;

   }


   bool handler::handle_requests_checked()
   {

      return handle_requests();

   }


   void handler::handle_request(::request * prequest)
   {

      set_request(m_prequestCurrent, prequest);

      do_request(prequest);

   }


   void handler::post_request(::request * prequest)
   {

      if (::is_set(prequest) && prequest->m_bHandleAtOnce)
      {

         do_request(prequest);

         return;

      }

      add_request(prequest);

   }


   void handler::do_request(::request * prequest)
   {

      set_request(m_prequestInProgress, prequest);

      try
      {

         on_request(prequest);

      }
      catch (...)
      {

      }

      set_request(m_prequestInProgress, nullptr);

   }


   void handler::set_request(::pointer < ::request > & prequestMember, ::request * prequest)
   {

      // Declared before the lock, the one replaced is let go after it: its end may reach the handler again.
      ::pointer < ::request > prequestReplaced;

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      prequestReplaced = prequestMember;

      prequestMember = prequest;

   }


   void handler::on_request(::request * prequest)
   {

   }


   long long handler::finalize()
   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      m_requestaPending.erase_all();

      m_requestaHandled.free_all();

      m_requestaHandled.erase_all();

      set_flag(::e_flag_finalized);

      return ::e_flag_finalized;

   }


} // namespace handler
