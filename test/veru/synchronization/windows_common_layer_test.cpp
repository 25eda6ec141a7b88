#if defined(_WIN32)

#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/nano/nano_service.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/synchronization/mutex.h"
#include "veru/synchronization/synchronization_array.h"
#include "veru/task/exception_translator.h"
#include "veru_windows_common/exception/exception_translator.h"
#include "veru_windows_common/file/directory_system.h"
#include "veru_windows_common/file/file.h"
#include "veru_windows_common/file/file_system.h"
#include "veru_windows_common/file/path_system.h"
#include "veru_windows_common/international/idn.h"
#include "veru_windows_common/node/node.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru_windows_common/synchronization/security_attributes.h"
#include "synchronization_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <thread>


void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   template < typename BASE, typename TYPE >
   bool creates(::factory::factory * pfactory)
   {

      auto pparticle = pfactory->create_particle(::factory::key_of < BASE >());

      return pparticle && dynamic_cast < TYPE * >(pparticle.m_p) != nullptr;

   }


   std::wstring unique_mutex_name(const wchar_t * pwszStem)
   {

      return std::wstring(pwszStem) + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64());

   }


} // namespace


TEST(WindowsCommonRegistration, TheCommonLayerAloneServesItsSevenInterfaces)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::veru_windows_common_factory(pfactory);

   EXPECT_TRUE((creates < ::file::file, ::veru_windows_common::file >(pfactory)));
   EXPECT_TRUE((creates < ::platform::node, ::veru_windows_common::node >(pfactory)));
   EXPECT_TRUE((creates < ::directory_system, ::veru_windows_common::directory_system >(pfactory)));
   EXPECT_TRUE((creates < ::file_system, ::veru_windows_common::file_system >(pfactory)));
   EXPECT_TRUE((creates < ::path_system, ::veru_windows_common::path_system >(pfactory)));
   EXPECT_TRUE((creates < ::mutex, ::veru_windows_common::mutex >(pfactory)));
   EXPECT_TRUE((creates < ::exception_translator, ::veru_windows_common::exception_translator >(pfactory)));

   auto pitemFirst = pfactory->get_item(::factory::key_of < ::mutex >());

   ::veru_windows_common_factory(pfactory);

   auto pitemSecond = pfactory->get_item(::factory::key_of < ::mutex >());

   EXPECT_NE(pitemFirst.m_p, pitemSecond.m_p);
   EXPECT_TRUE((creates < ::mutex, ::veru_windows_common::mutex >(pfactory)));

}


TEST(WindowsCommonRegistration, TheNodeRegistersTheDomainNameCodecOnlyForItsName)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::veru_windows_common::node node;

   EXPECT_FALSE(node.register_nano_component_factory("nano_http", pfactory));
   EXPECT_FALSE(node.register_nano_component_factory("nano_id", pfactory));
   EXPECT_FALSE(node.register_nano_component_factory("nano_idnx", pfactory));
   EXPECT_FALSE(::factory::has_item(pfactory->get_item(::factory::key_of < ::nano::idn::idn >())));

   EXPECT_TRUE(node.register_nano_component_factory("nano_idn", pfactory));
   EXPECT_TRUE((creates < ::nano::idn::idn, ::windows_common::nano::idn::idn >(pfactory)));

}


TEST(WindowsSecurityAttributes, FreshAttributesAnswerNoRecordAndAMutexGetsDefaultSecurity)
{

   ::veru_windows_common::security_attributes attributes;

   EXPECT_EQ(attributes.os_security_attributes(), nullptr);

   ::veru_windows_common::mutex mutex(nullptr, false, nullptr, &attributes);

   EXPECT_NE(mutex.m_handle, nullptr);
   EXPECT_EQ(mutex.os_handle(), mutex.m_handle);
   EXPECT_TRUE(mutex.has_flag(::veru_windows_common::mutex::e_flag_owns_handle));
   EXPECT_TRUE(mutex.lock());

   EXPECT_NO_THROW(mutex.unlock());
   EXPECT_THROW(mutex.unlock(), ::exception) << "released more often than taken";

   ::veru_windows_common::mutex mutexUnnamed;

   EXPECT_NE(mutexUnnamed.m_handle, nullptr);
   EXPECT_TRUE(mutexUnnamed.lock_for({ 0, 0 }));

   mutexUnnamed.unlock();

}


