#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>
#include <aclapi.h>


namespace
{


   constexpr memsize DESCRIPTOR_OFFSET = 24;
   constexpr memsize ACCESS_LIST_OFFSET = 64;


} // namespace


namespace veru_windows_common
{


   bool current_user_sid(::memory & memory)
   {

      HANDLE hToken = nullptr;

      if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken))
      {

         return false;

      }

      DWORD dwSize = 0;

      ::GetTokenInformation(hToken, TokenUser, nullptr, 0, &dwSize);

      ::memory memoryUser;

      memoryUser.set_size(dwSize);

      bool bOk = dwSize > 0 && ::GetTokenInformation(hToken, TokenUser, memoryUser.data(), dwSize, &dwSize);

      ::CloseHandle(hToken);

      if (!bOk)
      {

         return false;

      }

      auto psid = ((TOKEN_USER *) memoryUser.data())->User.Sid;

      auto dwSidSize = ::GetLengthSid(psid);

      memory.set_size(dwSidSize);

      return ::CopySid(dwSidSize, memory.data(), psid) != FALSE;

   }


   security_attributes::security_attributes() = default;


   security_attributes::~security_attributes() = default;


   void * security_attributes::os_security_attributes()
   {

      if (m_memory.size() <= 0)
      {

         return nullptr;

      }

      return m_memory.data();

   }


   bool security_attributes::create_for_current_user(unsigned int uAccess)
   {

      m_memory.set_size(0);

      ::memory memoryUser;

      unsigned char sidSystem[SECURITY_MAX_SID_SIZE];

      DWORD dwSystemSize = sizeof(sidSystem);

      if (!current_user_sid(memoryUser) || !::CreateWellKnownSid(WinLocalSystemSid, nullptr, sidSystem, &dwSystemSize))
      {

         return false;

      }

      const access_entry entrya[] = { { memoryUser.data(), uAccess }, { sidSystem, uAccess } };

      return create_with_access_list(entrya, 2, nullptr);

   }


   bool security_attributes::create_for_machine_users(unsigned int uOwnerAccess, unsigned int uSharedAccess)
   {

      m_memory.set_size(0);

      ::memory memoryUser;

      unsigned char sidSystem[SECURITY_MAX_SID_SIZE];

      DWORD dwSystemSize = sizeof(sidSystem);

      unsigned char sidUsers[SECURITY_MAX_SID_SIZE];

      DWORD dwUsersSize = sizeof(sidUsers);

      if (!current_user_sid(memoryUser)
         || !::CreateWellKnownSid(WinLocalSystemSid, nullptr, sidSystem, &dwSystemSize)
         || !::CreateWellKnownSid(WinAuthenticatedUserSid, nullptr, sidUsers, &dwUsersSize))
      {

         return false;

      }

      const access_entry entrya[] = { { memoryUser.data(), uOwnerAccess }, { sidSystem, uOwnerAccess }, { sidUsers, uSharedAccess } };

      // The user, not an elevated token's administrators group, owns it: the owner is what
      // another copy compares with its own account.
      return create_with_access_list(entrya, 3, memoryUser.data());

   }


   bool security_attributes::create_with_access_list(const access_entry * pentry, int iCount, const void * psidOwner)
   {

      m_memory.set_size(0);

      auto dwAccessListSize = (DWORD) sizeof(ACL);

      for (int i = 0; i < iCount; i++)
      {

         dwAccessListSize += (DWORD) (sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD)) + ::GetLengthSid((PSID) pentry[i].m_psid);

      }

      dwAccessListSize = (dwAccessListSize + 3) & ~3u;

      auto dwOwnerSize = psidOwner ? ::GetLengthSid((PSID) psidOwner) : 0;

      m_memory.set_size(ACCESS_LIST_OFFSET + dwAccessListSize + dwOwnerSize);

      ::memset(m_memory.data(), 0, (size_t) m_memory.size());

      auto pattributes = (SECURITY_ATTRIBUTES *) m_memory.data();

      auto pdescriptor = (PSECURITY_DESCRIPTOR) (m_memory.data() + DESCRIPTOR_OFFSET);

      auto paccesslist = (ACL *) (m_memory.data() + ACCESS_LIST_OFFSET);

      auto psidOwnerCopy = (PSID) (m_memory.data() + ACCESS_LIST_OFFSET + dwAccessListSize);

      bool bOk = ::InitializeSecurityDescriptor(pdescriptor, SECURITY_DESCRIPTOR_REVISION)
         && ::InitializeAcl(paccesslist, dwAccessListSize, ACL_REVISION);

      for (int i = 0; bOk && i < iCount; i++)
      {

         bOk = ::AddAccessAllowedAce(paccesslist, ACL_REVISION, pentry[i].m_uAccess, (PSID) pentry[i].m_psid);

      }

      bOk = bOk && ::SetSecurityDescriptorDacl(pdescriptor, TRUE, paccesslist, FALSE);

      if (bOk && psidOwner)
      {

         bOk = ::CopySid(dwOwnerSize, psidOwnerCopy, (PSID) psidOwner) && ::SetSecurityDescriptorOwner(pdescriptor, psidOwnerCopy, FALSE);

      }

      if (!bOk)
      {

         m_memory.set_size(0);

         return false;

      }

      pattributes->nLength = sizeof(SECURITY_ATTRIBUTES);

      pattributes->lpSecurityDescriptor = pdescriptor;

      pattributes->bInheritHandle = FALSE;

      return true;

   }


   bool kernel_object_owner_sid(void * handle, ::memory & memory)
   {

      PSID psidOwner = nullptr;

      PSECURITY_DESCRIPTOR pdescriptor = nullptr;

      if (!handle || ::GetSecurityInfo((HANDLE) handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &psidOwner, nullptr, nullptr, nullptr, &pdescriptor) != ERROR_SUCCESS)
      {

         return false;

      }

      bool bOk = psidOwner && ::IsValidSid(psidOwner);

      if (bOk)
      {

         auto dwSize = ::GetLengthSid(psidOwner);

         memory.set_size(dwSize);

         bOk = ::CopySid(dwSize, memory.data(), psidOwner) != FALSE;

      }

      ::LocalFree(pdescriptor);

      return bOk;

   }


   bool same_account(const ::memory & memorySidA, const ::memory & memorySidB)
   {

      auto psidA = (PSID) memorySidA.data();

      auto psidB = (PSID) memorySidB.data();

      if (memorySidA.size() <= 0 || memorySidB.size() <= 0 || !::IsValidSid(psidA) || !::IsValidSid(psidB))
      {

         return false;

      }

      return ::EqualSid(psidA, psidB) != FALSE;

   }


} // namespace veru_windows_common
