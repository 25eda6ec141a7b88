#include "veru/matter/matter.h"

#include "veru/atom/type_name.h"
#include "veru/exception/exception.h"
#include "veru/function/function.h"
#include "veru/matter/signalization.h"
#include "veru/matter/synchronizer.h"
#include "veru/payload/payload.h"
#include "veru/payload/thread_last_status.h"
#include "veru/status/status_text.h"
#include "veru/task/current_task.h"
#include "veru/trace/trace_statement.h"

#include <typeinfo>


namespace
{


   constexpr long long send_procedure_timeout_seconds = 378;
   constexpr long long getter_default_timeout_seconds = 15;
   constexpr long long status_unknown_throw = -2147481648LL;


   // The procedure __send_procedure posts: runs the caller's procedure and reports how it ended.
   class send_procedure_call :
      public ::particle
   {
   public:


      ::function < void() > m_procedure;
      ::pointer < ::parallelization::signalization > m_psignalization;


      send_procedure_call(const ::function < void() > & procedure, ::parallelization::signalization * psignalization) :
         m_procedure(procedure),
         m_psignalization(psignalization)
      {

      }


      void call(long long, long long, long long) override
      {

         m_psignalization->m_estatus = run_procedure();

         m_psignalization->m_happening.set_happening();

         m_psignalization->m_presult.release();

      }


      ::e_status run_procedure()
      {

         try
         {

            m_procedure();

            return ::success;

         }
         catch (const ::exception & exception)
         {

            // A default-constructed exception carries 0, which would read as success.
            return exception.failure_status();

         }
         catch (...)
         {

            return ::e_status(status_unknown_throw);

         }

      }


   };


   // The procedure __get_posted_payload_synchronously posts: computes the value and stores
   // it only when the caller is still waiting.
   class get_payload_call :
      public ::particle
   {
   public:


      ::matter_getter m_getter;
      ::payload * m_ppayloadResult;
      ::pointer < ::parallelization::synchronizer > m_psynchronizer;


      get_payload_call(const ::matter_getter & getter, ::payload * ppayloadResult, ::parallelization::synchronizer * psynchronizer) :
         m_getter(getter),
         m_ppayloadResult(ppayloadResult),
         m_psynchronizer(psynchronizer)
      {

      }


      void call(long long, long long, long long) override
      {

         ::payload payload;

         bool bValue = get_value(payload);

         auto psynchronizer = m_psynchronizer;

         m_psynchronizer.release();

         psynchronizer->lock_synchronizer();

         psynchronizer->m_happeningFinished.set_happening();

         psynchronizer->m_happeningCallerDone._wait();

         if (bValue && !psynchronizer->has_flag(e_flag_timed_out))
         {

            *m_ppayloadResult = payload;

            psynchronizer->set_flag(e_flag_success);

            psynchronizer->clear_flag(e_flag_timed_out | e_flag_failure);

         }

         psynchronizer->m_happening.set_happening();

         psynchronizer->unlock_synchronizer();

      }


      // A getter that throws gives no value, but the caller is still answered at once.
      bool get_value(::payload & payload)
      {

         try
         {

            payload = m_getter();

            return true;

         }
         catch (...)
         {

            return false;

         }

      }


   };


} // namespace


matter::matter() = default;


matter::~matter()
{

   m_id.clear();

}


void matter::on_matter_hook()
{

}


void matter::on_element_hook(long long, long long, long long)
{

}


bool matter::is_not_running()
{

   return true;

}


void * matter::context_word()
{

   return m_pcontext;

}


bool matter::matter_query_false()
{

   return false;

}


::channel * matter::as_channel()
{

   return nullptr;

}


bool matter::matter_query_true()
{

   return true;

}


::task * matter::get_task()
{

   return ::current_task();

}


const char * matter::task_name_c_str()
{

   return nullptr;

}


void matter::destroy_if_finishing(::particle *)
{

}


void matter::finalize_if_flagged()
{

}


void matter::on_set_finish()
{

}


bool matter::__get_posted_payload_synchronously(const ::matter_poster & poster, const ::matter_getter & getter, ::payload & payload)
{

   auto psynchronizer = ::pointer < ::parallelization::synchronizer >::adopt(new ::parallelization::synchronizer());

   psynchronizer->clear_flag(e_flag_success);

   psynchronizer->set_flag(e_flag_failure);

   auto pcall = ::pointer < ::subparticle >::adopt(new get_payload_call(getter, &payload, psynchronizer.m_p));

   poster(::function < void() >(pcall));

   auto pcallable = getter.get_callable();

   ::veru::time timeout = ::is_set(pcallable) ? pcallable->timeout() : ::veru::time(getter_default_timeout_seconds, 0);

   if (!psynchronizer->m_happeningFinished._timed_wait(timeout))
   {

      psynchronizer->set_flag(e_flag_timed_out);

      psynchronizer->m_happeningCallerDone.set_happening();

      return false;

   }

   psynchronizer->m_happeningCallerDone.set_happening();

   psynchronizer->m_happening._wait();

   return psynchronizer->has_flag(e_flag_success);

}


::e_status matter::__send_procedure(const ::matter_poster & poster, const ::function < void() > & procedure)
{

   auto psignalization = ::pointer < ::parallelization::signalization >::adopt(new ::parallelization::signalization());

   auto pcall = ::pointer < ::particle >::adopt(new send_procedure_call(procedure, psignalization.m_p));

   psignalization->m_presult = pcall;

   poster(::function < void() >(::pointer < ::subparticle >(pcall.m_p)));

   if (!psignalization->m_happening._timed_wait(::veru::time(send_procedure_timeout_seconds, 0)))
   {

      throw ::exception(::error_wait_timeout);

   }

   return psignalization->m_estatus;

}


void matter::set_finishing()
{

   set_flag(e_flag_finishing);

}


void matter::trace_status_message()
{

   ::e_status estatus = ::thread_last_status();

   if (estatus.failed())
   {

      return;

   }

   auto statement = trace_warning();

   statement << "Status Message :\n" << ::e_status_text(estatus) << "\n";

}


void matter::on_matter_hook_2()
{

}


bool matter::lookup_named_text(long long, const char *, long long)
{

   return false;

}


bool matter::lookup_named_item(long long *, const ::string &, long long, long long)
{

   return false;

}


::string matter::class_short_name()
{

   return ::short_class_name(::demangled_type_name(typeid(*this)));

}


void matter::set_flag_0x1000()
{

   set_flag(e_flag_finishing);

   try
   {

      on_set_finish();

   }
   catch (...)
   {

   }

}


bool matter::find_named_text(long long iA, const char * pszName, long long iC)
{

   return lookup_named_text(iA, pszName, iC);

}


bool matter::find_named_item(long long * piResult, const char * pszName, long long iC, long long iD)
{

   return lookup_named_item(piResult, ::string(pszName), iC, iD);

}


::string short_class_name(const ::scoped_string & scopedstrClassName)
{

   ::string strName(scopedstrClassName);

   for (long long i = strName.length() - 2; i >= 0; i--)
   {

      if (strName[i] == ':')
      {

         return ::string(strName.c_str() + i + 1);

      }

   }

   return strName;

}
