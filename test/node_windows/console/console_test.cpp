#include "../node/child_program.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>


namespace
{


   // The report of the child's console, by name; empty when it could not run.
   std::map < std::string, std::string > console_report_of_child()
   {

      wchar_t wszFolder[MAX_PATH + 1] = {};

      ::GetTempPathW(MAX_PATH + 1, wszFolder);

      std::wstring wstrReport = std::wstring(wszFolder) + L"vestrel_console_" + std::to_wstring(::GetCurrentProcessId()) + L".txt";

      std::wstring wstrCommandLine = L"\"" + ::child_program::path() + L"\" console \"" + wstrReport + L"\"";

      STARTUPINFOW startupinfo {};

      startupinfo.cb = sizeof(startupinfo);

      PROCESS_INFORMATION processinformation {};

      std::map < std::string, std::string > map;

      // A console of its own: the test's output is a pipe.
      if (!::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startupinfo, &processinformation))
      {

         return map;

      }

      ::WaitForSingleObject(processinformation.hProcess, 60000);

      ::CloseHandle(processinformation.hThread);

      ::CloseHandle(processinformation.hProcess);

      std::ifstream stream(wstrReport.c_str(), std::ios::binary);

      std::string strLine;

      while (std::getline(stream, strLine))
      {

         auto iEqual = strLine.find('=');

         map[strLine.substr(0, iEqual)] = strLine.substr(iEqual + 1);

      }

      stream.close();

      ::DeleteFileW(wstrReport.c_str());

      return map;

   }


} // namespace


TEST(WindowsConsole, SizeCursorAttributesAndTextReachTheProcessConsole)
{

   auto map = console_report_of_child();

   ASSERT_FALSE(map.empty()) << "the child reported nothing";

   struct case_t { const char * m_pszName; const char * m_pszValue; };

   const case_t cases[] =
   {
      { "size", "1" },
      { "window", "0,0,79,24" },
      { "buffer", "80x25" },
      // First cell and count of cells filled.
      { "fill 20 10", "1600 400" },
      { "fill 20 -1", "1600 400" },
      { "fill 20 -3", "1600 400" },
      { "fill 0 -20", "0 480" },
      { "fill 22 1", "1760 80" },
      // Counting back past the first row leaves nothing to fill.
      { "fill 20 -30", "-1 0" },
      { "fill 0 -100", "-1 0" },
      { "cursor", "5,2" },
      { "attribute", "65578 42" },
      { "text", "hi! " },
      { "first", "0" },
      { "code page", "437" },
      { "hidden", "1 0" },
      { "shrunk", "1 59,19" },
      { "console after the end", "0" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(map[c.m_pszName], c.m_pszValue) << c.m_pszName;

   }

}
