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
      // A machine-wide object: the current user (its owner) and the system get uOwnerAccess,
      // every signed-in user uSharedAccess, so that another account's copy can open it and
      // see it is held but not take it over; false, with an empty block, as above.
      bool create_for_machine_users(unsigned int uOwnerAccess, unsigned int uSharedAccess);


   protected:


      struct access_entry { const void * m_psid; unsigned int m_uAccess; };

      // The owner SID (may be null) is copied into the block after the access list.
      bool create_with_access_list(const access_entry * pentry, int iCount, const void * psidOwner);


   };


   // The process user's SID, copied into the memory; false when the token cannot tell it.
   bool current_user_sid(::memory & memory);

   // The owner SID of the kernel object (the handle needs READ_CONTROL), copied into the
   // memory; false when it cannot be read.
   bool kernel_object_owner_sid(void * handle, ::memory & memory);

   // Whether two SIDs name one account; false when either is empty or not a SID.
   bool same_account(const ::memory & memorySidA, const ::memory & memorySidB);


} // namespace veru_windows_common
