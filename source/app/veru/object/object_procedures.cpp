#include "veru/object/object.h"
#include "veru/object/procedure_table.h"
#include "veru/atom/type_name.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/factory/construct.h"
#include "veru/function/procedure_call.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/platform.h"
#include "veru/platform/text_item.h"
#include "veru/sequence/extended_topic.h"
#include "veru/sequence/parallelization_queue.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/wake_section.h"
#include "veru/thread/thread.h"
#include "veru/trace/trace_statement.h"
#include "veru/veru/veru.h"


namespace
{


   constexpr ::veru::time SLEEP_STEP_LIMIT{ 0, 100'000'000 };
   constexpr ::veru::time BRANCH_SEND_TIMEOUT_WITHOUT_CALLABLE{ 15, 0 };


   void throw_if_system_finishing()
   {

      if (::process_platform && ::process_platform->has_flag(::e_flag_finishing))
      {

         throw ::exception(::error_wrong_state, "the system is finishing");

      }

   }


   // Holds the procedure that branch_send hands to its new task.
   class holding_body :
      virtual public ::subparticle
   {
   public:


      ::function < void() > m_procedure;


      explicit holding_body(const ::function < void() > & procedure) : m_procedure(procedure) {}


      void call(long long, long long, long long) override { m_procedure(); }

      ::veru::time timeout() override { return m_procedure.m_pbase ? m_procedure.m_pbase->timeout() : BRANCH_SEND_TIMEOUT_WITHOUT_CALLABLE; }


   };


   // The body of a deferred branch: runs the procedure, then clears the object's
   // member, under the object's lock and only while it still names this task.
   class deferred_branch_body :
      virtual public ::subparticle
   {
   public:


      ::function < void() > m_procedure;
      ::pointer < ::task > * m_pptask;
      ::pointer < ::object > m_pobject;


      deferred_branch_body(const ::function < void() > & procedure, ::pointer < ::task > * pptask, ::object * pobject) :
         m_procedure(procedure),
         m_pptask(pptask),
         m_pobject(pobject)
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

         }

         m_pobject->lock_object();

         if (m_pptask->m_p == ::current_task())
         {

            m_pptask->release();

         }

         m_pobject->unlock_object();

      }


   };


   ::task_start_attributes default_task_attributes()
   {

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      return attributes;

   }


   ::atom callable_type_atom(const ::function < void() > & procedure)
   {

      return ::atom(::demangled_type_name(typeid(*procedure.m_pbase.m_p)));

   }


   ::pointer < ::task > new_branch_task(::object * pobject, const ::function < void() > & procedure)
   {

      if (!procedure.is_set())
      {

         throw ::exception(::error_bad_argument, "branch: no procedure");

      }

      auto ptask = ::pointer < ::task >::initialize_new(pobject, new ::task);

      if (!ptask)
      {

         throw ::exception(::error_failed, "branch: no task");

      }

      ptask->m_procedure = procedure;

      ptask->m_id = callable_type_atom(procedure);

      return ptask;

   }


   ::procedure_array & object_procedure_entry(::object * pobject, const ::atom & atom)
   {

      if (!pobject->m_pproceduretable)
      {

         pobject->m_pproceduretable = new ::procedure_table;

      }

      return pobject->m_pproceduretable->m_mapProcedures[atom];

   }


} // namespace


void object::add_procedure(const ::atom & atom, const ::function < void() > & procedure)
{

   object_procedure_entry(this, atom).add(procedure);

}


void object::add_procedures_from(const ::atom & atom, ::object * pobject)
{

   if (::is_null(pobject))
   {

      return;

   }

   auto procedurea = pobject->procedures(atom);

   auto & procedureaThis = object_procedure_entry(this, atom);

   for (auto & procedure : procedurea)
   {

      procedureaThis.add(procedure);

   }

}


::procedure_array object::procedures(const ::atom & atom)
{

   return object_procedure_entry(this, atom);

}


void object::call_procedure(const ::function < void() > & procedure)
{

   procedure();

}


void object::call_procedures(const ::atom & atom)
{

   auto procedurea = procedures(atom);

   for (auto & procedure : procedurea)
   {

      try
      {

         procedure();

      }
      catch (...)
      {

      }

   }

}


void object::post_procedures(const ::atom & atom)
{

   auto procedurea = procedures(atom);

   for (auto & procedure : procedurea)
   {

      ::procedure_call call(this, ::e_call_kind_post, procedure);

   }

}


void object::send_procedures(const ::atom & atom)
{

   auto procedurea = procedures(atom);

   for (auto & procedure : procedurea)
   {

      ::procedure_call call(this, ::e_call_kind_send, procedure);

   }

}


