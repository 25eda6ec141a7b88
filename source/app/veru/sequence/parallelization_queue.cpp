#include "veru/sequence/parallelization_queue.h"

#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"


namespace
{


   class worker_body :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::parallelization::queue > m_pqueue;


      explicit worker_body(::parallelization::queue * pqueue) : m_pqueue(pqueue) {}


      void call(long long, long long, long long) override { m_pqueue->run_worker(); }


   };


   // Runs the procedure, then sets the happening the caller waits on (even when it threw).
   class sync_body :
      virtual public ::subparticle
   {
   public:


      ::function < void() > m_procedure;
      ::pointer < ::manual_reset_happening > m_phappening;


      sync_body(const ::function < void() > & procedure, ::manual_reset_happening * phappening) :
         m_procedure(procedure),
         m_phappening(phappening)
      {
      }


      void call(long long, long long, long long) override
      {

         try
         {

            m_procedure();

         }
         catch (...)
         {

            m_phappening->set_happening();

            throw;

         }

         m_phappening->set_happening();

      }


   };


} // namespace


namespace parallelization
{


   queue::queue(::particle * pparticleOwner) :
      m_pobjectOwner(pparticleOwner)
   {

      ::new_critical_section(&m_pcriticalsection);

      if (pparticleOwner)
      {

         initialize(pparticleOwner);

      }

   }


   queue::~queue()
   {

      ::delete_critical_section(m_pcriticalsection);

   }


   void queue::post(const ::function < void() > & procedure)
   {

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         m_procedurea.add(procedure);

      }

      defer_run();

   }


   bool queue::sync(const ::function < void() > & procedure, const ::veru::time & timeTimeout)
   {

      bool bOnWorker = false;

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         bOnWorker = m_ptask && m_ptask.m_p == ::current_task();

      }

      if (bOnWorker)
      {

         procedure();

         return true;

      }

      auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

      post(::function < void() >(::pointer < ::subparticle >::adopt(new sync_body(procedure, phappening.m_p))));

      return phappening->_timed_wait(timeTimeout);

   }


   void queue::defer_run()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (m_procedurea.is_empty() || m_ptask)
      {

         return;

      }

      m_ptask = start_worker();

   }


   bool queue::has_worker()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return ::is_set(m_ptask.m_p);

   }


   ::pointer < ::task > queue::start_worker()
   {

      ::function < void() > procedure(::pointer < ::subparticle >::adopt(new worker_body(this)));

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      ::pointer < ::task > ptask;

      // The owner starts the worker as its own task.
      if (auto pobjectOwner = dynamic_cast < ::object * >(m_pobjectOwner.m_p))
      {

         return pobjectOwner->branch(ptask, procedure, true, 1, attributes);

      }

      ptask = ::pointer < ::task >::adopt(new ::task());

      ptask->m_procedure = procedure;

      ptask->create_thread(false, attributes);

      return ptask;

   }


   void queue::run_worker()
   {

      while (true)
      {

         ::function < void() > procedure;

         {

            ::critical_section_lock lock(&m_pcriticalsection);

            if (m_procedurea.is_empty())
            {

               m_ptask.release();

               return;

            }

            procedure = m_procedurea.pick_first();

         }

         // One failing procedure must not starve the ones queued after it.
         try
         {

            procedure();

         }
         catch (...)
         {

         }

      }

   }


} // namespace parallelization
