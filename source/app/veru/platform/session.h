#pragma once


#include "veru/platform/application_container.h"
#include "veru/task/task.h"
#include "veru/user/input/key_state.h"

#include <mutex>
#include <vector>


namespace text { class context; }
namespace user { class interaction; }


namespace platform
{


   // The applications of one user session, on a task of its own: its start runs the init
   // steps, its end the term steps, and then the system is asked to forget it.
   class session :
      virtual public ::task,
      virtual public ::platform::application_container,
      virtual public ::user::key_state
   {
   public:


      // The session's key in the system's session map, stored by the system.
      long long m_iSessionIndex = 0;
      ::pointer < ::text::context > m_ptextcontext;
      // The drop-down lists now shown; each joins when shown and leaves when hidden.
      std::mutex m_mutexDropDown;
      std::vector < ::pointer < ::user::interaction > > m_interactionaDropDown;


      session();
      ~session() override;


      virtual ::text::context * text_context();
      // A new text context, initialized with the session; no_memory when it cannot be made.
      virtual void process_init();
      // The text context that process_init makes; null when it cannot be allocated.
      virtual ::text::context * new_text_context();
      virtual void init1();
      virtual void init2();
      virtual void init3();
      // process_init, init1, init2, init3; an exception stops them and reaches the caller.
      virtual void run_init_steps();
      virtual void term1();
      virtual void term2();
      virtual void term3();
      // term1, term2, term3, each on its own: what one throws is dropped.
      virtual void run_term_steps();
      // The system's session map is changed on the system's task: the erasure is posted there.
      virtual void process_term();

      // Requests go to the application of their id (command 11 to the current one).
      virtual void on_request(::request * prequest);

      // The user layer comes with the upper layers: interface_only here.
      virtual ::particle * get_user();

      // A query an application puts to its session under its own name; nothing answers it at
      // this layer.
      virtual ::string application_query(const ::scoped_string & scopedstrApplication, const ::scoped_string & scopedstrArgument);

      // The session's finish step: its applications are let go.
      virtual void finish_step();

      void init_thread() override;
      void term_thread() override;


   protected:


      // The last application gone: the session's task ends.
      void request_finish_container() override;

      // The term steps, then process_term, each on its own.
      void run_end_steps();


   };


} // namespace platform
