#include "../service/fake_service_control.h"
#include "../../node_windows/shell/task_memory_spy.h"

#include "apex_windows/node/service_node.h"
#include "veru/exception/exception.h"
#include "veru/exception/last_error_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#define SECURITY_WIN32
#include <security.h>
#include <objbase.h>
#include <objidl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <string>
#include <vector>


namespace
{


   class service_node_application :
      public ::platform::application
   {
   public:


      bool m_bService = true;
      bool m_bCurrentUser = false;


      bool is_service() override { return m_bService; }
      bool service_needs_current_user() override { return m_bCurrentUser; }


   };


   // The Windows node with the test's manager in place of the real one.
   class fake_manager_node :
      public ::apex_windows::service_node
   {
   public:


      ::pointer < ::apex_windows_test::fake_service_control > m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());


      ::pointer < ::apex_windows::service_control > service_control() override
      {

         return m_pcontrol.m_p;

      }


   };


   std::wstring wide_text(const ::string & str)
   {

      return std::wstring((const wchar_t *) ::wstring(str.c_str(), str.length()).c_str());

   }


   // A system with its directory service, and the node of an application that has a service.
   class NodeService :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      ::pointer < service_node_application > m_papplication;
      ::pointer < fake_manager_node > m_pnode;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_psystem->create_file_services();

         m_papplication = ::pointer < service_node_application >::adopt(new service_node_application());

         m_papplication->m_strAppId = "Halvern/VestrelPro";

         m_papplication->m_strAppName = "Vestrel LED Pro";

         m_pnode = ::pointer < fake_manager_node >::adopt(new fake_manager_node());

         m_pnode->m_pcontext = m_papplication;

      }


      void TearDown() override
      {

         m_pnode->m_pcontext = nullptr;

         m_pnode.release();

         m_papplication.release();

         m_psystem.release();

      }


      ::apex_windows_test::fake_service_control * manager()
      {

         return m_pnode->m_pcontrol;

      }


      std::wstring expected_command_line(const char * pszEnd)
      {

         auto pathFolder = m_psystem->directory_system()->program_folder();

         EXPECT_FALSE(pathFolder.is_empty()) << "the test program's folder";

         auto path = pathFolder / "Halvern_VestrelPro.exe";

         return L"\"" + wide_text(path.c_str()) + L"\"" + wide_text(pszEnd);

      }


   };


} // namespace


TEST_F(NodeService, ApplicationWithoutServiceTouchesNoManager)
{

   m_papplication->m_bService = false;

   struct case_t { const char * pszName; void (::platform::node::* pfn)(); };

   const case_t cases[] =
   {
      { "create", static_cast < void (::platform::node::*)() >(&::platform::node::create_service) },
      { "erase", static_cast < void (::platform::node::*)() >(&::platform::node::erase_service) },
      { "start", static_cast < void (::platform::node::*)() >(&::platform::node::start_service) },
      { "stop", static_cast < void (::platform::node::*)() >(&::platform::node::stop_service) },
   };

   for (const auto & c : cases)
   {

      EXPECT_THROW((m_pnode.m_p->*c.pfn)(), ::exception) << c.pszName;

   }

   EXPECT_TRUE(manager()->m_straCall.empty());

}


