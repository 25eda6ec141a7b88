#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>


// The built program, started as a user would start it, with its standard streams in a file.
namespace
{


   std::wstring folder_of_this_program()
   {

      wchar_t wsz[MAX_PATH];

      auto uLength = ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

      std::wstring wstr(wsz, uLength);

      return wstr.substr(0, wstr.find_last_of(L"\\/") + 1);

   }


   std::wstring new_profile_folder()
   {

      wchar_t wszTemp[MAX_PATH];

      ::GetTempPathW(MAX_PATH, wszTemp);

      auto wstrFolder = std::wstring(wszTemp) + L"vestrel_program_run_" + std::to_wstring(::GetCurrentProcessId());

      ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

      return wstrFolder;

   }


   void write_marker(const std::wstring & wstrPath)
   {

      auto h = ::CreateFileW(wstrPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      ASSERT_NE(h, INVALID_HANDLE_VALUE);

      ::CloseHandle(h);

   }


   std::string text_of(const std::wstring & wstrPath)
   {

      std::ifstream stream(wstrPath.c_str(), std::ios::binary);

      std::stringstream text;

      text << stream.rdbuf();

      return text.str();

   }


   // Starts the program with the profile folder it should read, both streams into one file;
   // answers its exit code, or -1 when it could not start or did not end within a minute.
   long run_program(const std::wstring & wstrArguments, const std::wstring & wstrProfile, const std::wstring & wstrOutput)
   {

      SECURITY_ATTRIBUTES sa{ sizeof(sa), nullptr, TRUE };

      auto hOutput = ::CreateFileW(wstrOutput.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (hOutput == INVALID_HANDLE_VALUE)
      {

         return -1;

      }

      STARTUPINFOW si{};

      si.cb = sizeof(si);

      si.dwFlags = STARTF_USESTDHANDLES;

      si.hStdOutput = hOutput;

      si.hStdError = hOutput;

      auto wstrCommandLine = L"\"" + folder_of_this_program() + L"vestrel_led_pro.exe\" " + wstrArguments;

      wchar_t wszPrevious[MAX_PATH]{};

      auto uPrevious = ::GetEnvironmentVariableW(L"USERPROFILE", wszPrevious, MAX_PATH);

      // The child inherits this process's environment: its profile is the test's folder.
      ::SetEnvironmentVariableW(L"USERPROFILE", wstrProfile.c_str());

      PROCESS_INFORMATION pi{};

      auto bStarted = ::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);

      ::SetEnvironmentVariableW(L"USERPROFILE", uPrevious ? wszPrevious : nullptr);

      ::CloseHandle(hOutput);

      if (!bStarted)
      {

         return -1;

      }

      DWORD dwExitCode = (DWORD) -1;

      if (::WaitForSingleObject(pi.hProcess, 60'000) == WAIT_OBJECT_0)
      {

         ::GetExitCodeProcess(pi.hProcess, &dwExitCode);

      }
      else
      {

         ::TerminateProcess(pi.hProcess, 1);

      }

      ::CloseHandle(pi.hThread);

      ::CloseHandle(pi.hProcess);

      return (long) dwExitCode;

   }


} // namespace


TEST(ProgramRun, ListsItsComponentsAndLogsTheFilesItCannotOpenYet)
{

   auto wstrProfile = new_profile_folder();

   write_marker(wstrProfile + L"\\trace_using_printf.txt");

   auto wstrOutput = wstrProfile + L"\\output.txt";

   ASSERT_EQ(run_program(L"--log \"my wall.hvnx\" second.hvnx", wstrProfile, wstrOutput), 0);

   auto strOutput = text_of(wstrOutput);

   EXPECT_NE(strOutput.find("Vestrel LED Pro: components built in:\n  crypto_openssl\n"), std::string::npos) << strOutput;

   EXPECT_NE(strOutput.find("  write_text_win32\n"), std::string::npos) << strOutput;

   // One timed trace line per file: elapsed time, the thread, then the text.
   for (auto pszFile : { "my wall.hvnx", "second.hvnx" })
   {

      std::regex regexLine(std::string("(^|\n)\\d\\d:\\d\\d:\\d\\d \\d\\d\\d [^\n]*> not opened \\(the design tool cannot read projects yet\\): ") + pszFile + "\n");

      EXPECT_TRUE(std::regex_search(strOutput, regexLine)) << pszFile << " in:\n" << strOutput;

   }

   EXPECT_EQ(strOutput.find("--log\n"), std::string::npos) << "an option is no file";

   ::DeleteFileW(wstrOutput.c_str());

   ::DeleteFileW((wstrProfile + L"\\trace_using_printf.txt").c_str());

   ::RemoveDirectoryW(wstrProfile.c_str());

}


TEST(ProgramRun, WithoutTheMarkerNothingIsTracedToTheStreams)
{

   auto wstrProfile = new_profile_folder() + L"_plain";

   ::CreateDirectoryW(wstrProfile.c_str(), nullptr);

   auto wstrOutput = wstrProfile + L"\\output.txt";

   ASSERT_EQ(run_program(L"a.hvnx", wstrProfile, wstrOutput), 0);

   auto strOutput = text_of(wstrOutput);

   EXPECT_NE(strOutput.find("components built in:"), std::string::npos) << strOutput;

   EXPECT_EQ(strOutput.find("not opened"), std::string::npos) << "traces go to the debugger output:\n" << strOutput;

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrProfile.c_str());

}
