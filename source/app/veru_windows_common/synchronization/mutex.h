#pragma once


#include "veru/synchronization/mutex.h"


namespace veru_windows_common
{


   // A Win32 mutex; releasing the object closes the handle.
   class mutex :
      virtual public ::mutex
   {
   public:


      void * m_hMutex = nullptr;


      mutex();
      ~mutex() override;


      // CreateMutexExW with the attributes' record (none without them) and full access;
      // an existing name is opened for waiting when it cannot be created. Raises when
      // neither gives a handle.
      void create(bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes) override;
      bool lock_mutex() override;
      void unlock_mutex() override;


   };


} // namespace veru_windows_common