TEST_F(NodeService, CreateRegistersTheQuotedProgramOfTheServiceName)
{

   struct case_t { const char * pszName; const char * pszProperty; const char * pszEnd; };

   const case_t cases[] =
   {
      { "no property", nullptr, " : service" },
      { "no_remote_simpledb true", "true", " : service no_remote_simpledb" },
      { "no_remote_simpledb false", "false", " : service" },
   };

   for (const auto & c : cases)
   {

      m_pnode->m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());

      if (c.pszProperty)
      {

         m_pnode->properties().get_or_add_property("no_remote_simpledb") = ::string(c.pszProperty);

      }

      m_pnode->create_service();

      const std::vector < std::string > straExpected = { "open manager 2", "close manager", "open manager 2", "create", "close service", "close manager" };

      EXPECT_EQ(straExpected, manager()->m_straCall) << c.pszName;

      EXPECT_EQ(0, manager()->m_iOpenHandles) << c.pszName << ": every handle closed";

      EXPECT_EQ(L"Halvern-VestrelPro", manager()->m_wstrName) << c.pszName;

      EXPECT_EQ(L"Halvern VestrelPro", manager()->m_wstrDisplayName) << c.pszName;

      EXPECT_EQ(expected_command_line(c.pszEnd), manager()->m_wstrBinaryPath) << c.pszName;

      EXPECT_EQ(std::vector < DWORD >({ 0xF0000, 0x10, 2, 1 }), manager()->m_uaCreateProperty) << c.pszName;

      EXPECT_FALSE(manager()->m_bAccountGiven) << c.pszName << ": LocalSystem";

      EXPECT_FALSE(manager()->m_bPasswordGiven) << c.pszName;

   }

   EXPECT_EQ(L'"', manager()->m_wstrBinaryPath[0]) << "a folder with blanks names no other program";

}


TEST_F(NodeService, RefusedCreateRightIsTheWindowsError)
{

   manager()->m_bManagerOpens = false;

   try
   {

      m_pnode->create_service();

      FAIL() << "no exception";

   }
   catch (const ::last_error_exception & exception)
   {

      EXPECT_EQ((unsigned int) ERROR_ACCESS_DENIED, exception.m_uLastError);

      ASSERT_EQ(1, exception.m_errorcodea.get_count());

      EXPECT_EQ(ERROR_ACCESS_DENIED, exception.m_errorcodea[0].m_iValue);

   }

   EXPECT_EQ(std::vector < std::string >({ "open manager 2" }), manager()->m_straCall);

}


TEST_F(NodeService, NamedCreateFailuresCloseWhatTheyOpened)
{

   manager()->m_bCreates = false;

   try
   {

      m_pnode->create_service("Halvern-VestrelPro", "Halvern VestrelPro", "\"D:\\Apps\\x.exe\" : service", "", "");

      FAIL() << "no exception";

   }
   catch (const ::last_error_exception & exception)
   {

      EXPECT_EQ((unsigned int) ERROR_SERVICE_EXISTS, exception.m_uLastError);

   }

   EXPECT_EQ(0, manager()->m_iOpenHandles);

   manager()->m_straCall.clear();

   EXPECT_THROW(m_pnode->create_service("", "x", "x", "", ""), ::exception) << "an empty name";

   using named_operation = void (::apex_windows::service_node::*)(const ::string &);

   for (auto pfn : { static_cast < named_operation >(&::apex_windows::service_node::erase_service), static_cast < named_operation >(&::apex_windows::service_node::start_service), static_cast < named_operation >(&::apex_windows::service_node::stop_service) })
   {

      EXPECT_THROW((m_pnode.m_p->*pfn)(""), ::exception) << "an empty name";

   }

   EXPECT_TRUE(manager()->m_straCall.empty()) << "an empty name asks nothing of the manager";

   manager()->m_bManagerOpens = false;

   manager()->m_straCall.clear();

   EXPECT_THROW(m_pnode->create_service("Halvern-VestrelPro", "x", "x", "", ""), ::exception);

   EXPECT_EQ(std::vector < std::string >({ "open manager 2" }), manager()->m_straCall);

}


TEST_F(NodeService, OverLongCredentialsAreRefusedNotCut)
{

   struct case_t { const char * pszName; int iUser; int iPassword; bool bCreated; };

   const case_t cases[] =
   {
      { "user and password at their limits", 850, 256, true },
      { "user one character too long", 851, 0, false },
      { "password one character too long", 10, 257, false },
   };

   for (const auto & c : cases)
   {

      m_pnode->m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());

      ::string strUser(std::string((size_t) c.iUser, 'u').c_str());

      ::string strPassword(std::string((size_t) c.iPassword, 'p').c_str());

      if (c.bCreated)
      {

         m_pnode->create_service("Halvern-VestrelPro", "x", "x", strUser, strPassword);

         EXPECT_EQ((size_t) c.iUser, manager()->m_wstrAccount.size()) << c.pszName;

         EXPECT_EQ((size_t) c.iPassword, manager()->m_wstrPassword.size()) << c.pszName;

      }
      else
      {

         EXPECT_THROW(m_pnode->create_service("Halvern-VestrelPro", "x", "x", strUser, strPassword), ::exception) << c.pszName;

         EXPECT_TRUE(manager()->m_straCall.empty()) << c.pszName << ": nothing registered";

      }

   }

}


