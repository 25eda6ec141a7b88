#include "veru/object/subparticle.h"

#include "veru/atom/atom.h"
#include "veru/exception/exit_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/object/particle.h"
#include "veru/object/synchronous_lock.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_system.h"

#include <cstring>
#include <typeinfo>


int g_iProtectedRunCount = 0;


namespace
{


   constexpr ::veru::time WAIT_SLICE{ 0, 100'000'000 };
   constexpr ::veru::time SHORT_WAIT_LIMIT{ 0, 200'000'000 };


   // An exception from destroy passes on.
   long long drop_reference(::subparticle * psubparticle)
   {

      auto iPrevious = __atomic_fetch_sub(&psubparticle->m_countReference, 1, __ATOMIC_ACQ_REL);

      if (iPrevious == 1)
      {

         psubparticle->destroy();

      }

      return iPrevious - 1;

   }


   // The wait status of one lock_for attempt.
   ::e_status lock_status(bool bLocked)
   {

      return bLocked ? ::success : WAIT_TIMEOUT_STATUS;

   }


} // namespace


void subparticle_add_reference(::subparticle * psubparticle)
{

   psubparticle->increment_reference_count();

}


long long subparticle_drop_reference(::subparticle * psubparticle) noexcept
{

   try
   {

      return drop_reference(psubparticle);

   }
   catch (...)
   {

      // Only a destroy at the last reference throws: the count did reach 0.
      return 0;

   }

}


void subparticle_initialize(::subparticle * psubparticle, ::particle * pparticleOwner)
{

   psubparticle->initialize(pparticleOwner);

}


long long release(::subparticle *& psubparticle) noexcept
{

   if (::is_null(psubparticle))
   {

      return -1;

   }

   auto p = psubparticle;

   psubparticle = nullptr;

   try
   {

      return drop_reference(p);

   }
   catch (...)
   {

      // A failed destroy is not a count: the caller learns of it from -1 and the trace.
      ::particle::global_trace_information_format("exception release pparticle->release() \n");

      return -1;

   }

}


subparticle::subparticle(const subparticle & subparticle) :
   ::quantum(subparticle),
   m_countReference(subparticle.m_countReference),
   m_pnotify(subparticle.m_pnotify)
{

}


subparticle::~subparticle() = default;


long long subparticle::increment_reference_count()
{

   return __atomic_add_fetch(&m_countReference, 1, __ATOMIC_RELAXED);

}


long long subparticle::release()
{

   auto iPrevious = __atomic_fetch_sub(&m_countReference, 1, __ATOMIC_ACQ_REL);

   if (iPrevious == 1)
   {

      destroy();

   }

   return iPrevious - 1;

}


void subparticle::initialize(::particle * pparticleOwner)
{

}


void subparticle::notify_completion(long long iA, long long iB)
{

   if (m_pnotify.is_set())
   {

      m_pnotify->on_completion(this, iA, iB);

   }

}


bool subparticle::is_flag_49_set()
{

   return has_flag(e_flag_49);

}


bool subparticle::query_false()
{

   return false;

}


void subparticle::protected_run()
{

   g_iProtectedRunCount++;

   try
   {

      run();

   }
   catch (const ::exit_exception &)
   {

      throw;

   }
   catch (...)
   {

   }

   if (has_flag(e_flag_notify_completion))
   {

      notify_completion(0, 0);

   }

}


void subparticle::copy_type_name(char * pszBuffer, long long iBufferSize)
{

   if (!pszBuffer || iBufferSize <= 0)
   {

      return;

   }

   auto str = ::atom(typeid(*this)).as_string();

   auto iLength = str.length();

   auto iCopy = iLength < iBufferSize ? iLength : iBufferSize;

   ::memcpy(pszBuffer, str.c_str(), (size_t) iCopy);

   ::memset(pszBuffer + iCopy, 0, (size_t) (iBufferSize - iCopy));

}


::string subparticle::get_text()
{

   return {};

}


void subparticle::call(long long iA, long long iB, long long iC)
{

   run();

}


bool subparticle::run()
{

   while (step())
   {

   }

   return false;

}


::veru::time subparticle::default_wait_timeout()
{

   return { 5, 0 };

}


