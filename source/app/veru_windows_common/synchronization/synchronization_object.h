#pragma once


#include "veru/object/particle.h"


namespace veru_windows_common
{


   // Any waitable Win32 handle. Flag 0x4000000: the object owns the handle and closes it.
   class synchronization_object :
      virtual public ::particle
   {
   public:


      static constexpr unsigned long long e_flag_owns_handle = 0x4000000;


      void * m_handle = nullptr;


      synchronization_object();
      ~synchronization_object() override;


      void * os_handle() override;
      // False at the time-out; raises without a handle or when the wait fails.
      bool lock_for(const ::veru::time & time) override;


   };


} // namespace veru_windows_common
