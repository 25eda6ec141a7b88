#include "veru/task/thread_map.h"
#include "veru/task/message_queue.h"
#include "veru/task/task.h"
#include "veru/collection/array.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"


namespace thread_map
{


   namespace
   {


      // The records that outlive their use (a queue asked for by key keeps its record for the
      // life of the process). Never destroyed: threads still ending while the process exits
      // look their records up.
      ::array_non_particle < ::thread_map_record * > & records()
      {

         static auto * s_precorda = new ::array_non_particle < ::thread_map_record * >();

         return *s_precorda;

      }


      ::collection::index find_index(long long iThreadSerial)
      {

         auto & recorda = records();

         for (::collection::index i = 0; i < recorda.get_count(); i++)
         {

            if (recorda[i]->m_iThreadSerial == iThreadSerial)
            {

               return i;

            }

         }

         return -1;

      }


   } // namespace


   ::critical_section * critical_section()
   {

      static ::critical_section * s_pcriticalsection = []()
      {

         ::critical_section * p = nullptr;

         ::new_critical_section(&p);

         return p;

      }();

      return s_pcriticalsection;

   }


   ::thread_map_record & find_or_insert(long long iThreadSerial)
   {

      auto precord = find(iThreadSerial);

      if (precord)
      {

         return *precord;

      }

      precord = new ::thread_map_record;

      precord->m_iThreadSerial = iThreadSerial;

      records().add(precord);

      return *precord;

   }


   ::thread_map_record * find(long long iThreadSerial)
   {

      auto i = find_index(iThreadSerial);

      return i < 0 ? nullptr : records()[i];

   }


   ::thread_map_record * find_thread(unsigned long long uThreadId)
   {

      if (uThreadId == 0)
      {

         return nullptr;

      }

      for (auto precord : records())
      {

         if (precord->m_ptask && precord->m_uThreadId == uThreadId)
         {

            return precord;

         }

      }

      return nullptr;

   }


   void unregister_thread(::task * ptask)
   {

      ::thread_map_record * precord = nullptr;

      {

         auto pcriticalsection = critical_section();

         ::critical_section_lock lock(&pcriticalsection);

         auto i = find_index(ptask->m_iThreadSerial);

         if (i < 0 || records()[i]->m_ptask.m_p != ptask)
         {

            throw ::exception(::error_wrong_state, "unregister_thread: the thread map holds no record of this task");

         }

         precord = records()[i];

         records().erase(i);

      }

      // Released outside the lock: the last reference may end a message queue or the task.
      delete precord;

   }


   bool has_thread_task(long long iThreadSerial)
   {

      auto pcriticalsection = critical_section();

      ::critical_section_lock lock(&pcriticalsection);

      return find_or_insert(iThreadSerial).m_ptask.is_set();

   }


} // namespace thread_map