TEST(WindowsSecurityAttributes, ADescriptorThatCannotBeSetUpLeavesNoRecord)
{

   struct attributes_over_access_list :
      public ::veru_windows_common::security_attributes
   {

      using ::veru_windows_common::security_attributes::access_entry;
      using ::veru_windows_common::security_attributes::create_with_access_list;

   };

   attributes_over_access_list attributes;

   ASSERT_TRUE(attributes.create_for_current_user(SYNCHRONIZE));

   ASSERT_NE(attributes.os_security_attributes(), nullptr);

   // Not a SID: the access list refuses its entry.
   const unsigned char sidZero[SECURITY_MAX_SID_SIZE] = {};

   const attributes_over_access_list::access_entry entrya[] = { { sidZero, SYNCHRONIZE } };

   EXPECT_FALSE(attributes.create_with_access_list(entrya, 1, nullptr));

   EXPECT_EQ(attributes.m_memory.size(), 0);

   EXPECT_EQ(attributes.os_security_attributes(), nullptr);

   ::veru_windows_common::mutex mutex(nullptr, false, nullptr, &attributes);

   EXPECT_NE(mutex.m_handle, nullptr) << "default security";

}


TEST(WindowsSecurityAttributes, TheAccessListNamesOnlyTheUserAndTheSystem)
{

   ::veru_windows_common::security_attributes attributes;

   ASSERT_TRUE(attributes.create_for_current_user(SYNCHRONIZE | MUTEX_MODIFY_STATE));

   auto pattributes = (SECURITY_ATTRIBUTES *) attributes.os_security_attributes();

   ASSERT_NE(pattributes, nullptr);
   EXPECT_EQ(pattributes->nLength, 24u);
   EXPECT_FALSE(pattributes->bInheritHandle);
   EXPECT_EQ((unsigned char *) pattributes->lpSecurityDescriptor, (unsigned char *) pattributes + 24);

   BOOL bPresent = FALSE;
   BOOL bDefaulted = TRUE;
   ACL * pacl = nullptr;

   ASSERT_TRUE(::GetSecurityDescriptorDacl(pattributes->lpSecurityDescriptor, &bPresent, &pacl, &bDefaulted));
   EXPECT_TRUE(bPresent);
   ASSERT_NE(pacl, nullptr);
   EXPECT_EQ(pacl->AceCount, 2);

   unsigned char sidSystem[SECURITY_MAX_SID_SIZE];
   DWORD dwSystem = sizeof(sidSystem);
   ASSERT_TRUE(::CreateWellKnownSid(WinLocalSystemSid, nullptr, sidSystem, &dwSystem));

   unsigned char sidWorld[SECURITY_MAX_SID_SIZE];
   DWORD dwWorld = sizeof(sidWorld);
   ASSERT_TRUE(::CreateWellKnownSid(WinWorldSid, nullptr, sidWorld, &dwWorld));

   bool bSystem = false;

   for (DWORD i = 0; i < pacl->AceCount; i++)
   {

      ACCESS_ALLOWED_ACE * pace = nullptr;

      ASSERT_TRUE(::GetAce(pacl, i, (void **) &pace));
      EXPECT_EQ(pace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
      EXPECT_EQ(pace->Mask, (DWORD) (SYNCHRONIZE | MUTEX_MODIFY_STATE));
      EXPECT_FALSE(::EqualSid(&pace->SidStart, sidWorld));

      bSystem = bSystem || ::EqualSid(&pace->SidStart, sidSystem);

   }

   EXPECT_TRUE(bSystem);

   auto wstrName = unique_mutex_name(L"vestrel-secured-");

   ::string strName(wstrName.c_str());

   ::veru_windows_common::mutex mutex(nullptr, false, strName.c_str(), &attributes);

   EXPECT_FALSE(mutex.existed_before());

   ::veru_windows_common::mutex mutexSecond(nullptr, false, strName.c_str(), &attributes);

   EXPECT_TRUE(mutexSecond.existed_before());

}


TEST(WindowsSecurityAttributes, TheNodeMakesSecuredAndLocalNamedMutexes)
{

   ::veru_windows_common::node node;

   auto pattributes = node.create_security_attributes(SYNCHRONIZE | MUTEX_MODIFY_STATE);

   ASSERT_TRUE(pattributes);
   EXPECT_NE(pattributes->os_security_attributes(), nullptr);

   auto wstrName = unique_mutex_name(L"vestrel-owned-");

   ::string strName(wstrName.c_str());

   auto pmutex = node.create_local_named_mutex(&node, true, strName, pattributes);

   ASSERT_TRUE(pmutex);

   // "Local\" + the name: the same object as the plain name in this session.
   auto hExisting = ::OpenMutexW(SYNCHRONIZE, FALSE, (L"Local\\" + wstrName).c_str());

   EXPECT_NE(hExisting, nullptr);

   if (hExisting)
   {

      ::CloseHandle(hExisting);

   }

   EXPECT_TRUE(pmutex->lock());

   pmutex->unlock();
   pmutex->unlock();

}

TEST(WindowsCommonNode, TheApplicationsKeyCommandsAreTheWindowsNodesShortcuts)
{

   auto pnode = ::pointer < ::veru_windows_common::node >::adopt(new ::veru_windows_common::node());

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto pnodePrevious = ::platform::system_node();

   ::platform::set_system_node(pnode);

   for (bool bControl : { true, false })
   {

      auto functionKeyDown = ::function_of < bool(long long) >([bControl](long long iKey) { return bControl && iKey == 0xC00000000; });

      EXPECT_EQ(papplication->command_for_key(33, functionKeyDown), bControl ? 0x40000041 : 0);

      EXPECT_EQ(papplication->command_for_key(13, functionKeyDown), 0);

   }

   ::platform::set_system_node(pnodePrevious);

}


TEST(WindowsCommonNode, ShortcutsFontsNamesAndComAnswerAsTheWindowsLayer)
{

   auto pnode = ::pointer < ::veru_windows_common::node >::adopt(new ::veru_windows_common::node());

   struct shortcut_case { long long iKey; bool bControl; long long iCommand; int iAsked; };

   const shortcut_case shortcuts[] =
   {
      { 12, true, 0x40000042, 1 }, { 14, true, 0x4000003F, 1 }, { 33, true, 0x40000041, 1 },
      { 35, true, 0x40000040, 1 }, { 14, false, 0, 1 }, { 13, true, 0, 0 }, { 20, true, 0, 0 },
   };

   for (auto & c : shortcuts)
   {

      int iAsked = 0;

      auto iCommand = pnode->shortcut_command(c.iKey, ::function_of < bool(long long) >([&](long long iKey)
      {

         iAsked++;

         return c.bControl && iKey == 0xC00000000;

      }));

      EXPECT_EQ(iCommand, c.iCommand) << c.iKey;

      EXPECT_EQ(iAsked, c.iAsked) << c.iKey;

   }

   struct font_case { int iKind; const char * pszFamily; };

   const font_case fonts[] = { { 3, "Arial" }, { 4, "Segoe UI" }, { 7, "Times New Roman" }, { 11, "Courier New" }, { 14, "Lucida Console" }, { 8, "Helvetica" }, { 0, "Helvetica" } };

   for (auto & c : fonts)
   {

      EXPECT_STREQ(pnode->font_name(c.iKind).c_str(), c.pszFamily) << c.iKind;

   }

   EXPECT_STREQ(pnode->library_suffix().c_str(), ".dll");

   EXPECT_STREQ(pnode->get_audio_implementation_name().c_str(), "mmsystem");

   EXPECT_STREQ(pnode->native_path("C:/a//b/c.txt ").c_str(), "C:\\a\\b\\c.txt");

   char szName[MAX_COMPUTERNAME_LENGTH + 1]{};

   DWORD dwSize = sizeof(szName);

   ASSERT_TRUE(::GetComputerNameA(szName, &dwSize));

   EXPECT_STREQ(pnode->computer_name().c_str(), szName);

}


TEST(WindowsCommonNode, ComIsInitialisedOncePerThreadAndAChangedModeKeepsItsFailure)
{

   std::thread thread([]
   {

      auto pnode = ::pointer < ::veru_windows_common::node >::adopt(new ::veru_windows_common::node());

      ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK) << "a single-threaded apartment first";

      auto errorcode = pnode->defer_co_initialize_ex(true, false);

      EXPECT_EQ(errorcode.m_iKind, 3);

      EXPECT_EQ(errorcode.m_iValue, (long long) RPC_E_CHANGED_MODE);

      auto errorcodeAgain = pnode->defer_co_initialize_ex(false, false);

      EXPECT_EQ(errorcodeAgain.m_iValue, (long long) RPC_E_CHANGED_MODE) << "the first answer stays";

      ::CoUninitialize();

   });

   thread.join();

   std::thread threadFresh([]
   {

      auto pnode = ::pointer < ::veru_windows_common::node >::adopt(new ::veru_windows_common::node());

      EXPECT_EQ(pnode->defer_co_initialize_ex(false, true).m_iValue, (long long) S_OK);

      EXPECT_EQ(pnode->defer_co_initialize_ex(false, true).m_iValue, (long long) S_OK) << "COM is not asked again";

   });

   threadFresh.join();

}


