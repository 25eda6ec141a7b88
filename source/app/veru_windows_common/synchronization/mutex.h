#pragma once


#include "veru/synchronization/mutex.h"
#include "veru_windows_common/synchronization/synchronization_object.h"


class security_attributes;


namespace veru_windows_common
{


   // A Win32 mutex; its handle is the synchronization object's. Flag 0x8000000: the named
   // mutex existed before this creation.
   class mutex :
      virtual public ::mutex,
      virtual public ::veru_windows_common::synchronization_object
   {
   public:


      static constexpr unsigned long long e_flag_existed_before = 0x8000000;


      // Unnamed, default security.
      mutex();
      // CreateMutexExW with the attributes' record (none without them) and full access; a
      // name that cannot be created is opened for waiting only (and existed before). Raises
      // when neither gives a handle.
      mutex(::particle * pparticleOwner, bool bInitiallyOwned, const char * pszName, ::security_attributes * psecurityattributes);
      ~mutex() override;

      // The existing mutex of the name, for waiting only (OpenMutexW with SYNCHRONIZE); empty
      // when there is none of that name or it may not be opened.
      static ::pointer < ::mutex > open_existing(::particle * pparticleOwner, const char * pszName);


      // Raises without a handle or when the release is refused.
      void unlock() override;

      bool existed_before() const { return has_flag(e_flag_existed_before); }


   };


} // namespace veru_windows_common
