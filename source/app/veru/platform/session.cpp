#include "veru/platform/session.h"

#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/request.h"
#include "veru/platform/system.h"
#include "veru/text_table/context.h"
#include "veru/user/interaction/interaction.h"

#include <new>


namespace platform
{


   session::session() = default;


   session::~session()
   {

      print_line_out("platform::session destroyed");

   }


   ::text::context * session::text_context()
   {

      return m_ptextcontext;

   }


   ::text::context * session::new_text_context()
   {

      return new (::std::nothrow) ::text::context();

   }


   void session::process_init()
   {

      auto ptextcontext = new_text_context();

      if (!ptextcontext)
      {

         throw ::no_memory();

      }

      m_ptextcontext = ::pointer < ::text::context >::initialize_new(this, ptextcontext);

   }


   void session::init1()
   {

   }


   void session::init2()
   {

   }


   void session::init3()
   {

   }


   void session::run_init_steps()
   {

      process_init();

      init1();

      init2();

      init3();

   }


   void session::term1()
   {

   }


   void session::term2()
   {

   }


   void session::term3()
   {

   }


   void session::run_term_steps()
   {

      for (auto pstep : { &session::term1, &session::term2, &session::term3 })
      {

         try
         {

            (this->*pstep)();

         }
         catch (...)
         {

         }

      }

   }


   void session::process_term()
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return;

      }

      auto iSessionIndex = m_iSessionIndex;

      // Without its task (not started yet) the system is changed here.
      if (!psystem->m_ptaskSystem)
      {

         psystem->erase_session(iSessionIndex);

         return;

      }

      ::pointer < ::platform::system > psystemHeld(psystem);

      psystem->m_ptaskSystem->post_procedure(::procedure_of([psystemHeld, iSessionIndex]()
      {

         psystemHeld->erase_session(iSessionIndex);

      }));

   }


   ::particle * session::get_user()
   {

      throw ::interface_only("user requires aura layer or upper layer");

   }


   ::string session::application_query(const ::scoped_string &, const ::scoped_string &)
   {

      return {};

   }


   void session::finish_step()
   {

      m_papplicationCurrent.release();

      erase_all_applications();

   }


   void session::on_request(::request * prequest)
   {

      route_request(prequest);

   }


   void session::init_thread()
   {

      ::task::init_thread();

      run_init_steps();

   }


   void session::term_thread()
   {

      run_end_steps();

      ::task::term_thread();

   }


   void session::run_end_steps()
   {

      try
      {

         run_term_steps();

      }
      catch (...)
      {

      }

      try
      {

         process_term();

      }
      catch (...)
      {

      }

   }


   void session::request_finish_container()
   {

      request_finish();

   }


} // namespace platform
