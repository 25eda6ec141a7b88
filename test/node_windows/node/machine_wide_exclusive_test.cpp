#include "stand_in_account.h"

#include "node_windows/node/exclusive.h"
#include "node_windows/node/veru_windows_node.h"

#include "veru/exception/exception.h"
#include "veru/memory/memory.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>

#include <string>
#include <vector>


namespace
{


   std::string unique_guard_name(const char * pszPrefix, const char * pszStem)
   {

      return std::string(pszPrefix) + pszStem + "-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64());

   }


   HANDLE guard_handle(::veru::exclusive * pexclusive)
   {

      auto pexclusiveWindows = dynamic_cast < ::veru_windows::exclusive * >(pexclusive);

      return pexclusiveWindows && pexclusiveWindows->m_pmutex ? (HANDLE) pexclusiveWindows->m_pmutex->os_handle() : nullptr;

   }


   // The access each SID is granted in the object's list; 0 for a SID it does not name.
   struct access_list
   {

      bool m_bPresent = false;
      std::vector < std::pair < ::memory, DWORD > > m_entrya;

      DWORD access_of(const ::memory & memorySid) const
      {

         for (auto & entry : m_entrya)
         {

            if (::veru_windows_common::same_account(entry.first, memorySid))
            {

               return entry.second;

            }

         }

         return 0;

      }

   };


   access_list access_list_of(HANDLE handle)
   {

      access_list list;

      PACL pacl = nullptr;

      PSECURITY_DESCRIPTOR pdescriptor = nullptr;

      if (::GetSecurityInfo(handle, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pacl, nullptr, &pdescriptor) != ERROR_SUCCESS)
      {

         return list;

      }

      list.m_bPresent = pacl != nullptr;

      for (DWORD i = 0; pacl && i < pacl->AceCount; i++)
      {

         ACCESS_ALLOWED_ACE * pace = nullptr;

         if (::GetAce(pacl, i, (void **) &pace) && pace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE)
         {

            ::memory memorySid;

            memorySid.assign(&pace->SidStart, ::GetLengthSid(&pace->SidStart));

            list.m_entrya.emplace_back(memorySid, pace->Mask);

         }

      }

      ::LocalFree(pdescriptor);

      return list;

   }


} // namespace


TEST(MachineWideExclusive, AGlobalGuardLetsEverySignedInUserOpenItAndOnlyItsOwnerUseItFully)
{

   auto pnode = ::pointer < ::veru_windows::node >::adopt(new ::veru_windows::node());

   auto memoryUser = ::stand_in_account::user_sid();

   auto memorySystem = ::stand_in_account::well_known_sid(WinLocalSystemSid);

   auto memoryUsers = ::stand_in_account::well_known_sid(WinAuthenticatedUserSid);

   ASSERT_GT(memoryUser.size(), 0);

   ASSERT_GT(memoryUsers.size(), 0);

   struct case_t { const char * m_pszPrefix; bool m_bShared; };

   const case_t casea[] = { { "Global\\", true }, { "Local\\", false } };

   for (auto & item : casea)
   {

      auto strName = unique_guard_name(item.m_pszPrefix, "vlp-machine");

      SCOPED_TRACE(strName);

      auto pexclusiveFirst = pnode->create_exclusive(0, strName.c_str(), 0);

      ASSERT_TRUE(pexclusiveFirst);

      EXPECT_FALSE(pexclusiveFirst->exclusive_fails());

      auto list = access_list_of(guard_handle(pexclusiveFirst));

      if (item.m_bShared)
      {

         ASSERT_TRUE(list.m_bPresent) << "never a null access list";

         EXPECT_EQ(list.access_of(memoryUsers), (DWORD) (SYNCHRONIZE | MUTEX_MODIFY_STATE | READ_CONTROL)) << "others wait, release and read the owner, no more";

         EXPECT_EQ(list.access_of(memoryUser), (DWORD) MUTEX_ALL_ACCESS);

         EXPECT_EQ(list.access_of(memorySystem), (DWORD) MUTEX_ALL_ACCESS);

         ::memory memoryOwner;

         ASSERT_TRUE(::veru_windows_common::kernel_object_owner_sid(guard_handle(pexclusiveFirst), memoryOwner));

         EXPECT_TRUE(::veru_windows_common::same_account(memoryOwner, memoryUser)) << "the user owns it";

      }
      else
      {

         // Default security: the token's default list (Wine's has none), never the shared one.
         EXPECT_EQ(list.access_of(memoryUsers), 0u) << "a session name keeps default security";

      }

      auto pexclusiveSecond = pnode->create_exclusive(0, strName.c_str(), 0);

      EXPECT_TRUE(pexclusiveSecond->exclusive_fails()) << "the first holds it";

      auto pexclusiveWindows = dynamic_cast < ::veru_windows::exclusive * >(pexclusiveSecond.m_p);

      ASSERT_NE(pexclusiveWindows, nullptr);

      EXPECT_FALSE(pexclusiveWindows->held_by_another_account()) << "held by this very account";

   }

}


