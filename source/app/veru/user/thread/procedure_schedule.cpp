#include "veru/user/thread/procedure_schedule.h"

#include "veru/function/callable_procedure.h"
#include "veru/task/task.h"
#include "veru/user/interaction/interaction.h"

#include <chrono>
#include <condition_variable>


namespace user
{


   class procedure_schedule::entry
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      bool m_bCancelled = false;


      void cancel()
      {

         {

            std::lock_guard lock(m_mutex);

            m_bCancelled = true;

         }

         m_condition.notify_all();

      }


      bool is_cancelled()
      {

         std::lock_guard lock(m_mutex);

         return m_bCancelled;

      }


      // False when cancelled while waiting.
      bool wait(const ::veru::time & time)
      {

         std::unique_lock lock(m_mutex);

         const auto duration = std::chrono::seconds(time.m_iSecond) + std::chrono::nanoseconds(time.m_iNanosecond);

         return !m_condition.wait_for(lock, duration, [this]() { return m_bCancelled; });

      }


   };


   procedure_schedule::procedure_schedule() = default;


   procedure_schedule::~procedure_schedule()
   {

      cancel_all();

   }


   void procedure_schedule::schedule(::user::interaction * pinteraction, const ::string & strKey, const ::veru::time & timeDelay, const ::function < void() > & procedure, bool bRepeat)
   {

      auto pentry = std::make_shared < entry >();

      {

         std::lock_guard lock(m_mutex);

         auto & pentrySlot = m_mapEntry[strKey.c_str()];

         if (pentrySlot)
         {

            pentrySlot->cancel();

         }

         pentrySlot = pentry;

      }

      ::pointer < ::user::interaction > pinteractionHold(pinteraction);

      ::pointer < ::task > ptask;

      pinteraction->branch(::procedure_of([pinteractionHold, pentry, timeDelay, procedure, bRepeat]()
      {

         while (pentry->wait(timeDelay))
         {

            ::user::interaction_lock lock(pinteractionHold.get());

            if (pentry->is_cancelled())
            {

               return;

            }

            procedure();

            if (!bRepeat)
            {

               return;

            }

         }

      }), ptask);

   }


   void procedure_schedule::cancel(const ::string & strKey)
   {

      std::lock_guard lock(m_mutex);

      auto iterator = m_mapEntry.find(strKey.c_str());

      if (iterator == m_mapEntry.end())
      {

         return;

      }

      iterator->second->cancel();

      m_mapEntry.erase(iterator);

   }


   void procedure_schedule::cancel_all()
   {

      std::lock_guard lock(m_mutex);

      for (auto & pair : m_mapEntry)
      {

         pair.second->cancel();

      }

      m_mapEntry.clear();

   }


   bool procedure_schedule::is_scheduled(const ::string & strKey)
   {

      std::lock_guard lock(m_mutex);

      return m_mapEntry.find(strKey.c_str()) != m_mapEntry.end();

   }


} // namespace user
