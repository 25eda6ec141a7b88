#if defined(_WIN32)

#include "node_windows/integration/context.h"
#include "node_windows/node/node.h"
#include "veru/platform/node.h"
#include "../../veru/platform/system_test_support.h"
#include "../../veru/integration/formatted_trace_line.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item_interface.h"
#include "veru/exception/exception.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <io.h>
#include <iterator>
#include <functional>
#include <string>
#include <utility>
#include <vector>


namespace
{


   // The Windows context with its command runner scripted: each line is recorded, the lines set
   // here are printed and the status set here answered.
   class scripted_integration_context :
      public ::veru_windows::integration::context
   {
   public:


      int m_iStatus = 0;
      int m_iPrepare1 = 0;
      bool m_bScriptPrepare1 = false;
      std::vector < std::string > m_straPrinted;
      // Lines printed at another level than information, such as the standard error's.
      std::vector < std::pair < int, std::string > > m_printeda;
      std::vector < std::string > m_straCommandLine;
      std::vector < std::pair < long long, long long > > m_timeaTraceTimeout;
      std::vector < int > m_iaDisplay;
      std::vector < std::string > m_straTraced;
      bool m_bThrow = false;


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path &, int iDisplay) override
      {

         m_iaDisplay.push_back(iDisplay);

         m_straCommandLine.push_back(::string(scopedstrCommandLine).c_str());

         if (m_bThrow)
         {

            throw ::exception(::error_failed, "the runner failed");

         }

         auto timeTimeout = tracefunction.is_set() ? tracefunction.get_callable()->timeout() : ::veru::time { -1, 0 };

         m_timeaTraceTimeout.push_back({ timeTimeout.m_iSecond, timeTimeout.m_iNanosecond });

         for (auto & strLine : m_straPrinted)
         {

            if (tracefunction.is_set())
            {

               tracefunction(3, ::string(strLine.c_str()), false);

            }

         }

         for (auto & printed : m_printeda)
         {

            if (tracefunction.is_set())
            {

               tracefunction(printed.first, ::string(printed.second.c_str()), false);

            }

         }

         return m_iStatus;

      }


      void trace_information_format(const char * pszFormat, ...) override
      {

         va_list arguments;

         va_start(arguments, pszFormat);

         m_straTraced.push_back(formatted_trace_line(pszFormat, arguments));

         va_end(arguments);

      }