TEST_F(NodeService, EraseLeavesAMissingServiceQuietly)
{

   struct case_t { const char * pszName; bool bOpens; DWORD uError; bool bDeletes; bool bThrows; std::vector < std::string > straCall; };

   const case_t cases[] =
   {
      { "deleted", true, 0, true, false, { "open manager 983103", "open service 65536", "delete", "close service", "close manager" } },
      { "missing", false, ERROR_SERVICE_DOES_NOT_EXIST, true, false, { "open manager 983103", "open service 65536", "close manager" } },
      { "refused", false, ERROR_ACCESS_DENIED, true, true, { "open manager 983103", "open service 65536", "close manager" } },
      { "delete fails", true, 0, false, true, { "open manager 983103", "open service 65536", "delete", "close service", "close manager" } },
   };

   for (const auto & c : cases)
   {

      m_pnode->m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());

      manager()->m_bServiceOpens = c.bOpens;

      manager()->m_uServiceError = c.uError;

      manager()->m_bDeletes = c.bDeletes;

      if (c.bThrows)
      {

         EXPECT_THROW(m_pnode->erase_service(), ::last_error_exception) << c.pszName;

      }
      else
      {

         EXPECT_NO_THROW(m_pnode->erase_service()) << c.pszName;

      }

      EXPECT_EQ(c.straCall, manager()->m_straCall) << c.pszName;

      EXPECT_EQ(L"Halvern-VestrelPro", manager()->m_wstrName) << c.pszName;

   }

}


TEST_F(NodeService, StartAndStopAskOnlyTheirRight)
{

   m_pnode->start_service();

   EXPECT_EQ(std::vector < std::string >({ "open manager 983103", "open service 16", "start", "close service", "close manager" }), manager()->m_straCall) << "the start's result is not examined";

   manager()->m_straCall.clear();

   m_pnode->stop_service();

   EXPECT_EQ(std::vector < std::string >({ "open manager 983103", "open service 32", "control 1 with a zeroed status", "close service", "close manager" }), manager()->m_straCall) << "stopping deletes nothing";

   manager()->m_bServiceOpens = false;

   using named_operation = void (::apex_windows::service_node::*)(const ::string &);

   for (auto pfn : { static_cast < named_operation >(&::apex_windows::service_node::start_service), static_cast < named_operation >(&::apex_windows::service_node::stop_service) })
   {

      manager()->m_straCall.clear();

      EXPECT_THROW((m_pnode.m_p->*pfn)("Halvern-VestrelPro"), ::exception) << "a missing service";

      EXPECT_EQ(0, manager()->m_iOpenHandles);

   }

   manager()->m_bManagerOpens = false;

   for (auto pfn : { static_cast < named_operation >(&::apex_windows::service_node::erase_service), static_cast < named_operation >(&::apex_windows::service_node::start_service), static_cast < named_operation >(&::apex_windows::service_node::stop_service) })
   {

      manager()->m_straCall.clear();

      EXPECT_THROW((m_pnode.m_p->*pfn)("Halvern-VestrelPro"), ::exception) << "a manager that cannot be opened";

      EXPECT_EQ(std::vector < std::string >({ "open manager 983103" }), manager()->m_straCall) << "no service asked of a manager that is not there";

   }

}


