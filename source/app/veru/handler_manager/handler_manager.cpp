#include "veru/handler_manager/handler_manager.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/matter/matter.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"


namespace
{


   constexpr ::veru::time IDLE_WAIT{ 1, 0 };
   constexpr ::veru::time POLL_WAIT{ 0, 100'000'000 };


   // Whether a post from the particle reaches a task: posts go up the context chain until
   // a task takes them; a chain that ends without one refuses them.
   bool has_serving_task(::particle * pparticle)
   {

      for (auto p = pparticle->get_context(); p && p != pparticle; pparticle = p, p = p->get_context())
      {

         if (dynamic_cast < ::task * >(p))
         {

            return true;

         }

      }

      return false;

   }


   // The worker's body; holds the manager for the worker until the task lets it go.
   class async_body :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::handler_manager > m_phandlermanager;


      explicit async_body(::handler_manager * phandlermanager) : m_phandlermanager(phandlermanager) {}


      void call(long long, long long, long long) override
      {

         m_phandlermanager->async();

      }


   };


   // Starts the worker's thread from the task that serves the manager's context.
   class start_body :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::task > m_ptask;


      explicit start_body(::task * ptask) : m_ptask(ptask) {}


      void call(long long, long long, long long) override
      {

         ::task_start_attributes attributes;

         m_ptask->create_thread(true, attributes);

      }


   };


   // Hands the send's forwarding procedure to the manager's method.
   class manager_poster :
      public ::function_base_4 < const ::procedure & >
   {
   public:


      ::pointer < ::handler_manager > m_phandlermanager;
      void (::handler_manager:: * m_pmethod)(const ::procedure &);


      manager_poster(::handler_manager * phandlermanager, void (::handler_manager:: * pmethod)(const ::procedure &)) :
         m_phandlermanager(phandlermanager),
         m_pmethod(pmethod)
      {

      }


      void operator()(const ::procedure & procedure) override
      {

         (m_phandlermanager->*m_pmethod)(procedure);

      }


   };


} // namespace


handler_manager::handler_manager() = default;


handler_manager::~handler_manager() = default;


void handler_manager::initialize(::particle * pparticle, const ::string & strName, int iValue)
{

   ::object::initialize(pparticle);

   m_strName = strName;

   m_iValue = iValue;

   m_phappening = ::pointer < ::manual_reset_happening >::initialize_new(this, new ::manual_reset_happening);

   m_ptask.release();

   m_procedurea.clear();

}


void handler_manager::on_start_worker()
{

}


void handler_manager::handle_asynchronously(const ::procedure & procedure)
{

   ::critical_section_lock lock(&m_pcriticalsection);

   m_procedurea.add(procedure);

   if (m_phappening)
   {

      m_phappening->set_happening();

   }

   if (!m_ptask)
   {

      start_worker();

   }

}


void handler_manager::start_worker()
{

   auto ptask = ::pointer < ::task >::initialize_new(this, new ::task);

   ptask->m_id = ::atom(m_strName.is_empty() ? ::string("handler_manager") : m_strName);

   ptask->m_procedure = ::procedure(::pointer < ::subparticle >::adopt(new async_body(this)));

   m_ptask = ptask;

   ::procedure procedureStart(::pointer < ::subparticle >::adopt(new start_body(ptask)));

   // Without a task serving the context a post would be refused: the calling thread starts
   // the worker (a context that is not a task, such as the application, serves no posts).
   if (!has_serving_task(this))
   {

      procedureStart();

      return;

   }

   call_by_kind(e_call_kind_post, procedureStart);

}


void handler_manager::async()
{

   auto ptask = ::current_task();

   if (!ptask)
   {

      return;

   }

   ptask->set_thread_name(m_strName);

   on_start_worker();

   while (true)
   {

      while (ptask->task_get_run())
      {

         ::procedure procedure;

         if (take_next_procedure(procedure))
         {

            run_procedure(procedure);

         }

      }

      if (release_worker_when_idle())
      {

         break;

      }

      // Handed over while the worker was stopping: run them rather than strand them.
      ::procedure procedure;

      while (pick_procedure(procedure))
      {

         run_procedure(procedure);

      }

   }

   trace_information_format("handler_manager::async fork finished!!");

}


bool handler_manager::release_worker_when_idle()
{

   ::critical_section_lock lock(&m_pcriticalsection);

   if (m_procedurea.has_element())
   {

      return false;

   }

   m_ptask.release();

   return true;

}


void handler_manager::run_procedure(const ::procedure & procedure)
{

   try
   {

      procedure();

   }
   catch (...)
   {

   }

}


bool handler_manager::pick_procedure(::procedure & procedure)
{

   ::critical_section_lock lock(&m_pcriticalsection);

   if (m_procedurea.is_empty())
   {

      return false;

   }

   procedure = m_procedurea.pick_first();

   // Reset only here, under the lock, so that no append's wake-up is lost.
   if (m_procedurea.is_empty() && m_phappening)
   {

      m_phappening->reset_happening();

   }

   return true;

}


bool handler_manager::take_next_procedure(::procedure & procedure)
{

   if (pick_procedure(procedure))
   {

      return true;

   }

   if (m_phappening)
   {

      // The generic wait runs loop passes of the worker task, so its posted work, and a stop, are served.
      m_phappening->timed_wait(IDLE_WAIT);

   }
   else
   {

      ::task_sleep(POLL_WAIT);

   }

   return pick_procedure(procedure);

}


bool handler_manager::is_current_thread()
{

   ::critical_section_lock lock(&m_pcriticalsection);

   return m_ptask && m_ptask->is_current_task();

}


void __matter_send_procedure(::task * ptaskTarget, ::handler_manager * phandlermanager, void (::handler_manager::* pmethod)(const ::procedure &), const ::procedure & procedure)
{

   if (!ptaskTarget)
   {

      throw ::exception(::error_bad_argument, "__matter_send_procedure: no target task");

   }

   if (ptaskTarget->is_current_thread())
   {

      procedure();

      return;

   }

   ::matter_poster poster(::pointer < ::subparticle >::adopt(new manager_poster(phandlermanager, pmethod)));

   ptaskTarget->__send_procedure(poster, procedure);

}