::e_status object::interruptible_sleep(const ::veru::time & time)
{

   auto ptask = ::current_task();

   if (ptask)
   {

      ::pointer < ::happening > phappening;

      {

         ::critical_section_lock lock(wake_section(ptask));

         if (!ptask->m_phappeningWake)
         {

            auto phappeningNew = ::pointer < ::manual_reset_happening >::initialize_new(ptask, new ::manual_reset_happening);

            phappeningNew->reset_happening();

            ptask->m_phappeningWake = phappeningNew;

         }

         phappening = ptask->m_phappeningWake;

      }

      throw_if_system_finishing();

      return phappening->timed_wait(time);

   }

   auto timeStart = ::veru::time::now();

   while (true)
   {

      auto timeLeft = time - (::veru::time::now() - timeStart);

      if (timeLeft <= ::veru::time{})
      {

         return ::success;

      }

      throw_if_system_finishing();

      sleep_step(timeLeft < SLEEP_STEP_LIMIT ? timeLeft : SLEEP_STEP_LIMIT);

   }

}


void object::sleep_step(const ::veru::time & time)
{

   ::sleep(time);

}


bool object::is_finishing()
{

   auto ptask = ::current_task();

   if (!ptask)
   {

      return true;

   }

   return ptask->is_finishing();

}


::e_status object::branch_send(const ::function < void() > & procedure, ::manual_reset_happening * phappening)
{

   ::function < void() > procedureHolding(::pointer < ::subparticle >::adopt(new holding_body(procedure)));

   auto timeTimeout = procedureHolding.m_pbase->timeout();

   ::pointer < ::task > ptask;

   branch(ptask, procedureHolding, true, 1, default_task_attributes());

   return phappening->timed_wait(timeTimeout);

}


::text_holder & object::text_of(::text_holder & textholder, const ::atom & atom)
{

   textholder.attach(::is_set(m_pcontext) ? m_pcontext->text_of(atom) : nullptr);

   return textholder;

}


void object::information_text(const ::string & str)
{

   auto statement = trace_information();

   statement << str;

}


::pointer < ::extended_topic > object::create_extended_topic(const ::atom & atom)
{

   return ::pointer < ::extended_topic >::initialize_new(this, new ::extended_topic(atom));

}


::pointer < ::parallelization::queue > & object::get_queue(::pointer < ::parallelization::queue > & pqueue, const ::atom & atom)
{

   lock_object();

   try
   {

      if (!m_pqueuemap)
      {

         m_pqueuemap = ::pointer < ::object_queue_map >::initialize_new(this, new ::object_queue_map);

         if (!m_pqueuemap)
         {

            throw ::no_memory();

         }

      }

      auto & pqueueEntry = (*m_pqueuemap)[atom];

      if (!pqueueEntry)
      {

         pqueueEntry = ::pointer < ::parallelization::queue >::adopt(new ::parallelization::queue(this));

         if (!pqueueEntry)
         {

            throw ::no_memory();

         }

      }

      pqueue = pqueueEntry;

   }
   catch (...)
   {

      unlock_object();

      throw;

   }

   unlock_object();

   return pqueue;

}


::pointer < ::task > & object::branch(::pointer < ::task > & ptask, const ::function < void() > & procedure, bool bFlag, int iStartMode, const ::task_start_attributes & attributes)
{

   ptask = new_branch_task(this, procedure);

   ptask->create_thread(iStartMode != 0, attributes);

   return ptask;

}


::pointer < ::task > & object::branch_synchronously(::pointer < ::task > & ptask, const ::function < void() > & procedure, bool bFlag, int iStartMode)
{

   ptask = new_branch_task(this, procedure);

   ptask->create_thread_synchronously({});

   return ptask;

}


::pointer < ::task > & object::run_or_branch(::pointer < ::task > & ptask, bool bRunHere, const ::function < void() > & procedure)
{

   if (bRunHere)
   {

      procedure();

      return ptask;

   }

   return branch(ptask, procedure, true, 1, default_task_attributes());

}


::pointer < ::task > & object::branch(const ::function < void() > & procedure, ::pointer < ::task > & ptask)
{

   return branch(ptask, procedure, true, 1, default_task_attributes());

}


void object::_defer_branch(::pointer < ::task > & ptask, const ::function < void() > & procedure)
{

   ::pointer < ::task > ptaskNew;

   {

      lock_object();

      try
      {

         if (ptask)
         {

            unlock_object();

            return;

         }

         ::factory::__øconstruct(this, factory_map(), ptaskNew);

         ptaskNew->m_procedure = ::function < void() >(::pointer < ::subparticle >::adopt(new deferred_branch_body(procedure, &ptask, this)));

         ptask = ptaskNew;

      }
      catch (...)
      {

         unlock_object();

         throw;

      }

      unlock_object();

   }

   try
   {

      ptaskNew->create_thread(true, default_task_attributes());

   }
   catch (...)
   {

      lock_object();

      if (ptask.m_p == ptaskNew.m_p)
      {

         ptask.release();

      }

      unlock_object();

      throw;

   }

}
