#include "veru_windows_common/synchronization/synchronization_object.h"

#include "veru/exception/exception.h"
#include "veru/task/time.h"

#include <windows.h>


namespace veru_windows_common
{


   synchronization_object::synchronization_object() = default;


   synchronization_object::~synchronization_object()
   {

      if (m_handle && has_flag(e_flag_owns_handle))
      {

         ::CloseHandle(m_handle);

      }

      m_handle = nullptr;

   }


   void * synchronization_object::os_handle()
   {

      return m_handle;

   }


   bool synchronization_object::lock_for(const ::veru::time & time)
   {

      if (!m_handle)
      {

         throw ::exception(::error_failed, "WaitForSingleObjectEx WAIT_FAILED");

      }

      auto dwResult = ::WaitForSingleObjectEx(m_handle, time.wait_milliseconds(), FALSE);

      if (dwResult == WAIT_FAILED)
      {

         throw ::exception(::error_failed, "WaitForSingleObjectEx WAIT_FAILED");

      }

      return dwResult == WAIT_OBJECT_0 || dwResult == WAIT_ABANDONED;

   }


} // namespace veru_windows_common