bool subparticle::step()
{

   return false;

}


bool subparticle::is_ok()
{

   return true;

}


bool subparticle::is_flag_0_set()
{

   return true;

}


long long subparticle::size_hint()
{

   return 8192;

}


void subparticle::on_hook_a()
{

}


void subparticle::on_hook_b()
{

}


long long subparticle::finalize()
{

   set_flag(e_flag_finalized);

   return (long long) e_flag_finalized;

}


void subparticle::on_hook_c()
{

}


void subparticle::on_hook_d()
{

}


::pointer < ::subparticle > subparticle::clone()
{

   throw ::interface_only();

}


void subparticle::destroy()
{

   delete this;

}


void subparticle::on_hook_e()
{

}


void subparticle::interface_only_b()
{

   throw ::interface_only();

}


void subparticle::interface_only_c()
{

   throw ::interface_only();

}


::veru::time subparticle::timeout()
{

   return { 60, 0 };

}


void subparticle::set_timeout(const ::veru::time & time)
{

   throw ::interface_only();

}


void * subparticle::os_handle()
{

   return nullptr;

}


::e_status & subparticle::wait_for(::e_status & estatus, const ::veru::time & time)
{

   estatus = timed_wait(time);

   return estatus;

}


::e_status & subparticle::wait(::e_status & estatus)
{

   estatus = wait_forever();

   return estatus;

}


::e_status subparticle::timed_wait(const ::veru::time & time)
{

   if (time < SHORT_WAIT_LIMIT)
   {

      return lock_status(lock_for(time));

   }

   if (time.is_infinite())
   {

      return wait_forever();

   }

   auto ptask = ::current_task();

   if (!ptask)
   {

      return lock_status(lock_for(time));

   }

   auto timeStart = ::veru::time::now();

   while (true)
   {

      ptask->handle_pending_work();

      auto timeElapsed = ::veru::time::now() - timeStart;

      if (timeElapsed > time)
      {

         return WAIT_TIMEOUT_STATUS;

      }

      // Capped by what is left, so the wait never overruns its time-out by a slice.
      auto timeLeft = time - timeElapsed;

      auto timeSlice = timeLeft < WAIT_SLICE ? timeLeft : WAIT_SLICE;

      if (lock_for(timeSlice))
      {

         return ::success;

      }

      if (!ptask->should_keep_running())
      {

         return ::error_failed;

      }

   }

}


::e_status subparticle::wait_forever()
{

   auto ptask = ::current_task();

   if (!ptask)
   {

      ::system_trace_debug("particle::wait ptask is NULL, going to do NOT transacted wait");

      lock();

      return ::success;

   }

   while (true)
   {

      ptask->handle_pending_work();

      if (lock_for(WAIT_SLICE))
      {

         return ::success;

      }

      if (!ptask->should_keep_running())
      {

         return ::error_failed;

      }

   }

}


bool subparticle::_lock_for(const ::veru::time & time)
{

   return lock_for(time);

}


bool subparticle::_lock()
{

   return lock();

}


bool subparticle::lock_for(const ::veru::time & time)
{

   return true;

}


bool subparticle::lock()
{

   return lock_for(::veru::time::infinite());

}


bool subparticle::is_locked()
{

   ::synchronous_lock synchronouslock(this);

   if (synchronouslock.wait({ 0, 0 }).failed())
   {

      return true;

   }

   synchronouslock.unlock();

   return false;

}


bool subparticle::unlock(int, int *)
{

   return true;

}


void subparticle::unlock()
{

}


void subparticle::on_hook_g()
{

}


void subparticle::on_hook_h()
{

}


void subparticle::set_flag_0x4000000()
{

   set_flag(e_flag_0x4000000);

}


void subparticle::clear_flag_0x4000000()
{

   clear_flag(e_flag_0x4000000);

}


long long subparticle::get_zero_b()
{

   return 0;

}


void subparticle::on_hook_i()
{

}


void subparticle::on_hook_j()
{

}


bool subparticle::query_false_b()
{

   return false;

}


void subparticle::on_hook_k()
{

}


void subparticle::on_completion(::subparticle * psubparticle, long long iA, long long iB)
{

}
