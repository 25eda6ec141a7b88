#pragma once

#include "veru/memory/memory.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>

#include <string>


// What another account's running copy leaves behind, for a machine that has one account.
namespace stand_in_account
{


   inline ::memory well_known_sid(WELL_KNOWN_SID_TYPE etype)
   {

      unsigned char sid[SECURITY_MAX_SID_SIZE];

      DWORD dwSize = sizeof(sid);

      ::memory memory;

      if (::CreateWellKnownSid(etype, nullptr, sid, &dwSize))
      {

         memory.assign(sid, dwSize);

      }

      return memory;

   }


   inline ::memory user_sid()
   {

      ::memory memory;

      ::veru_windows_common::current_user_sid(memory);

      return memory;

   }


   // A mutex as another account's copy leaves it: owned by that account, which grants this
   // one waiting and reading only.
   inline HANDLE foreign_mutex(const std::string & strName, const ::memory & memoryOwner)
   {

      auto memoryUsers = well_known_sid(WinAuthenticatedUserSid);

      auto memoryUser = user_sid();

      unsigned char aclBuffer[512] = {};

      auto pacl = (ACL *) aclBuffer;

      SECURITY_DESCRIPTOR descriptor;

      if (!::InitializeAcl(pacl, sizeof(aclBuffer), ACL_REVISION)
         || !::AddAccessAllowedAce(pacl, ACL_REVISION, MUTEX_ALL_ACCESS, (PSID) memoryOwner.data())
         || !::AddAccessAllowedAce(pacl, ACL_REVISION, SYNCHRONIZE | READ_CONTROL, (PSID) memoryUsers.data())
         || !::AddAccessAllowedAce(pacl, ACL_REVISION, SYNCHRONIZE | READ_CONTROL, (PSID) memoryUser.data())
         || !::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
         || !::SetSecurityDescriptorDacl(&descriptor, TRUE, pacl, FALSE)
         || !::SetSecurityDescriptorOwner(&descriptor, (PSID) memoryOwner.data(), FALSE))
      {

         return nullptr;

      }

      SECURITY_ATTRIBUTES attributes{ sizeof(SECURITY_ATTRIBUTES), &descriptor, FALSE };

      std::wstring wstrName(strName.begin(), strName.end());

      return ::CreateMutexExW(&attributes, wstrName.c_str(), 0, SYNCHRONIZE | READ_CONTROL);

   }



} // namespace stand_in_account