TEST(WindowsCommonNode, TwoNamedMutexesOfOneNameInTheSessionAreOneObject)
{

   auto pnode = ::pointer < ::veru_windows_common::node >::adopt(new ::veru_windows_common::node());

   auto pmutexFirst = pnode->create_local_named_mutex(pnode, false, "t", nullptr);

   auto pmutexSecond = pnode->create_local_named_mutex(pnode, false, "t", nullptr);

   auto pfirst = dynamic_cast < ::veru_windows_common::mutex * >(pmutexFirst.m_p);

   auto psecond = dynamic_cast < ::veru_windows_common::mutex * >(pmutexSecond.m_p);

   ASSERT_NE(pfirst, nullptr);
   ASSERT_NE(psecond, nullptr);

   EXPECT_EQ(pfirst->m_eflag & 0x8000000, 0u) << "made afresh";
   EXPECT_NE(psecond->m_eflag & 0x8000000, 0u) << "existed before";
   EXPECT_NE(pfirst->m_eflag & 0x4000000, 0u);
   EXPECT_NE(psecond->m_eflag & 0x4000000, 0u);

   // The name the system knows is "Local\t".
   auto hExisting = ::CreateMutexExW(nullptr, L"Local\\t", 0, SYNCHRONIZE);

   EXPECT_EQ(::GetLastError(), (DWORD) ERROR_ALREADY_EXISTS);

   ::CloseHandle(hExisting);

   auto pmutexGlobal = pnode->create_global_named_mutex(pnode, false, "vestrel-global-" + ::string(std::to_string(::GetCurrentProcessId()).c_str()), nullptr);

   ASSERT_TRUE(pmutexGlobal);

   auto hGlobal = ::OpenMutexW(SYNCHRONIZE, FALSE, (L"Global\\vestrel-global-" + std::to_wstring(::GetCurrentProcessId())).c_str());

   EXPECT_NE(hGlobal, nullptr) << "in the machine's name space";

   ::CloseHandle(hGlobal);

}


