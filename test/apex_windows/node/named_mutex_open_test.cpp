#include "apex/system/shell_launcher.h"
#include "apex/system/system.h"
#include "node_windows/node/node.h"
#include "veru/factory/factory.h"
#include "veru/synchronization/mutex.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


namespace
{


   std::wstring unique_name(const wchar_t * pwszSpace, const char * pszStem)
   {
      return std::wstring(pwszSpace) + std::wstring(pszStem, pszStem + strlen(pszStem)) + L"_" + std::to_wstring(::GetCurrentProcessId());
   }


   std::string stem_name(const char * pszStem)
   {
      return std::string(pszStem) + "_" + std::to_string(::GetCurrentProcessId());
   }


   std::vector < std::string > & host_launches()
   {
      static std::vector < std::string > s_stra;
      return s_stra;
   }


   class host_counting_launcher :
      public ::apex::shell_launcher
   {
   public:

      void launch() override { host_launches().push_back(m_strParameters.c_str()); }

   };


   // The apex system on the program's Windows node, its launches recorded.
   struct assurance_windows_system
   {

      ::pointer < ::apex::system > m_psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

      assurance_windows_system()
      {
         host_launches().clear();
         m_psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);
         m_psystem->m_pfactoryProcess->add_factory_item < host_counting_launcher, ::apex::shell_launcher >();
         m_psystem->m_pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());
         m_psystem->create_file_services();
      }

      ~assurance_windows_system()
      {
         m_psystem->m_pnode.release();
      }

   };


} // namespace


TEST(ApexWindowsNamedMutexOpen, AHeldMutexIsFoundAndAMissingOneIsNotCreated)
{

   ::node_windows::node node;

   for (bool bGlobal : { false, true })
   {

      auto strStem = stem_name(bGlobal ? "vlp_open_global" : "vlp_open_local");

      auto wstrName = unique_name(bGlobal ? L"Global\\" : L"Local\\", bGlobal ? "vlp_open_global" : "vlp_open_local");

      auto open = [&]() { return bGlobal ? node.open_global_named_mutex(nullptr, strStem.c_str()) : node.open_local_named_mutex(nullptr, strStem.c_str()); };

      EXPECT_FALSE(open()) << "none of that name yet";

      auto hHolder = ::CreateMutexW(nullptr, FALSE, wstrName.c_str());

      ASSERT_NE(hHolder, nullptr);

      EXPECT_NE(::GetLastError(), (DWORD) ERROR_ALREADY_EXISTS) << "the failed open created nothing";

      {

         auto pmutex = open();

         EXPECT_TRUE(pmutex) << "the holder's mutex is found";

      }

      ::CloseHandle(hHolder);

      EXPECT_FALSE(open()) << "gone with its last handle";

   }

}


TEST(ApexWindowsNamedMutexOpen, AnInstanceHoldingTheApplicationsMutexIsRunningAndNoHostIsLaunched)
{

   assurance_windows_system instance;

   auto strApp = "vlp.assure-" + std::to_string(::GetCurrentProcessId());

   auto wstrName = L"Local\\vlp_assure_" + std::to_wstring(::GetCurrentProcessId()) + L", atom:7";

   EXPECT_FALSE(instance.m_psystem->assert_running_local(strApp.c_str(), "7"));

   EXPECT_EQ(host_launches().size(), 1u);

   auto hHolder = ::CreateMutexW(nullptr, FALSE, wstrName.c_str());

   ASSERT_NE(hHolder, nullptr);

   EXPECT_TRUE(instance.m_psystem->assert_running_local(strApp.c_str(), "7"));

   EXPECT_FALSE(instance.m_psystem->assert_running_global(strApp.c_str(), "7")) << "the local mutex is not the global one";

   EXPECT_EQ(host_launches().size(), 2u) << "only the global assurance launched";

   ::CloseHandle(hHolder);

}


TEST(ApexWindowsTrustedProgram, AnUnsignedProgramIsNotTrustedInsideOrOutsideTheProgramFiles)
{

   ::node_windows::node node;

   wchar_t wszSelf[MAX_PATH];

   ::GetModuleFileNameW(nullptr, wszSelf, MAX_PATH);

   ::string strSelf(::scoped_string((const ::wd16_character *) wszSelf));

   EXPECT_FALSE(node.is_trusted_program(::file::path(strSelf))) << "outside the program files";

   wchar_t wszProgramFiles[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"ProgramFiles", wszProgramFiles, MAX_PATH), 0u);

   auto wstrFolder = std::wstring(wszProgramFiles) + L"\\vlp_trust_" + std::to_wstring(::GetCurrentProcessId());

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrCopy = wstrFolder + L"\\unsigned.exe";

   ASSERT_TRUE(::CopyFileW(wszSelf, wstrCopy.c_str(), FALSE));

   ::string strCopy(::scoped_string((const ::wd16_character *) wstrCopy.c_str()));

   EXPECT_FALSE(node.is_trusted_program(::file::path(strCopy))) << "inside the program files, but unsigned";

   EXPECT_FALSE(node.is_trusted_program(::file::path((strCopy + "missing").c_str()))) << "a missing file";

   ::DeleteFileW(wstrCopy.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}