      void prepare1(const ::scoped_string & scopedstrA, const ::string & strB) override
      {

         m_iPrepare1++;

         if (!m_bScriptPrepare1)
         {

            ::veru_windows::integration::context::prepare1(scopedstrA, strB);

         }

      }


   };


   ::pointer < scripted_integration_context > new_scripted_integration_context()
   {

      return ::pointer < scripted_integration_context >::adopt(new scripted_integration_context());

   }


   std::string environment_text(const wchar_t * pwszName)
   {

      wchar_t wsz[4096] = {};

      if (::GetEnvironmentVariableW(pwszName, wsz, 4096) == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND)
      {

         return "(unset)";

      }

      return ::string(wsz).c_str();

   }


   // What the function printed on the process's standard output.
   std::string standard_output_of(const std::function < void() > & function)
   {

      auto path = std::filesystem::temp_directory_path() / ("integration_output_" + std::to_string(::GetCurrentProcessId()) + ".txt");

      fflush(stdout);

      FILE * pfile = _wfopen(path.wstring().c_str(), L"w+b");

      int iFormer = _dup(_fileno(stdout));

      _dup2(_fileno(pfile), _fileno(stdout));

      function();

      fflush(stdout);

      _dup2(iFormer, _fileno(stdout));

      _close(iFormer);

      fclose(pfile);

      std::ifstream stream(path, std::ios::binary);

      std::string str((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

      stream.close();

      std::filesystem::remove(path);

      return str;

   }


   std::string integration_failure(const std::function < void() > & function)
   {

      try
      {

         function();

      }
      catch (const ::exception & exception)
      {

         return std::string("exception:") + exception.m_strMessage.c_str();

      }

      return "(nothing thrown)";

   }


} // namespace


TEST(IntegrationContext, PlatformDecidesTheBuildToolValues)
{

   struct case_t { const char * pszPlatform; const char * pszBits; const char * pszPlat2; const char * pszStage; const char * pszLib; };

   const case_t cases[] =
   {
      { "x64", "64", "x86_amd64", "x64", "x64/" },
      { "Win32", "32", " x86", "x86", "x86/" },
   };

   for (auto & c : cases)
   {

      auto pcontext = new_scripted_integration_context();

      pcontext->m_bScriptPrepare1 = true;
      pcontext->m_strPlatform = c.pszPlatform;

      pcontext->prepare_build_environment();

      EXPECT_STREQ(pcontext->m_strBits.c_str(), c.pszBits);
      EXPECT_STREQ(pcontext->m_strVsVarsPlat2.c_str(), c.pszPlat2);
      EXPECT_STREQ(pcontext->m_strStagePlatform.c_str(), c.pszStage);
      EXPECT_STREQ(pcontext->m_strLibPlatform.c_str(), c.pszLib);
      EXPECT_STREQ(pcontext->m_strVsVersion.c_str(), "2022");
      EXPECT_STREQ(pcontext->properties().get_string("sdk1").c_str(), "vc143");
      EXPECT_STREQ(pcontext->properties().get_string("vstools").c_str(), "143");
      EXPECT_EQ(pcontext->m_iPrepare1, 1);

   }

   for (auto pszPlatform : { "x86", "win32", "" })
   {

      auto pcontext = new_scripted_integration_context();

      pcontext->m_strPlatform = pszPlatform;

      EXPECT_EQ(integration_failure([&] { pcontext->prepare_build_environment(); }), "exception:") << pszPlatform;
      EXPECT_EQ(pcontext->m_iPrepare1, 0) << pszPlatform;
      EXPECT_TRUE(pcontext->m_straCommandLine.empty());

   }

}


TEST(IntegrationContext, FoldersOfTheOperatingSystemAndTheBuildAreMadeUnderTheBase)
{

   auto psystem = ::system_test::new_system_with_file_services();

   auto pathBase = std::filesystem::temp_directory_path() / ("integration_folders_" + std::to_string(::GetCurrentProcessId()));

   auto pcontext = new_scripted_integration_context();

   pcontext->m_pathBase = ::file::path((const char *) pathBase.u8string().c_str());

   pcontext->m_strConfiguration = "basis";

   pcontext->prepare_folders("windows");

   EXPECT_TRUE(std::filesystem::is_directory(pathBase / "operating_system-windows" / "include"));
   EXPECT_TRUE(std::filesystem::is_directory(pathBase / "storage-windows" / "x64" / "basis" / "binary"));
   EXPECT_TRUE(std::filesystem::is_directory(pathBase / "storage-windows" / "x64" / "basis" / "library"));

   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) pcontext->m_pathStorage.c_str()), pathBase / "storage-windows"));
   EXPECT_STREQ(pcontext->m_pathBuild.c_str(), (pcontext->m_pathBase / "x64" / "basis" / "build").c_str()) << "the base's folders follow";
   EXPECT_STREQ(pcontext->m_pathSource.c_str(), (pcontext->m_pathBase / "x64" / "basis" / "source").c_str());

   std::error_code errorcode;

   std::filesystem::remove_all(pathBase, errorcode);

}


namespace
{


   // A Windows node that records the variables the build sets through it.
   class variable_node :
      public ::node_windows::node
   {
   public:


      std::vector < std::string > m_straSet;


      void set_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue) override
      {

         m_straSet.push_back(std::string(::string(scopedstrName).c_str()) + "=" + ::string(scopedstrValue).c_str());

         ::node_windows::node::set_environment_variable(scopedstrName, scopedstrValue);

      }


   };


} // namespace


