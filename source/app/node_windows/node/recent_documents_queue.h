#pragma once


#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>


namespace veru_windows
{


   // Hands paths to the shell's list of recent documents on a thread of its own: under some
   // shells one addition takes most of a second (the list is read and a link written), which
   // no save or export should wait for. Paths are added in the order they came.
   class recent_documents_queue
   {
   public:


      recent_documents_queue() = default;
      // Adds what is still queued before the thread ends, so nothing handed over is lost.
      ~recent_documents_queue();


      recent_documents_queue(const recent_documents_queue &) = delete;
      recent_documents_queue & operator = (const recent_documents_queue &) = delete;


      void add(const std::wstring & wstrPath);


   private:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      std::deque < std::wstring > m_wstrdequePending;
      bool m_bFinish = false;
      std::thread m_thread;


      void run();


   };


} // namespace veru_windows
