#include "node_windows/node/veru_windows_node.h"
#include "child_program.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"
#include "veru/user/interaction/enum_display.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>


namespace
{


   // What one record handed to the shell held.
   struct shell_record_copy
   {

      ULONG m_fMask = 0;
      std::wstring m_wstrVerb;
      bool m_bVerb = false;
      std::wstring m_wstrFile;
      bool m_bParameters = false;
      std::wstring m_wstrParameters;
      bool m_bDirectory = false;
      std::wstring m_wstrDirectory;
      int m_nShow = -1;
      DWORD m_cbSize = 0;

   };


   // The node up to the shell: the records it fills are kept, the shell refuses them all.
   class recording_shell_node :
      public ::veru_windows::node
   {
   public:


      std::vector < shell_record_copy > m_recorda;


      bool call_shell_execute(::_SHELLEXECUTEINFOW * pinfo) override
      {

         shell_record_copy record;

         record.m_cbSize = pinfo->cbSize;
         record.m_fMask = pinfo->fMask;
         record.m_bVerb = pinfo->lpVerb != nullptr;
         record.m_wstrVerb = pinfo->lpVerb ? pinfo->lpVerb : L"";
         record.m_wstrFile = pinfo->lpFile ? pinfo->lpFile : L"";
         record.m_bParameters = pinfo->lpParameters != nullptr;
         record.m_wstrParameters = pinfo->lpParameters ? pinfo->lpParameters : L"";
         record.m_bDirectory = pinfo->lpDirectory != nullptr;
         record.m_wstrDirectory = pinfo->lpDirectory ? pinfo->lpDirectory : L"";
         record.m_nShow = pinfo->nShow;

         m_recorda.push_back(record);

         pinfo->hInstApp = (HINSTANCE) (INT_PTR) SE_ERR_FNF;

         return false;

      }


   };


   ::string shell_child_path()
   {

      return ::string(child_program::path().c_str());

   }


} // namespace


TEST(NodeWindowsShellRuns, ShellRunsAreHiddenWithTheirFolderPrefixedOnceAndNoEmptyTexts)
{

   recording_shell_node node;

   node.run_through_shell("p.exe", "", "D:/tools//bin");

   node.run_elevated("p.exe", "-x", {});

   EXPECT_THROW(node.run_through_shell_and_wait("p.exe", "a", { 1, 0 }, "\\\\?\\D:\\tools"), ::exception);

   EXPECT_THROW(node.run_elevated_and_wait("p.exe", "a", { 1, 0 }, {}), ::exception);

   ASSERT_EQ(node.m_recorda.size(), 4u);

   EXPECT_EQ(node.m_recorda[0].m_cbSize, 112u);
   EXPECT_EQ(node.m_recorda[0].m_fMask, 0u);
   EXPECT_FALSE(node.m_recorda[0].m_bVerb);
   EXPECT_EQ(node.m_recorda[0].m_wstrFile, L"p.exe");
   EXPECT_FALSE(node.m_recorda[0].m_bParameters);
   EXPECT_EQ(node.m_recorda[0].m_wstrDirectory, L"\\\\?\\D:\\tools\\bin");
   EXPECT_EQ(node.m_recorda[0].m_nShow, SW_HIDE);

   EXPECT_EQ(node.m_recorda[1].m_wstrVerb, L"RunAs");
   EXPECT_EQ(node.m_recorda[1].m_wstrParameters, L"-x");
   EXPECT_FALSE(node.m_recorda[1].m_bDirectory);

   EXPECT_EQ(node.m_recorda[2].m_fMask, 0x140u);
   EXPECT_FALSE(node.m_recorda[2].m_bVerb);
   EXPECT_EQ(node.m_recorda[2].m_wstrDirectory, L"\\\\?\\D:\\tools");

   EXPECT_EQ(node.m_recorda[3].m_fMask, 0x140u);
   EXPECT_EQ(node.m_recorda[3].m_wstrVerb, L"RunAs");

   // A folder past the system's length runs nothing: wrapped, it would name the folder it begins with.
   auto strOverlong = ::string("D:/tools/") + ::string(std::string(32767, 'x').c_str());

   EXPECT_THROW(node.run_through_shell("p.exe", "", strOverlong), ::exception);

   EXPECT_THROW(node.run_through_shell_and_wait("p.exe", "a", { 1, 0 }, strOverlong), ::exception);

   EXPECT_EQ(node.m_recorda.size(), 4u) << "nothing handed to the shell";

}