TEST(IntegrationContext, TheBuildEnvironmentMakesItsPrefixAndSetsTheMsysVariablesOnlyWithMsys)
{

   const wchar_t * pwszaName[] = { L"CHERE_INVOKING", L"MSYSTEM", L"MSYS2_PATH_TYPE" };

   const std::vector < std::string > straMsys = { "CHERE_INVOKING=1", "MSYSTEM=MSYS", "MSYS2_PATH_TYPE=inherit" };

   auto pathBase = std::filesystem::temp_directory_path() / ("integration_prefix_" + std::to_string(::GetCurrentProcessId()));

   for (bool bNode : { false, true })
   {

      for (bool bMsys : { false, true })
      {

         auto psystem = ::system_test::new_system_with_file_services();

         auto pnode = ::pointer < variable_node >::adopt(new variable_node());

         auto pnodeFormer = ::platform::system_node();

         ::platform::set_system_node(bNode ? pnode.m_p : nullptr);

         for (auto pwszName : pwszaName)
         {

            ::SetEnvironmentVariableW(pwszName, nullptr);

         }

         auto pathPrefix = pathBase / (std::to_string(bNode) + std::to_string(bMsys)) / "prefix";

         auto pcontext = new_scripted_integration_context();

         pcontext->m_bScriptPrepare1 = true;
         pcontext->m_bMsys = bMsys;
         pcontext->m_pathPrefix = ::file::path((const char *) pathPrefix.u8string().c_str());

         pcontext->prepare_build_environment();

         EXPECT_TRUE(std::filesystem::is_directory(pathPrefix)) << bNode << bMsys;

         std::vector < std::string > straSeen;

         for (auto pwszName : pwszaName)
         {

            if (environment_text(pwszName) != "(unset)")
            {

               straSeen.push_back(::string(pwszName).c_str() + std::string("=") + environment_text(pwszName));

            }

         }

         EXPECT_EQ(straSeen, bMsys ? straMsys : std::vector < std::string >()) << bNode << bMsys;

         EXPECT_EQ(pnode->m_straSet, bNode && bMsys ? straMsys : std::vector < std::string >()) << "set through the system's node when it has one";

         ::platform::set_system_node(pnodeFormer);

      }

   }

   for (auto pwszName : pwszaName)
   {

      ::SetEnvironmentVariableW(pwszName, nullptr);

   }

   std::error_code errorcode;

   std::filesystem::remove_all(pathBase, errorcode);

}


TEST(IntegrationContext, CapturedAssignmentsReachTheProcessEnvironment)
{

   auto pcontext = new_scripted_integration_context();

   pcontext->m_strStagePlatform = "x64";
   pcontext->m_strVsVars = "C:/vs/vcvarsall.bat";
   pcontext->m_straPrinted = { "VESTREL_FOO=1", "=X", "noeq", "VESTREL_EMPTY=", "  VESTREL_BAR=two words  " };
   // Only the script's standard output is its environment: warnings and errors are not.
   pcontext->m_printeda = { { 4, "VESTREL_WARNED=1" }, { 5, "VESTREL_ERRED=1" } };

   ::SetEnvironmentVariableW(L"VESTREL_EMPTY", L"before");

   pcontext->prepare1("64", "64");

   ASSERT_EQ(pcontext->m_straCommandLine.size(), 1u);
   EXPECT_NE(pcontext->m_straCommandLine[0].find("/c \"@call \"C:/vs/vcvarsall.bat\" x64 && @set\""), std::string::npos) << pcontext->m_straCommandLine[0];
   EXPECT_EQ(environment_text(L"VESTREL_FOO"), "1");
   EXPECT_EQ(environment_text(L"VESTREL_EMPTY"), "");
   EXPECT_EQ(environment_text(L"VESTREL_BAR"), "two words");
   EXPECT_EQ(environment_text(L"noeq"), "(unset)");
   EXPECT_EQ(environment_text(L"VESTREL_WARNED"), "(unset)");
   EXPECT_EQ(environment_text(L"VESTREL_ERRED"), "(unset)");
   EXPECT_EQ(pcontext->m_timeaTraceTimeout, (std::vector < std::pair < long long, long long > >({ { 15, 0 } }))) << "the script's lines are waited for 15 s";
   EXPECT_EQ(pcontext->m_iaDisplay, std::vector < int >({ 0 })) << "the interpreter's window stays hidden";

}


