#include "veru/task/message_queue.h"
#include "veru/task/thread_map.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"


namespace
{


   constexpr ::collection::count QUEUE_TRACE_LIMIT = 100;


} // namespace


message_queue::message_queue() :
   m_phappening(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening))
{

   ::new_critical_section(&m_pcriticalsectionQueue);

}


message_queue::~message_queue()
{

   ::delete_critical_section(m_pcriticalsectionQueue);

}


void message_queue::post_message(unsigned int uMessage, unsigned long long wparam, const long long & lparam)
{

   ::MESSAGE message;

   message.m_emessage = uMessage;

   message.m_wparam = wparam;

   message.m_lparam = lparam;

   message.m_iPointX = MESSAGE_NO_POINT;

   message.m_iPointY = MESSAGE_NO_POINT;

   ::critical_section_lock lock(&m_pcriticalsectionQueue);

   if (m_bQuit)
   {

      return;

   }

   if (uMessage == e_message_quit_id)
   {

      trace_information_format("message_queue::post_message e_message_quit\n");

   }

   m_messagea.add(message);

   if (m_messagea.get_count() > QUEUE_TRACE_LIMIT)
   {

      trace_information_format("Why m_messagea.size() > 100, let's figure out...");

   }

   m_phappening->set_happening();

}


void message_queue::kick_idle()
{

   post_message(e_message_kick_idle_id, 0, 0);

}


bool message_queue::take_head(::MESSAGE & message, ::e_status & estatus)
{

   if (m_messagea.is_empty())
   {

      return false;

   }

   if (m_messagea.first().m_emessage == e_message_quit_id)
   {

      m_bQuit = true;

      m_messagea.clear();

      estatus = ::success_quit;

      return true;

   }

   message = m_messagea.first();

   m_messagea.erase(0);

   estatus = ::success;

   return true;

}


::e_status message_queue::get_message(::MESSAGE & message, const ::veru::time & timeTimeout)
{

   {

      ::critical_section_lock lock(&m_pcriticalsectionQueue);

      if (m_bInUse)
      {

         return ::error_busy;

      }

      m_bInUse = true;

   }

   while (true)
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionQueue);

         ::e_status estatus = ::success;

         if (take_head(message, estatus))
         {

            m_bInUse = false;

            return estatus;

         }

         // Reset under the lock that posts set it under: no post is lost before the wait.
         m_phappening->reset_happening();

      }

      if (!m_phappening->_timed_wait(timeTimeout))
      {

         ::critical_section_lock lock(&m_pcriticalsectionQueue);

         m_bInUse = false;

         return ::error_wait_timeout;

      }

   }

}


bool message_queue::peek_message(::MESSAGE & message, bool bRemove)
{

   ::critical_section_lock lock(&m_pcriticalsectionQueue);

   if (m_bInUse)
   {

      throw ::exception(::error_busy, "message_queue::peek_message: another reader is inside the queue");

   }

   if (m_messagea.is_empty())
   {

      if (m_phappening->_timed_wait({ 0, 0 }))
      {

         m_phappening->reset_happening();

      }

      return false;

   }

   message = m_messagea.first();

   if (bRemove)
   {

      m_messagea.erase(0);

   }

   return true;

}


task_message_queue::~task_message_queue() = default;


::message_queue * task_message_queue::get_message_queue(long long iThreadKey)
{

   if (iThreadKey == 0)
   {

      throw ::exception(::error_bad_argument, "get_message_queue: thread key 0");

   }

   auto pcriticalsection = ::thread_map::critical_section();

   ::critical_section_lock lock(&pcriticalsection);

   auto & record = ::thread_map::find_or_insert(iThreadKey);

   if (!record.m_pmessagequeue)
   {

      record.m_pmessagequeue = ::pointer < ::message_queue >::initialize_new(this, new ::message_queue);

      record.m_pmessagequeue->m_iThreadKey = record.m_iThreadSerial;

   }

   return record.m_pmessagequeue.m_p;

}


::task_message_queue * process_task_message_queue()
{

   static ::task_message_queue * s_ptaskmessagequeue = new ::task_message_queue;

   return s_ptaskmessagequeue;

}
