#include "node_windows/node/recent_documents_queue.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>


namespace veru_windows
{


   recent_documents_queue::~recent_documents_queue()
   {

      {

         std::lock_guard < std::mutex > lock(m_mutex);

         m_bFinish = true;

      }

      m_condition.notify_all();

      if (m_thread.joinable())
      {

         m_thread.join();

      }

   }


   void recent_documents_queue::add(const std::wstring & wstrPath)
   {

      {

         std::lock_guard < std::mutex > lock(m_mutex);

         m_wstrdequePending.push_back(wstrPath);

         if (!m_thread.joinable())
         {

            m_thread = std::thread([this]() { run(); });

         }

      }

      m_condition.notify_all();

   }


   void recent_documents_queue::run()
   {

      // The shell makes its links through COM objects of the calling thread's apartment.
      auto hresultCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

      std::unique_lock < std::mutex > lock(m_mutex);

      while (true)
      {

         m_condition.wait(lock, [this]() { return m_bFinish || !m_wstrdequePending.empty(); });

         if (m_wstrdequePending.empty())
         {

            break;

         }

         auto wstrPath = std::move(m_wstrdequePending.front());

         m_wstrdequePending.pop_front();

         lock.unlock();

         // Checked again here: a file removed since it was handed over has nothing to list.
         if (::GetFileAttributesW(wstrPath.c_str()) != INVALID_FILE_ATTRIBUTES)
         {

            ::SHAddToRecentDocs(SHARD_PATHW, wstrPath.c_str());

         }

         lock.lock();

      }

      lock.unlock();

      if (SUCCEEDED(hresultCom))
      {

         ::CoUninitialize();

      }

   }


} // namespace veru_windows
