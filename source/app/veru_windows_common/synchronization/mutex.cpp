#include "veru_windows_common/synchronization/mutex.h"

#include "veru/exception/exception.h"
#include "veru/synchronization/security_attributes.h"
#include "veru/task/time.h"

#include <windows.h>


namespace veru_windows_common
{


   mutex::mutex()
   {

      m_handle = ::CreateMutexExW(nullptr, nullptr, 0, MUTEX_ALL_ACCESS);

      if (m_handle)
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

      m_handle = ::CreateMutexExW(pattributes, pwszName, bInitiallyOwned ? CREATE_MUTEX_INITIAL_OWNER : 0, MUTEX_ALL_ACCESS);

      if (::GetLastError() == ERROR_ALREADY_EXISTS)
      {

         set_flag(e_flag_existed_before);

      }
      else
      {

         clear_flag(e_flag_existed_before);

      }

      // Another user's mutex refuses full access; opened for waiting it still existed, which
      // the creation's error (access denied) does not say.
      if (!m_handle && pwszName)
      {

         m_handle = ::OpenMutexW(SYNCHRONIZE, FALSE, pwszName);

         if (m_handle)
         {

            set_flag(e_flag_existed_before);

         }

      }

      if (!m_handle)
      {

         throw ::exception(::error_failed);

      }

      set_flag(e_flag_owns_handle);

   }


   mutex::~mutex() = default;


   ::pointer < ::mutex > mutex::open_existing(::particle * pparticleOwner, const char * pszName)
   {

      ::wstring wstrName(pszName);

      auto handle = ::OpenMutexW(SYNCHRONIZE, FALSE, (const wchar_t *) wstrName.c_str());

      if (!handle)
      {

         return {};

      }

      auto pmutex = ::pointer < ::veru_windows_common::mutex >::adopt(new ::veru_windows_common::mutex());

      if (pparticleOwner)
      {

         pmutex->initialize(pparticleOwner);

      }

      if (pmutex->m_handle)
      {

         ::CloseHandle(pmutex->m_handle);

      }

      pmutex->m_handle = handle;

      pmutex->set_flag(e_flag_owns_handle | e_flag_existed_before);

      return pmutex;

   }


   void mutex::unlock()
   {

      if (!m_handle || !::ReleaseMutex(m_handle))
      {

         throw ::exception(::error_failed);

      }

   }


} // namespace veru_windows_common