TEST(NodeWindowsShellRuns, LaunchesShowTheWindowAsTheDisplaySays)
{

   struct show_case { int m_iDisplay; int m_nShowLaunch; int m_nShowWait; };

   const show_case casea[] =
   {
      { e_display_default, SW_SHOWDEFAULT, SW_SHOWNORMAL },
      { e_display_none, SW_HIDE, SW_HIDE },
      { (int) e_display_hide, SW_HIDE, SW_HIDE },
      { (int) 0x80000000u, SW_SHOWNORMAL, SW_SHOWNORMAL },
      { 6, SW_SHOWNORMAL, SW_SHOWNORMAL },
      { -5, SW_HIDE, SW_HIDE },
   };

   for (auto & showcase : casea)
   {

      recording_shell_node node;

      unsigned int uProcessIdentifier = 0;

      EXPECT_THROW(node.launch_program("p.exe", "", "C:/x", showcase.m_iDisplay, false, &uProcessIdentifier), ::exception);

      EXPECT_THROW(node.launch_program("p.exe", "", "", showcase.m_iDisplay, true, nullptr), ::exception);

      ::property_set set;

      set.set_property("privileged", ::payload(true));

      EXPECT_THROW(node.launch_program_and_wait("p.exe", "", "", showcase.m_iDisplay, { 1, 0 }, set, nullptr), ::exception);

      ASSERT_EQ(node.m_recorda.size(), 3u);

      EXPECT_EQ(node.m_recorda[0].m_nShow, showcase.m_nShowLaunch) << showcase.m_iDisplay;
      EXPECT_EQ(node.m_recorda[1].m_nShow, showcase.m_nShowLaunch) << showcase.m_iDisplay;
      EXPECT_EQ(node.m_recorda[2].m_nShow, showcase.m_nShowWait) << showcase.m_iDisplay;

      EXPECT_EQ(node.m_recorda[0].m_fMask, 0x440u);
      EXPECT_FALSE(node.m_recorda[0].m_bVerb);
      // Launches pass the folder as given and the parameters even when empty.
      EXPECT_EQ(node.m_recorda[0].m_wstrDirectory, L"C:/x");
      EXPECT_TRUE(node.m_recorda[0].m_bParameters);
      EXPECT_EQ(node.m_recorda[1].m_fMask, 0x400u);
      EXPECT_EQ(node.m_recorda[1].m_wstrVerb, L"RunAs");
      EXPECT_EQ(node.m_recorda[2].m_fMask, 0x540u);
      EXPECT_EQ(node.m_recorda[2].m_wstrVerb, L"RunAs");

   }

}


TEST(NodeWindowsShellRuns, AShellRunAnswersTheExitCodeOr259WhenItOutlivesTheTimeOut)
{

   ::veru_windows::node node;

   EXPECT_EQ(node.run_through_shell_and_wait(shell_child_path(), "exit 7", { 60, 0 }, {}), 7u);

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_EQ(node.run_through_shell_and_wait(shell_child_path(), "sleep 2500", { 1, 0 }, {}), 259u);

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(3));

   EXPECT_EQ(node.run_through_shell_and_wait(shell_child_path(), "sleep 2500", { LLONG_MIN, 0 }, {}), 259u) << "the lowest time-out waits for nothing";

   // A refused start is seen through the seam: the shell's own failure box of a real one
   // would wait for a user.

}


TEST(NodeWindowsShellRuns, AWaitedLaunchWritesWhatHappenedAndEndsTheProgramOnlyOnRequest)
{

   ::veru_windows::node node;

   {

      ::property_set set;

      int iExitCode = 0;

      node.launch_program_and_wait(shell_child_path(), "exit 7", "", e_display_hide, { 60, 0 }, set, &iExitCode);

      EXPECT_EQ(iExitCode, 7);

      ASSERT_NE(set.find_property("pid"), nullptr);

      EXPECT_GT(set.find_property("pid")->as_int64(), 0);

      EXPECT_EQ(set.find_property("timed_out"), nullptr);

      EXPECT_EQ(set.find_property("TerminateProcess_return"), nullptr);

   }

   for (bool bTerminate : { true, false })
   {

      ::property_set set;

      set.set_property("terminate_on_timeout", ::payload(bTerminate));

      int iExitCode = 0;

      node.launch_program_and_wait(shell_child_path(), "sleep 10000", "", e_display_hide, { 2, 0 }, set, &iExitCode);

      EXPECT_EQ(iExitCode, 259) << bTerminate;

      ASSERT_NE(set.find_property("timed_out"), nullptr);

      EXPECT_TRUE(set.find_property("timed_out")->is_true());

      auto uProcessIdentifier = (unsigned int) set.find_property("pid")->as_int64();

      if (bTerminate)
      {

         ASSERT_NE(set.find_property("TerminateProcess_return"), nullptr);

         EXPECT_NE(set.find_property("TerminateProcess_return")->as_int(), 0);

         EXPECT_NE(set.find_property("TerminateProcess_GetLastError"), nullptr);

      }
      else
      {

         EXPECT_EQ(set.find_property("TerminateProcess_return"), nullptr);

      }

      EXPECT_EQ(child_program::is_running(uProcessIdentifier, true), !bTerminate) << bTerminate;

   }

}


TEST(NodeWindowsShellRuns, ALaunchAnswersTheProcessAndAMissingProgramThrows)
{

   ::veru_windows::node node;

   unsigned int uProcessIdentifier = 0;

   node.launch_program(shell_child_path(), "sleep 10000", "", e_display_hide, false, &uProcessIdentifier);

   EXPECT_TRUE(child_program::is_running(uProcessIdentifier, true));

   EXPECT_THROW(node.launch_program("C:/vestrel/no such program.exe", "", "", e_display_hide, false, nullptr), ::exception);

}
