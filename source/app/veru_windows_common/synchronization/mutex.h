#pragma once


#include "veru/synchronization/mutex.h"


class security_attributes;


namespace veru_windows_common
{


   // A Win32 mutex. Flag 0x4000000: the object owns the handle and closes it; flag 0x8000000:
   // the named mutex existed before this creation.
   class mutex :
      virtual public ::mutex
   {
   public:


      static constexpr unsigned long long e_flag_owns_handle = 0x4000000;
      static constexpr unsigned long long e_flag_existed_before = 0x8000000;


      void * m_hMutex = nullptr;


      // Unnamed, default security.
      mutex();
      // CreateMutexExW with the attributes' record (none without them) and full access; a
      // name that cannot be created is opened for waiting only. Raises when neither gives
      // a handle.
      mutex(::particle * pparticleOwner, bool bInitiallyOwned, const char * pszName, ::security_attributes * psecurityattributes);
      ~mutex() override;


      void * os_handle() override;
      // False at the time-out; raises without a handle or when the wait fails.
      bool lock_for(const ::veru::time & time) override;
      // Raises without a handle or when the release is refused.
      void unlock() override;

      bool existed_before() const { return has_flag(e_flag_existed_before); }


   };


} // namespace veru_windows_common