TEST(MachineWideExclusive, ANameAnotherAccountHoldsIsTakenAndSaidToBeItsAlthoughItCannotBeMade)
{

   auto pnode = ::pointer < ::veru_windows::node >::adopt(new ::veru_windows::node());

   auto strName = unique_guard_name("Global\\", "vlp-foreign");

   auto memorySystem = ::stand_in_account::well_known_sid(WinLocalSystemSid);

   HANDLE hForeign = ::stand_in_account::foreign_mutex(strName, memorySystem);

   ASSERT_NE(hForeign, nullptr) << ::GetLastError();

   std::wstring wstrName(strName.begin(), strName.end());

   HANDLE hFull = ::CreateMutexExW(nullptr, wstrName.c_str(), 0, MUTEX_ALL_ACCESS);

   DWORD dwError = ::GetLastError();

   if (hFull)
   {

      ::CloseHandle(hFull);

   }

   EXPECT_EQ(hFull, nullptr) << "the other account grants this one no full use";

   EXPECT_EQ(dwError, (DWORD) ERROR_ACCESS_DENIED);

   ::memory memoryOwner;

   bool bOwnerRead = ::veru_windows_common::kernel_object_owner_sid(hForeign, memoryOwner);

   ASSERT_TRUE(bOwnerRead);

   ASSERT_TRUE(::veru_windows_common::same_account(memoryOwner, memorySystem)) << "the stand-in holder's account owns the mutex";

   auto pexclusive = pnode->create_exclusive(0, strName.c_str(), 0);

   EXPECT_TRUE(pexclusive->exclusive_fails()) << "opened for waiting, it existed";

   auto pexclusiveWindows = dynamic_cast < ::veru_windows::exclusive * >(pexclusive.m_p);

   ASSERT_NE(pexclusiveWindows, nullptr);

   EXPECT_TRUE(pexclusiveWindows->held_by_another_account());

   ::CloseHandle(hForeign);

}


TEST(MachineWideExclusive, TwoAccountIdentitiesAreTheSameOnlyWhenTheyNameOneAccount)
{

   auto memoryUser = ::stand_in_account::user_sid();

   auto memoryUserCopy = ::stand_in_account::user_sid();

   auto memorySystem = ::stand_in_account::well_known_sid(WinLocalSystemSid);

   ::memory memoryEmpty;

   ::memory memoryJunk;

   memoryJunk.assign("not a sid", 9);

   struct case_t { const char * m_pszName; const ::memory * m_pmemoryA; const ::memory * m_pmemoryB; bool m_bSame; };

   const case_t casea[] =
   {
      { "the user twice", &memoryUser, &memoryUserCopy, true },
      { "the user and the system", &memoryUser, &memorySystem, false },
      { "the system and the user", &memorySystem, &memoryUser, false },
      { "an empty identity", &memoryUser, &memoryEmpty, false },
      { "no identity at all", &memoryEmpty, &memoryEmpty, false },
      { "bytes that are no identity", &memoryJunk, &memoryJunk, false },
   };

   for (auto & item : casea)
   {

      EXPECT_EQ(::veru_windows_common::same_account(*item.m_pmemoryA, *item.m_pmemoryB), item.m_bSame) << item.m_pszName;

   }

}
