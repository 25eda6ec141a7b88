#pragma once


#include "veru/memory/memory.h"
#include "veru/synchronization/security_attributes.h"


namespace veru_windows_common
{


   // A SECURITY_ATTRIBUTES record at byte 0 of the block, its descriptor at byte 24 and the
   // descriptor's access list after byte 64. Empty block: no record (default security).
   class security_attributes :
      virtual public ::security_attributes
   {
   public:


      ::memory m_memory;


      security_attributes();
      ~security_attributes() override;


      void * os_security_attributes() override;

      // Only the current user and the system get the access (never a null access list);
      // false, with an empty block, when the descriptor cannot be set up.
      bool create_for_current_user(unsigned int uAccess);


   };


   // The process user's SID, copied into the memory; false when the token cannot tell it.
   bool current_user_sid(::memory & memory);


} // namespace veru_windows_common
