#include "apex/interprocess/call.h"
#include "apex/interprocess/communication.h"
#include "apex/interprocess/task.h"

#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"
#include "veru/task/time.h"

#include <algorithm>
#include <chrono>


namespace
{


   // A thousand days at most either way: a time at the ends of its numbers neither wraps nor
   // overflows the clock.
   std::chrono::nanoseconds bounded_wait(const ::veru::time & time)
   {

      constexpr long long iLimit = 86'400'000LL;

      auto iSecond = std::clamp(time.m_iSecond, -iLimit, iLimit) + std::clamp(time.m_iNanosecond / 1'000'000'000LL, -iLimit, iLimit);

      return std::chrono::seconds(std::clamp(iSecond, -iLimit, iLimit)) + std::chrono::nanoseconds(time.m_iNanosecond % 1'000'000'000LL);

   }


} // namespace


namespace interprocess
{


   call::call(::interprocess::communication * pcommunication, const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember) :
      m_pcommunication(pcommunication),
      m_strApp(scopedstrApp),
      m_strObject(scopedstrObject),
      m_strMember(scopedstrMember)
   {

   }


   call::~call()
   {

      if (m_pcommunication)
      {

         m_pcommunication->forget_tasks(this);

      }

   }


   std::vector < long long > call::get_target_pids()
   {

      auto iaPid = m_pcommunication->get_pids(m_strApp);

      if (iaPid.empty() && m_bAutoStart)
      {

         m_pcommunication->ensure_started(m_strApp);

         iaPid = m_pcommunication->get_pids(m_strApp);

      }

      std::erase_if(iaPid, [this](long long iPid)
      {

         return std::find(m_atomaExclude.begin(), m_atomaExclude.end(), iPid) != m_atomaExclude.end();

      });

      return iaPid;

   }


   void call::send_all()
   {

      for (auto iPid : get_target_pids())
      {

         send(iPid);

      }

   }


   void call::send(long long iProcessIdentifier)
   {

      auto & ptask = m_mapTask[iProcessIdentifier];

      if (!ptask)
      {

         ptask = m_pcommunication->create_task(this, iProcessIdentifier);

      }

      auto ptaskSend = ptask;

      ptaskSend->send_call(m_strObject, m_strMember, *this);

   }


   bool call::wait_replies_for(const ::veru::time & time)
   {

      auto tpEnd = std::chrono::steady_clock::now() + bounded_wait(time);

      for (auto & [iPid, ptask] : m_mapTask)
      {

         auto iLeft = std::chrono::duration_cast < std::chrono::nanoseconds >(tpEnd - std::chrono::steady_clock::now()).count();

         if (iLeft < 0)
         {

            iLeft = 0;

         }

         if (!ptask->m_pevReply->_timed_wait(::veru::time(iLeft / 1'000'000'000LL, iLeft % 1'000'000'000LL)))
         {

            return false;

         }

      }

      return true;

   }


   ::e_status call::wait_replies()
   {

      if (m_mapTask.empty())
      {

         return ::success;

      }

      if (std::this_thread::get_id() == m_pcommunication->m_threadidTarget)
      {

         // Replies come in through this very thread's messages: waiting here would never end.
         return ::error_wrong_state;

      }

      for (auto & [iPid, ptask] : m_mapTask)
      {

         try
         {

            ptask->m_pevReply->_wait();

         }
         catch (const ::exception &)
         {

            return ::error_wait_timeout;

         }

      }

      return ::success;

   }


} // namespace interprocess