TEST(IntegrationContext, MsysPathGetsItsToolsAndTheCompilerVariables)
{

   auto pcontext = new_scripted_integration_context();

   pcontext->m_bMsys = true;
   pcontext->m_pathPrefix = ::file::path("C:/prefix");

   auto wstrPath = std::wstring(4096, L'\0');

   wstrPath.resize(::GetEnvironmentVariableW(L"Path", wstrPath.data(), 4096));

   ::string_array straLine;

   straLine.add("Path=V");

   pcontext->apply_developer_environment(straLine);

   EXPECT_EQ(environment_text(L"Path"), "C:\\msys64\\usr\\bin;V");
   EXPECT_EQ(environment_text(L"CC"), "cl");
   EXPECT_STREQ(environment_text(L"PKG_CONFIG_PATH").c_str(), (pcontext->m_pathPrefix / "lib/pkgconfig").c_str());

   ::SetEnvironmentVariableW(L"Path", wstrPath.c_str());

}


TEST(IntegrationContext, AFailingScriptAppliesNothing)
{

   auto pcontext = new_scripted_integration_context();

   pcontext->m_straPrinted = { "VESTREL_FAILED_SCRIPT=1" };
   pcontext->m_iStatus = 1;

   auto strFailure = integration_failure([&] { pcontext->prepare1("64", "64"); });

   EXPECT_NE(strFailure.find("exit code 1"), std::string::npos) << strFailure;
   EXPECT_EQ(environment_text(L"VESTREL_FAILED_SCRIPT"), "(unset)");

   pcontext->m_iStatus = 0;
   pcontext->m_straPrinted = { "no assignment here" };

   EXPECT_NE(integration_failure([&] { pcontext->prepare1("64", "64"); }).find("0 variables"), std::string::npos);

}


TEST(IntegrationContext, MsysSwitchKeepsTheFlagAndChecksTheFolder)
{

   auto pcontext = new_scripted_integration_context();

   pcontext->set_msys(false);

   EXPECT_FALSE(pcontext->m_bMsys);

   if (::GetFileAttributesW(L"C:\\msys64") != INVALID_FILE_ATTRIBUTES)
   {

      GTEST_SKIP() << "C:\\msys64 exists in this prefix";

   }

   EXPECT_EQ(integration_failure([&] { pcontext->set_msys(true); }), "exception:MSYS2 should be installed at \"C:\\msys64\"");
   EXPECT_TRUE(pcontext->m_bMsys);

}


namespace
{


   // MSYS2 looked for in a folder of the test's own.
   class relocated_msys_context :
      public ::veru_windows::integration::context
   {
   public:


      std::wstring m_wstrFolder;


      ::file::path msys_folder() override
      {

         return ::file::path(::string(m_wstrFolder.c_str()));

      }


   };


} // namespace


TEST(IntegrationContext, MsysFolderOfAnOrdinaryUserIsRefused)
{

   wchar_t wszTemp[MAX_PATH] = {};

   ::GetTempPathW(MAX_PATH, wszTemp);

   auto pcontext = ::pointer < relocated_msys_context >::adopt(new relocated_msys_context());

   pcontext->m_wstrFolder = std::wstring(wszTemp) + L"vestrel_msys_" + std::to_wstring(::GetCurrentProcessId());

   ASSERT_TRUE(::CreateDirectoryW(pcontext->m_wstrFolder.c_str(), nullptr));

   auto strFailure = integration_failure([&] { pcontext->set_msys(true); });

   EXPECT_NE(strFailure.find("is not owned by the administrators"), std::string::npos) << strFailure;
   EXPECT_TRUE(pcontext->m_bMsys);

   ::RemoveDirectoryW(pcontext->m_wstrFolder.c_str());

}


