#if defined(_WIN32)

#include "node_windows/node/node.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/function/function.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


namespace
{


   // The Windows node with its command runner scripted: it records each line and prints the
   // lines set here with the status set here.
   class scripted_command_node :
      public ::node_windows::node
   {
   public:


      int m_iStatus = 0;
      bool m_bThrow = false;
      std::vector < std::string > m_straPrinted;
      std::vector < std::string > m_straCommandLine;


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path &, int) override
      {

         m_straCommandLine.push_back(::string(scopedstrCommandLine).c_str());

         if (m_bThrow)
         {

            throw ::exception(::error_failed, "cannot start");

         }

         for (auto & strLine : m_straPrinted)
         {

            if (tracefunction.is_set())
            {

               tracefunction(3, ::string(strLine.c_str()), false);

            }

         }

         return m_iStatus;

      }


   };


   ::pointer < scripted_command_node > new_scripted_command_node()
   {

      return ::pointer < scripted_command_node >::adopt(new scripted_command_node());

   }


   std::string test_executable_path()
   {

      wchar_t wsz[MAX_PATH] = {};

      ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

      return ::string(wsz).c_str();

   }


} // namespace


TEST(NodeDeveloperTools, PosixShellPackageNameMapsOnlyCmp)
{

   struct case_t { const char * pszCommand; const char * pszPackage; };

   const case_t cases[] =
   {
      { "cmp", "diffutils" },
      { "CMP", "diffutils" },
      { "cmp.exe", "diffutils" },
      { " cmp.exe ", "diffutils" },
      { "cmp .exe", "diffutils" },
      { "CMP.EXE", "CMP.EXE" },
      { "make", "make" },
      { " Make ", " Make " },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::node_windows::node::posix_shell_package_name(c.pszCommand).c_str(), c.pszPackage) << c.pszCommand;

   }

}


TEST(NodeDeveloperTools, InstallRunsPacmanInMsysAndRefusesOtherShells)
{

   auto pnode = new_scripted_command_node();

   std::vector < std::string > straTraced;

   auto tracefunction = ::function_of < void(int, const ::string &, bool) >([&](int iLevel, const ::string & str, bool)
   {

      straTraced.push_back(std::to_string(iLevel) + ":" + str.c_str());

   });

   pnode->install_posix_shell_command("cmp", e_posix_shell_msys2, tracefunction);

   ASSERT_EQ(pnode->m_straCommandLine.size(), 1u);
   EXPECT_EQ(pnode->m_straCommandLine[0], "C:\\msys64\\usr\\bin\\bash.exe -l -c \"pacman -S --noconfirm 'diffutils'\"");

   const char * pszMessage = "install_posix_shell_command failed for command cmp: installation method not standard, inexistent or not implemented for shell 1";

   try
   {

      pnode->install_posix_shell_command("cmp", e_posix_shell_git_bash, tracefunction);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), pszMessage);

   }

   EXPECT_EQ(pnode->m_straCommandLine.size(), 1u);
   ASSERT_FALSE(straTraced.empty());
   EXPECT_EQ(straTraced.back(), std::string("5:") + pszMessage);

}


TEST(NodeDeveloperTools, GitBashGetsTheCommandInDoubleQuotes)
{

   EXPECT_STREQ(::node_windows::node::git_bash_command_line("a\\b \"c\"").c_str(), "\"C:/Program Files/Git/git-bash.exe\" -i -c \"a\\\\b \\\"c\\\"\"");

   auto pnode = new_scripted_command_node();

   pnode->m_iStatus = 4;

   EXPECT_EQ(pnode->run_in_git_bash("ls", "unused", { 5, 0 }), 4);
   ASSERT_EQ(pnode->m_straCommandLine.size(), 1u);
   EXPECT_EQ(pnode->m_straCommandLine[0], "\"C:/Program Files/Git/git-bash.exe\" -i -c \"ls\"");

   pnode->m_bThrow = true;

   EXPECT_EQ(pnode->run_command_exit_code("x", { 5, 0 }), -1);

}


TEST(NodeDeveloperTools, HasCommandTestsTheFirstPlaceWhereLists)
{

   auto pnode = new_scripted_command_node();

   auto strExisting = test_executable_path();

   struct case_t { std::vector < std::string > straPrinted; bool bPresent; };

   const case_t cases[] =
   {
      { { strExisting + " " }, true },
      { { "", strExisting, "C:\\elsewhere\\prog.exe" }, true },
      { { "C:\\nowhere\\prog.exe", strExisting }, false },
      { {}, false },
   };

   for (auto & c : cases)
   {

      pnode->m_straPrinted = c.straPrinted;

      EXPECT_EQ(pnode->has_command("prog"), c.bPresent) << c.straPrinted.size();

   }

   EXPECT_EQ(pnode->m_straCommandLine.back(), "WHERE prog");

   pnode->has_command("two words");

   EXPECT_EQ(pnode->m_straCommandLine.back(), "WHERE \"two words\"");

}


TEST(NodeDeveloperTools, PosixShellCommandIsPresentOnlyOnExitCodeZero)
{

   auto pnode = new_scripted_command_node();

   pnode->m_straPrinted = { "bash: profile noise" };
   pnode->m_iStatus = 1;

   EXPECT_FALSE(pnode->has_posix_shell_command("make", e_posix_shell_msys2));

   pnode->m_iStatus = 0;
   pnode->m_straPrinted = {};

   EXPECT_TRUE(pnode->has_posix_shell_command("make", e_posix_shell_msys2));

}


TEST(NodeDeveloperTools, CommandInterpreterIsComSpec)
{

   ::node_windows::node node;

   auto wstrComSpec = std::wstring(_wgetenv(L"ComSpec") ? _wgetenv(L"ComSpec") : L"");

   EXPECT_FALSE(wstrComSpec.empty());
   EXPECT_STREQ(node.command_interpreter_path().c_str(), ::file::path(::string(wstrComSpec.c_str())).c_str());

}

#endif
