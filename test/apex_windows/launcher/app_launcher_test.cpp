#include "../../node_windows/node/child_program.h"

#include "apex_windows/launcher/app_launcher.h"

#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>


namespace
{


   // A launcher whose last-run record is set here; the other places are the system's.
   class recorded_launcher :
      public ::apex_windows::app_launcher
   {
   public:


      ::file::path m_pathLastRun;


      ::file::path last_run_path() override { return m_pathLastRun; }
      bool executable_exists(const ::file::path & path) override { return ::GetFileAttributesW(::wstring(path.c_str()).c_str()) != INVALID_FILE_ATTRIBUTES; }


   };


   // A folder of its own with a copy of the helper program under the name given.
   struct launcher_folder
   {

      std::wstring m_wstrFolder = child_program::beside_test_program((L"launcher_" + std::to_wstring(::GetCurrentProcessId())).c_str());

      launcher_folder() { ::CreateDirectoryW(m_wstrFolder.c_str(), nullptr); }

      ~launcher_folder()
      {

         for (auto pwsz : { L"\\APP.EXE", L"\\app_app.exe", L"\\launched.txt" })
         {

            ::DeleteFileW((m_wstrFolder + pwsz).c_str());

         }

         ::RemoveDirectoryW(m_wstrFolder.c_str());

      }

      ::file::path program(const wchar_t * pwszName)
      {

         auto wstrPath = m_wstrFolder + L"\\" + pwszName;

         ::CopyFileW(child_program::path().c_str(), wstrPath.c_str(), FALSE);

         return ::file::path(::string(wstrPath.c_str()));

      }

      std::string launched()
      {

         return child_program::read_when_written(std::filesystem::path(m_wstrFolder + L"\\launched.txt"));

      }

   };


   // The handles this process holds, found by asking after every handle value in turn.
   int open_handle_count()
   {

      int iCount = 0;

      for (uintptr_t u = 4; u < 0x10000; u += 4)
      {

         DWORD dwFlags = 0;

         if (::GetHandleInformation((HANDLE) u, &dwFlags))
         {

            iCount++;

         }

      }

      return iCount;

   }


} // namespace


TEST(ApexWindowsAppLauncher, TheHostProgramGetsTheIdentifierAndRunsInItsFolder)
{

   launcher_folder folder;

   recorded_launcher launcher;

   launcher.setup(nullptr, "x64", "grp/my-tool");

   EXPECT_STREQ(launcher.executable_extension().c_str(), ".exe");

   launcher.m_pathLastRun = folder.program(L"app_app.exe");

   EXPECT_STREQ(launcher.parameters().c_str(), "");

   launcher.m_pathLastRun = folder.program(L"APP.EXE");

   EXPECT_STREQ(launcher.parameters().c_str(), " : app=grp/my-tool") << launcher.executable_path().c_str();

   auto iHandlesBefore = open_handle_count();

   launcher.run();

   EXPECT_EQ(open_handle_count(), iHandlesBefore) << "the launcher keeps no handle of the started program";

   // Started in its own folder, with the identifier as one argument after ":".
   EXPECT_EQ(folder.launched(), ":\napp=grp/my-tool\n");

   ::Sleep(200);

}
