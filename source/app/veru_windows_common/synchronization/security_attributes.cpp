#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>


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

      if (!current_user_sid(memoryUser))
      {

         return false;

      }

      unsigned char sidSystem[SECURITY_MAX_SID_SIZE];

      DWORD dwSystemSize = sizeof(sidSystem);

      if (!::CreateWellKnownSid(WinLocalSystemSid, nullptr, sidSystem, &dwSystemSize))
      {

         return false;

      }

      auto dwAccessListSize = (DWORD) (sizeof(ACL) + 2 * (sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD)) + ::GetLengthSid(memoryUser.data()) + dwSystemSize);

      dwAccessListSize = (dwAccessListSize + 3) & ~3u;

      m_memory.set_size(ACCESS_LIST_OFFSET + dwAccessListSize);

      ::memset(m_memory.data(), 0, (size_t) m_memory.size());

      auto pattributes = (SECURITY_ATTRIBUTES *) m_memory.data();

      auto pdescriptor = (PSECURITY_DESCRIPTOR) (m_memory.data() + DESCRIPTOR_OFFSET);

      auto paccesslist = (ACL *) (m_memory.data() + ACCESS_LIST_OFFSET);

      bool bOk = ::InitializeSecurityDescriptor(pdescriptor, SECURITY_DESCRIPTOR_REVISION)
         && ::InitializeAcl(paccesslist, dwAccessListSize, ACL_REVISION)
         && ::AddAccessAllowedAce(paccesslist, ACL_REVISION, uAccess, memoryUser.data())
         && ::AddAccessAllowedAce(paccesslist, ACL_REVISION, uAccess, sidSystem)
         && ::SetSecurityDescriptorDacl(pdescriptor, TRUE, paccesslist, FALSE);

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


} // namespace veru_windows_common
