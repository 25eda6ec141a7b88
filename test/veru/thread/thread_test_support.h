#pragma once


#include "../task/task_test_support.h"

#include "veru/exception/exception.h"
#include "veru/platform/application.h"
#include "veru/platform/logger.h"
#include "veru/trace/trace_statement.h"
#include "veru/string/string.h"
#include "veru/synchronization/happening.h"
#include "veru/thread/thread.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>


namespace thread_test
{


   constexpr unsigned int e_message_record = 0x0401;
   constexpr unsigned int e_message_throw = 0x0402;
   constexpr unsigned int e_message_other = 0x0403;
   constexpr unsigned int e_message_repost = 0x0404;


   // Keeps every statement's text.
   class recording_logger :
      public ::logger
   {
   public:


      std::mutex m_mutex;
      std::vector < std::string > m_stra;


      void print(::trace_statement & statement, bool) override
      {

         std::lock_guard lock(m_mutex);

         m_stra.push_back(statement.as_string().c_str());

      }


      int count(const std::string & strText)
      {

         std::lock_guard lock(m_mutex);

         int iCount = 0;

         for (auto & str : m_stra)
         {

            iCount += str == strText ? 1 : 0;

         }

         return iCount;

      }


      int count_containing(const std::string & strText)
      {

         std::lock_guard lock(m_mutex);

         int iCount = 0;

         for (auto & str : m_stra)
         {

            iCount += str.find(strText) != std::string::npos ? 1 : 0;

         }

         return iCount;

      }


   };


   // Records every routed message (id, wparam); e_message_throw raises in its handler;
   // e_message_repost posts itself again with wparam one less, down to 0 or until stopped.
   class recording_thread :
      public ::thread
   {
   public:


      std::mutex m_mutex;
      std::vector < std::pair < unsigned int, unsigned long long > > m_recorda;
      std::atomic < int > m_iBoxCount{ 0 };
      std::atomic < ::request * > m_prequestHandled{ nullptr };
      std::atomic < bool > m_bStopReposting{ false };


      recording_thread()
      {

         m_id = ::atom("recording_thread");

         // The native queue twin cannot wake the loop wait.
         m_timeLoopWait = { 0, 5'000'000 };

      }


      void on_thread_message(::message::message * pmessage) override
      {

         {

            std::lock_guard lock(m_mutex);

            m_recorda.emplace_back(pmessage->m_emessage, pmessage->m_wparam);

         }

         if (pmessage->m_emessage == e_message_throw)
         {

            throw ::exception(::error_failed, "handler failure");

         }

         if (pmessage->m_emessage == e_message_repost && pmessage->m_wparam > 0 && !m_bStopReposting)
         {

            post_message(e_message_repost, pmessage->m_wparam - 1, 0);

         }

      }


      void on_request(::request * prequest) override
      {

         m_prequestHandled = prequest;

      }


      void show_exception_message_box(const ::exception &, const ::scoped_string &) override
      {

         m_iBoxCount++;

      }


      std::vector < std::pair < unsigned int, unsigned long long > > records()
      {

         std::lock_guard lock(m_mutex);

         return m_recorda;

      }


      size_t record_count()
      {

         std::lock_guard lock(m_mutex);

         return m_recorda.size();

      }


   };


   // An application that is also a thread, as the upper layers' applications are.
   class threaded_application :
      public ::platform::application,
      public recording_thread
   {
   };


   // Runs the callable on the thread and waits until it ran.
   template < typename CALLABLE >
   void run_on(::task * ptask, CALLABLE callable)
   {

      std::atomic < bool > bRan{ false };

      ptask->post_procedure(task_test::make_procedure([&bRan, &callable]() { callable(); bRan = true; }));

      while (!bRan)
      {

         ::sleep({ 0, 1'000'000 });

      }

   }


   // Keeps the thread inside a procedure, so that it pumps nothing, until the happening is set.
   inline void occupy(::task * ptask, ::manual_reset_happening & happeningRelease)
   {

      std::atomic < bool > bBlocking{ false };

      ptask->post_procedure(task_test::make_procedure([&bBlocking, &happeningRelease]() { bBlocking = true; happeningRelease._timed_wait({ 60, 0 }); }));

      while (!bBlocking)
      {

         ::sleep({ 0, 1'000'000 });

      }

   }


   // Polls (never a timed assertion) until the thread recorded iCount messages.
   inline bool wait_records(recording_thread * pthread, size_t iCount)
   {

      for (int i = 0; i < 1000; i++)
      {

         if (pthread->record_count() >= iCount)
         {

            return true;

         }

         ::sleep({ 0, 5'000'000 });

      }

      return false;

   }


   inline ::pointer < recording_thread > start_recording_thread()
   {

      auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

      pthread->create_thread(false, {});

      run_on(pthread.m_p, []() {});

      return pthread;

   }


   inline void finish(::task * ptask)
   {

      ptask->request_finish();

      task_test::wait_thread_end(ptask);

   }


} // namespace thread_test
