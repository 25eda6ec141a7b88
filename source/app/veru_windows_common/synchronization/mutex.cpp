#include "veru_windows_common/synchronization/mutex.h"

#include "veru/exception/exception.h"
#include "veru/synchronization/security_attributes.h"
#include "veru/task/time.h"

#include <windows.h>


namespace veru_windows_common
{


   mutex::mutex()
   {

      m_hMutex = ::CreateMutexExW(nullptr, nullptr, 0, MUTEX_ALL_ACCESS);

      if (m_hMutex)
      {

         set_flag(e_flag_owns_handle);

      }

   }


   mutex::mutex(::particle * pparticleOwner, bool bInitiallyOwned, const char * pszName, ::security_attributes * psecurityattributes)
   {

      if (pparticleOwner)
      {

         initialize(pparticleOwner);

      }

      ::wstring wstrName(pszName ? pszName : "");

      const wchar_t * pwszName = pszName ? (const wchar_t *) wstrName.c_str() : nullptr;

      auto pattributes = (SECURITY_ATTRIBUTES *) (psecurityattributes ? psecurityattributes->os_security_attributes() : nullptr);

      m_hMutex = ::CreateMutexExW(pattributes, pwszName, bInitiallyOwned ? CREATE_MUTEX_INITIAL_OWNER : 0, MUTEX_ALL_ACCESS);

      if (::GetLastError() == ERROR_ALREADY_EXISTS)
      {

         set_flag(e_flag_existed_before);

      }
      else
      {

         clear_flag(e_flag_existed_before);

      }

      if (!m_hMutex && pwszName)
      {

         m_hMutex = ::OpenMutexW(SYNCHRONIZE, FALSE, pwszName);

      }

      if (!m_hMutex)
      {

         throw ::exception(::error_failed);

      }

      set_flag(e_flag_owns_handle);

   }


   mutex::~mutex()
   {

      if (m_hMutex && has_flag(e_flag_owns_handle))
      {

         ::CloseHandle(m_hMutex);

      }

      m_hMutex = nullptr;

   }


   void * mutex::os_handle()
   {

      return m_hMutex;

   }


   bool mutex::lock_for(const ::veru::time & time)
   {

      if (!m_hMutex)
      {

         throw ::exception(::error_failed, "WaitForSingleObjectEx WAIT_FAILED");

      }

      auto dwResult = ::WaitForSingleObjectEx(m_hMutex, time.wait_milliseconds(), FALSE);

      if (dwResult == WAIT_FAILED)
      {

         throw ::exception(::error_failed, "WaitForSingleObjectEx WAIT_FAILED");

      }

      return dwResult == WAIT_OBJECT_0 || dwResult == WAIT_ABANDONED;

   }


   void mutex::unlock()
   {

      if (!m_hMutex || !::ReleaseMutex(m_hMutex))
      {

         throw ::exception(::error_failed);

      }

   }


} // namespace veru_windows_common
