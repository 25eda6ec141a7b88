#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/matter/matter.h"
#include "veru/object/shared_word.h"


class request;
class manual_reset_happening;
struct critical_section;


namespace handler
{


   // Receives requests and handles them one after another on its owner's thread.
   class handler :
      virtual public ::matter
   {
   public:


      ::pointer_array < ::request > m_requestaPending;
      ::pointer_array < ::request > m_requestaHandled;
      ::pointer < ::manual_reset_happening > m_phappening;
      // Set by the owner's thread as it starts, read by passes and queues on any thread.
      ::shared_word < bool > m_bHandlingEnabled = false;
      ::pointer < ::request > m_prequestCurrent;
      ::pointer < ::request > m_prequestInProgress;
      // Guards the request arrays (and the owning task's queues); re-entrant.
      ::critical_section * m_pcriticalsectionHandler = nullptr;


      handler();
      ~handler() override;


      virtual void update_happening();
      // A hook the system passes calls on to; nothing of this program acts on it.
      virtual void handler_hook(long long & iValue, void * p, void * pExtra);
      virtual ::manual_reset_happening * get_happening();
      virtual bool has_requests();
      virtual void reset_happening_when_idle();
      virtual void add_request(::request * prequest);
      virtual bool pick_next_request();
      virtual bool handle_requests();
      virtual bool contains_request(::request * prequest);
      virtual ::string current_request_text();
      virtual bool handle_requests_checked();
      virtual void handle_request(::request * prequest);

      virtual void post_request(::request * prequest);
      virtual void do_request(::request * prequest);
      // What the system, session and applications implement.
      virtual void on_request(::request * prequest);

      long long finalize() override;

      // True while there is at least one pending request (no lock taken).
      bool has_pending_request() const;

   protected:

      // Under the lock: requests handled at once come from any thread.
      void set_request(::pointer < ::request > & prequestMember, ::request * prequest);


   };


} // namespace handler