TEST_F(NodeService, CurrentUsersServiceRunsUnderTheCheckedPassword)
{

   m_papplication->m_bCurrentUser = true;

   ::apex_windows_test::prompt_answer answerWrong;

   answerWrong.m_wstrPassword = L"wrong";

   answerWrong.m_bLogsOn = false;

   manager()->m_answera = { answerWrong, {} };

   m_pnode->create_service();

   EXPECT_EQ(L"HALVERN\\tester", manager()->m_wstrAccount) << "the account Windows reports, not the typed one";

   EXPECT_EQ(L"s3cret", manager()->m_wstrPassword);

   EXPECT_EQ(std::vector < DWORD >({ 0, (DWORD) ERROR_LOGON_FAILURE }), manager()->m_uaPromptError) << "the second prompt shows why";

   EXPECT_EQ(std::vector < std::wstring >({ L"HALVERN\\tester:wrong", L"HALVERN\\tester:s3cret" }), manager()->m_wstraLogon);

   EXPECT_EQ(L"\"zv8 : Halvern/VestrelPro\" Authentication", manager()->m_wstrCaption);

   EXPECT_EQ(L"The Service \"zv8 : Halvern/VestrelPro\" requires current user password for installing Windows Service.", manager()->m_wstrMessage);

   EXPECT_EQ((DWORD) 0x220, manager()->m_uPromptFlags);

   EXPECT_EQ((DWORD) 0, manager()->m_uPackFlags) << "the current user packed plain, as the prompt's input";

   EXPECT_EQ(std::vector < DWORD >({ 514, 338, 257 }), manager()->m_uaUnpackCapacity) << "user, domain and password buffers";

   EXPECT_EQ(0, manager()->m_iTaskBlocks) << "every prompt buffer freed";

   EXPECT_EQ(3, manager()->m_iTaskBlocksFreedWiped) << "the packed user and both answers, wiped first";

   EXPECT_EQ(0, manager()->m_iTaskBlocksFreedUnwiped);

}


TEST_F(NodeService, PromptEndsOnCancelAndAfterRepeatedFailures)
{

   m_papplication->m_bCurrentUser = true;

   ::apex_windows_test::prompt_answer answerBroken;

   answerBroken.m_uResult = ERROR_NO_SUCH_LOGON_SESSION;

   ::apex_windows_test::prompt_answer answerUnreadable;

   answerUnreadable.m_bUnpacks = false;

   ::apex_windows_test::prompt_answer answerRefused;

   answerRefused.m_bLogsOn = false;

   struct case_t { const char * pszName; std::deque < ::apex_windows_test::prompt_answer > answera; int iPrompts; };

   const case_t cases[] =
   {
      { "cancelled", { { ERROR_CANCELLED } }, 1 },
      { "the prompt cannot appear", { answerBroken }, 3 },
      { "answers that cannot be read", { answerUnreadable }, 3 },
      { "a password refused every time", { answerRefused }, 3 },
   };

   for (const auto & c : cases)
   {

      m_pnode->m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());

      manager()->m_answera = c.answera;

      EXPECT_THROW(m_pnode->create_service(), ::exception) << c.pszName;

      auto iPrompts = (int) std::count(manager()->m_straCall.begin(), manager()->m_straCall.end(), std::string("prompt"));

      EXPECT_EQ(c.iPrompts, iPrompts) << c.pszName;

      EXPECT_EQ(0, (int) std::count(manager()->m_straCall.begin(), manager()->m_straCall.end(), std::string("create"))) << c.pszName << ": nothing registered";

      EXPECT_EQ(0, manager()->m_iOpenHandles) << c.pszName;

      EXPECT_EQ(0, manager()->m_iTaskBlocks) << c.pszName;

      EXPECT_EQ(0, manager()->m_iTaskBlocksFreedUnwiped) << c.pszName;

   }

}


TEST_F(NodeService, PromptGivesTheReportedAccountAndTheTypedPassword)
{

   manager()->m_answera = { {} };

   ::string strUser;

   ::string strPassword;

   m_pnode->prompt_service_credentials("Halvern/VestrelPro", strUser, strPassword);

   EXPECT_STREQ("HALVERN\\tester", strUser.c_str());

   EXPECT_STREQ("s3cret", strPassword.c_str());

}