TEST(WindowsCommonNode, AMutexThatRefusesFullAccessIsOpenedForWaitingAndExistedBefore)
{

   PSECURITY_DESCRIPTOR pdescriptor = nullptr;

   // Everyone may only wait on it, as on another user's mutex.
   ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x100000;;;WD)", SDDL_REVISION_1, &pdescriptor, nullptr));

   SECURITY_ATTRIBUTES attributes{ sizeof(attributes), pdescriptor, FALSE };

   auto wstrName = unique_mutex_name(L"Local\\vestrel-wait-only-");

   auto hOwner = ::CreateMutexExW(&attributes, wstrName.c_str(), 0, MUTEX_ALL_ACCESS);

   ASSERT_NE(hOwner, nullptr);

   ::string strName(wstrName.c_str());

   ::veru_windows_common::mutex mutex(nullptr, false, strName.c_str(), nullptr);

   EXPECT_NE(mutex.m_handle, nullptr);
   EXPECT_TRUE(mutex.existed_before()) << "it could not be created, so it was there";
   EXPECT_TRUE(mutex.has_flag(::veru_windows_common::mutex::e_flag_owns_handle));
   EXPECT_TRUE(mutex.lock_for({ 0, 0 })) << "waiting is allowed";

   ::CloseHandle(hOwner);

   ::LocalFree(pdescriptor);

}

TEST(SynchronizationArray, AnAbandonedMutexGivesItsPosition)
{

   ::synchronization_array synchronizationarray;

   auto pmutex = ::pointer < ::veru_windows_common::mutex >::adopt(new ::veru_windows_common::mutex);

   synchronizationarray.add_item(::synchronization_test::new_happening());

   synchronizationarray.add_item(pmutex);

   // The thread ends holding the mutex.
   std::thread thread([pmutex]() { pmutex->lock(); });

   thread.join();

   EXPECT_EQ(synchronizationarray.wait(::synchronization_test::POLL, false, 0).as_i64(), abandoned_base + 1);

   pmutex->unlock();

}


TEST(SynchronizationArray, TheUntimedWaitTakesEveryObject)
{

   ::synchronization_array synchronizationarray;

   ::pointer < ::veru_windows_common::mutex > pmutexa[2] =
   {
      ::pointer < ::veru_windows_common::mutex >::adopt(new ::veru_windows_common::mutex),
      ::pointer < ::veru_windows_common::mutex >::adopt(new ::veru_windows_common::mutex),
   };

   for (auto & pmutex : pmutexa)
   {

      synchronizationarray.add_item(pmutex);

   }

   ASSERT_EQ(synchronizationarray.wait_forever(), ::success);

   bool baTakenElsewhere[2] = { true, true };

   std::thread thread([&]()
   {

      for (int i = 0; i < 2; i++)
      {

         baTakenElsewhere[i] = pmutexa[i]->lock_for({ 0, 0 });

         if (baTakenElsewhere[i])
         {

            pmutexa[i]->unlock();

         }

      }

   });

   thread.join();

   for (int i = 0; i < 2; i++)
   {

      EXPECT_FALSE(baTakenElsewhere[i]) << "the wait holds mutex " << i;

      pmutexa[i]->unlock();

   }

}


#endif