TEST(IntegrationContext, BashLinesKeepTheCommandOneArgument)
{

   auto pcontext = new_scripted_integration_context();

   EXPECT_STREQ(pcontext->git_bash_command_line("echo \"hi\"").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c \"echo \\\"hi\\\"\"");
   EXPECT_STREQ(pcontext->bash_command_line("echo \"hi\"").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c 'echo \"hi\"'");
   EXPECT_STREQ(pcontext->bash_command_no_login_line("ls").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -c 'ls'");
   EXPECT_STREQ(pcontext->posix_shell_command_line("make").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -c 'make; exit'");

   // A single quote in the command would end the single-quoted form: it goes in double quotes.
   EXPECT_STREQ(pcontext->bash_command_line("echo 'a' \"b\"").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c \"echo 'a' \\\"b\\\"\"");
   // Backslashes before a quote are doubled so they cannot close the argument.
   EXPECT_STREQ(pcontext->git_bash_command_line("x\\\" & calc").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c \"x\\\\\\\" & calc\"");

   pcontext->m_bMsys = true;

   EXPECT_STREQ(pcontext->git_bash_command_line("ls").c_str(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c \"ls\"");
   EXPECT_STREQ(pcontext->bash_command_line("echo \"hi\"").c_str(), "\"C:\\msys64\\usr\\bin\\bash.exe\" -l -c \"echo \\\"hi\\\"\"");
   EXPECT_STREQ(pcontext->bash_command_no_login_line("echo \"hi\"").c_str(), "\"C:\\msys64\\usr\\bin\\bash.exe\" -c 'echo \"hi\"'");
   EXPECT_STREQ(pcontext->posix_shell_command_line("make").c_str(), "\"C:\\msys64\\usr\\bin\\bash.exe\" -l -c \"make\"");

   // Run: the line reaches the runner; a failure is shown with the command's secrets starred.
   pcontext->m_bMsys = false;
   pcontext->m_iStatus = 3;

   std::string strFailure;

   auto strPrinted = standard_output_of([&] { strFailure = integration_failure([&] { pcontext->bash_command("git clone -- https://u:pw@host/r.git", { 5, 0 }); }); });

   EXPECT_EQ(strFailure, "exception:Command :\n\"\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c 'git clone -- https://***@host/r.git'\"\n\nFailed with code : \"3\"");

   wchar_t wszCurrent[MAX_PATH * 4] = {};

   ::GetCurrentDirectoryW(MAX_PATH * 4, wszCurrent);

   auto strCurrent = std::string(::string(wszCurrent).c_str());

   EXPECT_EQ(strPrinted, "Current Directory: " + strCurrent + "\ngit clone -- https://***@host/r.git\n");

   pcontext->m_iStatus = 7;

   EXPECT_EQ(pcontext->posix_shell_command("make https://u:pw@host", e_posix_shell_msys2, {}), 7);
   EXPECT_EQ(pcontext->m_straCommandLine.back(), "\"C:\\Program Files\\Git\\bin\\bash.exe\" -c 'make https://u:pw@host; exit'");
   EXPECT_EQ(pcontext->m_straTraced, (std::vector < std::string >({ "Current Directory: " + strCurrent + "\n", "make https://***@host\n" })));
   EXPECT_EQ(pcontext->m_iaDisplay, (std::vector < int >({ 0, 0 }))) << "both commands run hidden";

   // Whatever fails while the line runs gives -1.
   pcontext->m_bThrow = true;

   EXPECT_EQ(pcontext->posix_shell_command("make", e_posix_shell_git_bash, {}), -1);

}


TEST(IntegrationContext, PosixPathsAndTemplateVariables)
{

   auto pcontext = new_scripted_integration_context();

   struct case_t { const char * pszPath; const char * pszPosix; };

   const case_t cases[] =
   {
      { "C:\\src\\lib", "/c/src/lib" },
      { "c:\\src", "c:/src" },
      { "D:\\src", "D:/src" },
      { "C:/src", "C:/src" },
      { "C:\\", "/c/" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(pcontext->posix_path(c.pszPath).c_str(), c.pszPosix) << c.pszPath;

   }

   ::string str("%VS_VARS%|%VS_VARS_PLAT2%|%SDK1%|%PLATFORM%");

   pcontext->substitute_variables(str);

   EXPECT_STREQ(str.c_str(), "|||x64");

   pcontext->m_bScriptPrepare1 = true;

   pcontext->prepare_build_environment();

   ::string strTemplate("%STAGEPLATFORM%-%PLATFORM%-%LIBPLATFORM%-%VS_VARS_PLAT2%-%SDK1%");

   pcontext->m_strStagePlatform = "stage";

   pcontext->substitute_variables(strTemplate);

   EXPECT_STREQ(strTemplate.c_str(), "stage-x64-%LIBPLATFORM%-x86_amd64-vc143");

   pcontext->substitute_library_variables(strTemplate);

   EXPECT_STREQ(strTemplate.c_str(), "stage-x64-x64/-x86_amd64-vc143");

   ::string strLibrary("%VS_VARS_PLAT2%|%LIBPLATFORM%");

   pcontext->substitute_library_variables(strLibrary);

   EXPECT_STREQ(strLibrary.c_str(), "x86_amd64|x64/") << "the library form replaces every variable";

}

namespace
{


   // A Windows node whose WHERE finds only "present", at the test program's own path.
   class where_node :
      public ::node_windows::node
   {
   public:


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path &, int) override
      {

         wchar_t wszProgram[MAX_PATH * 4] = {};

         ::GetModuleFileNameW(nullptr, wszProgram, MAX_PATH * 4);

         if (::string(scopedstrCommandLine) == ::string("WHERE present") && tracefunction.is_set())
         {

            tracefunction(3, ::string(wszProgram), false);

         }

         return 0;

      }


   };


} // namespace


TEST(IntegrationContext, ACommandIsFoundOnlyWhereTheSystemsNodeFindsIt)
{

   auto pcontext = new_scripted_integration_context();

   auto pnodeFormer = ::platform::system_node();

   ::platform::set_system_node(nullptr);

   EXPECT_FALSE(pcontext->has_command("present")) << "no node";

   auto pnode = ::pointer < where_node >::adopt(new where_node());

   ::platform::set_system_node(pnode);

   EXPECT_TRUE(pcontext->has_command("present"));
   EXPECT_FALSE(pcontext->has_command("absent"));

   ::platform::set_system_node(pnodeFormer);

}


TEST(IntegrationContext, RegisteringTwiceKeepsTheFirstItem)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   ::node_windows::node node;

   node.register_integration_factory(pfactory);

   auto pitem = pfactory->get_item(::factory::key_of < ::integration::context >());

   ASSERT_TRUE(pitem.is_set());

   node.register_integration_factory(pfactory);

   EXPECT_EQ(pfactory->get_item(::factory::key_of < ::integration::context >()).m_pparticle, pitem.m_pparticle);

   auto pcontext = pfactory->create < ::integration::context >(nullptr);

   ASSERT_TRUE(pcontext.is_set());
   EXPECT_NE(dynamic_cast < ::veru_windows::integration::context * >(pcontext.m_pparticle), nullptr);
   EXPECT_STREQ(pcontext->m_strPlatform.c_str(), "x64");

}

#endif