TEST_F(NodeService, NamedCreateRefusesACommandLineThatCouldNameAnotherProgram)
{

   struct case_t { const char * pszLine; bool bCreated; };

   const case_t cases[] =
   {
      { "\"C:\\Program Files\\Halvern\\x.exe\" : service", true },
      { "C:\\Apps\\x.exe : service", true },
      { "C:\\Apps\\X.EXE\t: service", true },
      { "x", true },
      { "C:\\Program Files\\Halvern\\x.exe : service", false },
      { "C:\\Program Files\\Halvern\\x.exe", false },
      { "C:\\Apps\\x\t: service", false },
      { ".exe : service", false },
      { "\"C:\\Program Files\\Halvern\\x.exe : service", false },
   };

   for (const auto & c : cases)
   {

      m_pnode->m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());

      if (c.bCreated)
      {

         EXPECT_NO_THROW(m_pnode->create_service("Halvern-VestrelPro", "x", c.pszLine, "", "")) << c.pszLine;

         EXPECT_EQ(wide_text(c.pszLine), manager()->m_wstrBinaryPath) << c.pszLine;

      }
      else
      {

         EXPECT_THROW(m_pnode->create_service("Halvern-VestrelPro", "x", c.pszLine, "", ""), ::exception) << c.pszLine;

         EXPECT_TRUE(manager()->m_straCall.empty()) << c.pszLine << ": nothing asked of the manager";

      }

   }

}


namespace
{


   // What the manager holds of a service, read with its own calls.
   struct registered_service
   {

      DWORD m_uOpenError = 0;
      std::wstring m_wstrBinaryPath;
      std::wstring m_wstrDisplayName;
      std::wstring m_wstrAccount;
      std::vector < DWORD > m_uaProperty;

   };


   registered_service read_registered_service(const std::wstring & wstrName)
   {

      registered_service service;

      auto hmanager = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);

      auto hservice = ::OpenServiceW(hmanager, wstrName.c_str(), SERVICE_QUERY_CONFIG);

      if (!hservice)
      {

         service.m_uOpenError = ::GetLastError();

         ::CloseServiceHandle(hmanager);

         return service;

      }

      std::vector < BYTE > buffer(8192);

      DWORD cb = 0;

      if (::QueryServiceConfigW(hservice, (QUERY_SERVICE_CONFIGW *) buffer.data(), (DWORD) buffer.size(), &cb))
      {

         auto pconfig = (QUERY_SERVICE_CONFIGW *) buffer.data();

         service.m_wstrBinaryPath = pconfig->lpBinaryPathName;

         service.m_wstrDisplayName = pconfig->lpDisplayName;

         service.m_wstrAccount = pconfig->lpServiceStartName ? pconfig->lpServiceStartName : L"";

         service.m_uaProperty = { pconfig->dwServiceType, pconfig->dwStartType, pconfig->dwErrorControl };

      }

      ::CloseServiceHandle(hservice);

      ::CloseServiceHandle(hmanager);

      return service;

   }


} // namespace


