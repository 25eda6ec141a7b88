#include "veru_windows_common/synchronization/mutex.h"

#include "veru/exception/exception.h"
#include "veru/synchronization/security_attributes.h"

#include <windows.h>


namespace veru_windows_common
{


   mutex::mutex() = default;


   mutex::~mutex()
   {

      if (m_hMutex)
      {

         ::CloseHandle(m_hMutex);

      }

   }


   void mutex::create(bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      if (m_hMutex)
      {

         ::CloseHandle(m_hMutex);

         m_hMutex = nullptr;

      }

      ::wstring wstrName(::string(scopedstrName).c_str());

      const wchar_t * pwszName = scopedstrName.is_empty() ? nullptr : (const wchar_t *) wstrName.c_str();

      auto pattributes = (SECURITY_ATTRIBUTES *) (psecurityattributes ? psecurityattributes->os_security_attributes() : nullptr);

      m_hMutex = ::CreateMutexExW(pattributes, pwszName, bInitiallyOwned ? CREATE_MUTEX_INITIAL_OWNER : 0, MUTEX_ALL_ACCESS);

      m_bAlreadyExists = ::GetLastError() == ERROR_ALREADY_EXISTS;

      if (!m_hMutex && pwszName)
      {

         m_hMutex = ::OpenMutexW(SYNCHRONIZE, FALSE, pwszName);

         m_bAlreadyExists = m_hMutex != nullptr;

      }

      if (!m_hMutex)
      {

         throw ::exception(::error_failed, "CreateMutexExW and OpenMutexW failed");

      }

   }


   bool mutex::lock_mutex()
   {

      auto dwResult = ::WaitForSingleObject(m_hMutex, INFINITE);

      return dwResult == WAIT_OBJECT_0 || dwResult == WAIT_ABANDONED;

   }


   void mutex::unlock_mutex()
   {

      ::ReleaseMutex(m_hMutex);

   }


} // namespace veru_windows_common
