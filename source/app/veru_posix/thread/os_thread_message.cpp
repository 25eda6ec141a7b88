#include "veru/thread/os_thread_message.h"
#include "veru/task/message.h"
#include "veru/task/os_thread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>


// An in-process stand-in for the thread message queue of Windows.
namespace
{


   struct thread_queue
   {

      std::deque < ::MESSAGE > m_messagea;

   };


   // The three are never destroyed: a thread may still end, and drop its queue, while the
   // process runs its exit.
   std::mutex & queue_mutex()
   {

      static auto * s_pmutex = new std::mutex();

      return *s_pmutex;

   }


   std::condition_variable & queue_condition()
   {

      static auto * s_pcondition = new std::condition_variable();

      return *s_pcondition;

   }


   std::map < unsigned long long, thread_queue > & queue_map()
   {

      static auto * s_pmap = new std::map < unsigned long long, thread_queue >();

      return *s_pmap;

   }


   thread_queue * find_queue(unsigned long long uThreadId)
   {

      auto it = queue_map().find(uThreadId);

      return it == queue_map().end() ? nullptr : &it->second;

   }


} // namespace


namespace os_thread_message
{


   void create_queue()
   {

      std::lock_guard lock(queue_mutex());

      queue_map()[::os_thread::current_id()];

   }


   void destroy_queue()
   {

      std::lock_guard lock(queue_mutex());

      queue_map().erase(::os_thread::current_id());

   }


   bool post(unsigned long long uThreadId, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      {

         std::lock_guard lock(queue_mutex());

         auto pqueue = find_queue(uThreadId);

         if (!pqueue)
         {

            return false;

         }

         ::MESSAGE message;

         message.m_emessage = uMessage;
         message.m_wparam = wparam;
         message.m_lparam = lparam;

         pqueue->m_messagea.push_back(message);

      }

      queue_condition().notify_all();

      return true;

   }


   bool peek(::MESSAGE & message, bool bRemove)
   {

      std::lock_guard lock(queue_mutex());

      auto pqueue = find_queue(::os_thread::current_id());

      if (!pqueue || pqueue->m_messagea.empty())
      {

         return false;

      }

      message = pqueue->m_messagea.front();

      if (bRemove)
      {

         pqueue->m_messagea.pop_front();

      }

      return true;

   }


   bool peek_id(::MESSAGE & message, unsigned int uMessage)
   {

      std::lock_guard lock(queue_mutex());

      auto pqueue = find_queue(::os_thread::current_id());

      if (!pqueue)
      {

         return false;

      }

      for (auto it = pqueue->m_messagea.begin(); it != pqueue->m_messagea.end(); ++it)
      {

         if (it->m_emessage == uMessage)
         {

            message = *it;

            pqueue->m_messagea.erase(it);

            return true;

         }

      }

      return false;

   }


   int get(::MESSAGE & message)
   {

      std::unique_lock lock(queue_mutex());

      auto & queue = queue_map()[::os_thread::current_id()];

      queue_condition().wait(lock, [&queue]() { return !queue.m_messagea.empty(); });

      message = queue.m_messagea.front();

      queue.m_messagea.pop_front();

      return message.m_emessage == ::e_message_quit_id ? 0 : 1;

   }


   bool wait_input(unsigned int uMilliseconds)
   {

      std::unique_lock lock(queue_mutex());

      auto & queue = queue_map()[::os_thread::current_id()];

      return queue_condition().wait_for(lock, std::chrono::milliseconds(uMilliseconds), [&queue]() { return !queue.m_messagea.empty(); });

   }


   void translate_and_dispatch(const ::MESSAGE &)
   {

   }


   void post_quit(int)
   {

      post(::os_thread::current_id(), ::e_message_quit_id, 0, 0);

   }


   unsigned int last_error()
   {

      return 0;

   }


} // namespace os_thread_message