TEST_F(NodeService, TheRealManagerRegistersTheServiceAsAskedAndErasesItOnce)
{

   auto pnode = ::pointer < ::apex_windows::service_node >::adopt(new ::apex_windows::service_node());

   ::string strName;

   strName.format("vestrel-service-test-%u", (unsigned) ::GetCurrentProcessId());

   auto wstrName = wide_text(strName);

   const char * pszLine = "\"C:\\Program Files\\Halvern\\missing.exe\" : service";

   pnode->create_service(strName, "Vestrel service test", pszLine, "", "");

   auto service = read_registered_service(wstrName);

   EXPECT_EQ(0u, service.m_uOpenError);

   EXPECT_EQ(wide_text(pszLine), service.m_wstrBinaryPath);

   EXPECT_EQ(L"Vestrel service test", service.m_wstrDisplayName);

   EXPECT_EQ(L"LocalSystem", service.m_wstrAccount);

   EXPECT_EQ(std::vector < DWORD >({ 0x10, 2, 1 }), service.m_uaProperty);

   try
   {

      pnode->create_service(strName, "again", pszLine, "", "");

      FAIL() << "a second registration of the name";

   }
   catch (const ::last_error_exception & exception)
   {

      EXPECT_EQ((unsigned int) ERROR_SERVICE_EXISTS, exception.m_uLastError);

   }

   EXPECT_NO_THROW(pnode->start_service(strName)) << "its program is missing: the start's failure is not reported";

   EXPECT_NO_THROW(pnode->stop_service(strName)) << "not running: the stop's failure is not reported";

   EXPECT_EQ(L"Vestrel service test", read_registered_service(wstrName).m_wstrDisplayName) << "stopping leaves the registration";

   pnode->erase_service(strName);

   EXPECT_EQ((DWORD) ERROR_SERVICE_DOES_NOT_EXIST, read_registered_service(wstrName).m_uOpenError) << "erased, every handle closed";

   EXPECT_NO_THROW(pnode->erase_service(strName)) << "a missing service is left quietly";

   EXPECT_THROW(pnode->start_service(strName), ::exception);

   EXPECT_THROW(pnode->stop_service(strName), ::exception);

   try
   {

      pnode->create_service("vestrel\\service", "x", pszLine, "", "");

      FAIL() << "a name with a backslash";

   }
   catch (const ::last_error_exception & exception)
   {

      EXPECT_EQ((unsigned int) ERROR_INVALID_NAME, exception.m_uLastError);

   }

}



namespace
{


   // Windows' own calls but the prompt, which answers with the packed credentials it was given
   // the first time and cancels when it is shown again.
   class answering_prompt_control :
      public ::apex_windows::service_control
   {
   public:


      std::vector < DWORD > m_uaPromptError;


      DWORD prompt_for_credentials(CREDUI_INFOW *, DWORD uAuthError, ULONG *, const void * pIn, ULONG cbIn, void ** ppOut, ULONG * pcbOut, DWORD) override
      {

         m_uaPromptError.push_back(uAuthError);

         if (m_uaPromptError.size() > 1)
         {

            return ERROR_CANCELLED;

         }

         *ppOut = allocate_task_memory(cbIn ? cbIn : 1);

         if (cbIn)
         {

            std::memcpy(*ppOut, pIn, cbIn);

         }

         *pcbOut = cbIn;

         return ERROR_SUCCESS;

      }


   };


   class answering_prompt_node :
      public ::apex_windows::service_node
   {
   public:


      ::pointer < answering_prompt_control > m_pcontrol = ::pointer < answering_prompt_control >::adopt(new answering_prompt_control());


      ::pointer < ::apex_windows::service_control > service_control() override
      {

         return m_pcontrol.m_p;

      }


   };


} // namespace


// Wine packs and unpacks no credentials and takes any service logon: the user's name, its split
// and the logon go through Windows, and the account is the one Windows reports.
TEST_F(NodeService, TheRealCredentialCallsGiveTheAccountWindowsReports)
{

   wchar_t wszSam[851] = {};

   ULONG cchSam = 851;

   ASSERT_TRUE(::GetUserNameExW(NameSamCompatible, wszSam, &cchSam));

   auto pnode = ::pointer < answering_prompt_node >::adopt(new answering_prompt_node());

   ::string strUser;

   ::string strPassword;

   {

      ::windows_test::task_memory_spy spy;

      ASSERT_TRUE(spy.m_bRegistered);

      pnode->prompt_service_credentials("Halvern/VestrelPro", strUser, strPassword);

      EXPECT_GT(spy.m_iAllocated.load(), 0);

      EXPECT_EQ(spy.m_iFreed.load(), spy.m_iAllocated.load()) << "every prompt buffer given back";

   }

   EXPECT_EQ(std::wstring(wszSam), wide_text(strUser));

   EXPECT_EQ(std::vector < DWORD >({ 0 }), pnode->m_pcontrol->m_uaPromptError) << "the first answer was taken";

}
