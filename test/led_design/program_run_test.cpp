#include "../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "../journeys/journey_driver.h"
#include "led_design_test_support.h"
#include "led_design/format/layers_text.h"
#include "led_design/screen/boxes_layer.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>


// The built program, started as a user would start it, with its standard streams in a file and
// this test as its debugger, which receives the trace lines.
namespace
{


   std::wstring folder_of_this_program()
   {

      wchar_t wsz[MAX_PATH];

      auto uLength = ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

      std::wstring wstr(wsz, uLength);

      return wstr.substr(0, wstr.find_last_of(L"\\/") + 1);

   }


   std::wstring new_output_folder()
   {

      wchar_t wszTemp[MAX_PATH];

      ::GetTempPathW(MAX_PATH, wszTemp);

      auto wstrFolder = std::wstring(wszTemp) + L"vestrel_program_run_" + std::to_wstring(::GetCurrentProcessId());

      ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

      return wstrFolder;

   }


   std::string program_text_of(const std::wstring & wstrPath)
   {

      std::ifstream stream(wstrPath.c_str(), std::ios::binary);

      std::stringstream text;

      text << stream.rdbuf();

      return text.str();

   }


   struct program_run_t
   {

      long m_lExitCode = -1;
      // What the program wrote to the debugger output, in order.
      std::string m_strDebugOutput;

   };


   std::string debug_string_of(HANDLE hProcess, const OUTPUT_DEBUG_STRING_INFO & info)
   {

      std::string str;

      if (info.fUnicode)
      {

         std::wstring wstr(info.nDebugStringLength, L'\0');

         ::ReadProcessMemory(hProcess, info.lpDebugStringData, wstr.data(), wstr.size() * sizeof(wchar_t), nullptr);

         for (auto wch : wstr)
         {

            str += (char) wch;

         }

      }
      else
      {

         str.resize(info.nDebugStringLength);

         ::ReadProcessMemory(hProcess, info.lpDebugStringData, str.data(), str.size(), nullptr);

      }

      while (!str.empty() && str.back() == '\0')
      {

         str.pop_back();

      }

      return str;

   }


   // What the test does while the program runs, between its debug events.
   using while_running = std::function < void(const PROCESS_INFORMATION & pi, const program_run_t & run, DWORD dwMainThreadId) >;


   // The program says when its main loop runs; then it is asked to quit, as often as it takes.
   void quit_once_started(const PROCESS_INFORMATION &, const program_run_t & run, DWORD dwMainThreadId)
   {

      if (dwMainThreadId && run.m_strDebugOutput.find("application started") != std::string::npos)
      {

         ::PostThreadMessageW(dwMainThreadId, WM_QUIT, 0, 0);

      }

   }


   // Debugs the program to the end: its debugger output collected, every exception passed back,
   // the test's step run whenever the program is quiet.
   void debug_to_the_end(const PROCESS_INFORMATION & pi, program_run_t & run, const while_running & step)
   {

      DEBUG_EVENT event{};

      DWORD dwMainThreadId = 0;

      auto dwStart = ::GetTickCount();

      while (::GetTickCount() - dwStart < 120'000)
      {

         if (!::WaitForDebugEvent(&event, 200))
         {

            step(pi, run, dwMainThreadId);

            continue;

         }

         DWORD dwContinue = DBG_CONTINUE;

         switch (event.dwDebugEventCode)
         {
         case CREATE_PROCESS_DEBUG_EVENT:
            if (event.u.CreateProcessInfo.hFile) ::CloseHandle(event.u.CreateProcessInfo.hFile);
            dwMainThreadId = event.dwThreadId;
            break;
         case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) ::CloseHandle(event.u.LoadDll.hFile);
            break;
         case OUTPUT_DEBUG_STRING_EVENT:
            run.m_strDebugOutput += debug_string_of(pi.hProcess, event.u.DebugString);
            break;
         case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            {
               dwContinue = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
         case EXIT_PROCESS_DEBUG_EVENT:
            run.m_lExitCode = (long) event.u.ExitProcess.dwExitCode;
            ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return;
         default:
            break;
         }

         ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, dwContinue);

      }

      // A program that never ended tells where each of its threads waits.
      ::DebugActiveProcessStop(pi.dwProcessId);

      run.m_strDebugOutput += "\n(the program did not end: where its threads wait)\n" + ::journey::backtraces_of(pi.dwProcessId);

      ::TerminateProcess(pi.hProcess, 1);

   }


   // One program run at a time across the test processes of the lane: the runs read their
   // window's pixels off the one screen, where another run's window may lie on top, and they
   // share the user's settings file.
   class program_run_lock
   {
   public:

      HANDLE m_hmutex;

      program_run_lock() :
         m_hmutex(::CreateMutexW(nullptr, FALSE, L"Local\\vestrel_program_run"))
      {
         // An abandoned mutex is owned as well.
         if (m_hmutex)
         {
            ::WaitForSingleObject(m_hmutex, 600'000);
         }
      }

      ~program_run_lock()
      {
         if (m_hmutex)
         {
            ::ReleaseMutex(m_hmutex);
            ::CloseHandle(m_hmutex);
         }
      }

      program_run_lock(const program_run_lock &) = delete;
      program_run_lock & operator = (const program_run_lock &) = delete;

   };


   // Under the run lock no copy of the program should be running: one still running was left by a
   // test process ended from outside (a time-out), and it would take every later run's command line.
   void end_copies_left_running()
   {

      auto hsnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);

      if (hsnapshot == INVALID_HANDLE_VALUE)
      {

         return;

      }

      PROCESSENTRY32W entry{};

      entry.dwSize = sizeof(entry);

      for (auto b = ::Process32FirstW(hsnapshot, &entry); b; b = ::Process32NextW(hsnapshot, &entry))
      {

         if (::_wcsicmp(entry.szExeFile, L"vestrel_led_pro.exe") != 0)
         {

            continue;

         }

         std::cerr << "a copy of the program left running (process " << entry.th32ProcessID << ") is ended\n";

         if (auto hprocess = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID))
         {

            ::TerminateProcess(hprocess, 1);

            ::WaitForSingleObject(hprocess, 10'000);

            ::CloseHandle(hprocess);

         }

      }

      ::CloseHandle(hsnapshot);

   }


   // Starts the program as its debugger, both standard streams into one file.
   program_run_t run_program(const std::wstring & wstrArguments, const std::wstring & wstrOutput, const while_running & step = quit_once_started)
   {

      program_run_lock lock;

      end_copies_left_running();

      // Its window lies on the one screen that the main-screen window tests read pixels off.
      ::draw2d_gdiplus_test::pointer_lock pointerlock;

      program_run_t run;

      SECURITY_ATTRIBUTES sa{ sizeof(sa), nullptr, TRUE };

      auto hOutput = ::CreateFileW(wstrOutput.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      // A run that never started says why: its test would otherwise fail with nothing to read.
      if (hOutput == INVALID_HANDLE_VALUE)
      {

         run.m_strDebugOutput = "(the output file could not be made: error " + std::to_string(::GetLastError()) + ")\n";

         return run;

      }

      STARTUPINFOW si{};

      si.cb = sizeof(si);

      si.dwFlags = STARTF_USESTDHANDLES;

      si.hStdOutput = hOutput;

      si.hStdError = hOutput;

      auto wstrCommandLine = L"\"" + folder_of_this_program() + L"vestrel_led_pro.exe\" " + wstrArguments;

      PROCESS_INFORMATION pi{};

      auto bStarted = ::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, TRUE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &si, &pi);

      const auto dwStartError = ::GetLastError();

      ::CloseHandle(hOutput);

      if (!bStarted)
      {

         run.m_strDebugOutput = "(the program did not start: error " + std::to_string(dwStartError) + ")\n";

         return run;

      }

      debug_to_the_end(pi, run, step);

      // A copy left running would hold the program's mutex, and every later run would hand its
      // command line to it instead of starting.
      if (::WaitForSingleObject(pi.hProcess, 60'000) != WAIT_OBJECT_0)
      {

         ADD_FAILURE() << "the program did not end; ended by the test\n" << run.m_strDebugOutput;

         ::TerminateProcess(pi.hProcess, 1);

         ::WaitForSingleObject(pi.hProcess, 10'000);

      }

      ::CloseHandle(pi.hThread);

      ::CloseHandle(pi.hProcess);

      // An abort says why on the standard error, which the trace never shows.
      if (run.m_lExitCode != 0)
      {

         run.m_strDebugOutput += "\n(exit code " + std::to_string(run.m_lExitCode) + "; the program's standard output and error)\n" + program_text_of(wstrOutput);

      }

      return run;

   }


   // Text-mode output: the run time writes CR LF.
   std::string without_carriage_returns(std::string str)
   {

      std::erase(str, '\r');

      return str;

   }


   // The default design's cabinet colour and its tint, as 0xRRGGBB.
   constexpr unsigned int CABINET_RGB = 0x3F7F7F;
   // More of a layer's colour than the colours window's buttons and the layer list's preview
   // show together: the least the tests then ask of the canvas.
   constexpr long long AWAITED_CANVAS_PIXELS = 100 * 100;
   constexpr unsigned int CABINET_TINT_RGB = 0x95B8B8;


   // The program's shown top-level window; none before it shows.
   HWND shown_window_of(DWORD dwProcessId)
   {

      struct search_t
      {
         DWORD m_dwProcessId;
         HWND m_hwnd;
      } search{ dwProcessId, nullptr };

      ::EnumWindows([](HWND hwnd, LPARAM lparam) -> BOOL
      {
         auto psearch = (search_t *) lparam;
         DWORD dwProcessId = 0;
         ::GetWindowThreadProcessId(hwnd, &dwProcessId);
         if (dwProcessId != psearch->m_dwProcessId || !::IsWindowVisible(hwnd) || ::GetWindow(hwnd, GW_OWNER))
         {
            return TRUE;
         }
         psearch->m_hwnd = hwnd;
         return FALSE;
      }, (LPARAM) &search);

      return search.m_hwnd;

   }


   // The window's client area as the screen shows it, one 0xRRGGBB word per pixel.
   std::vector < unsigned int > client_pixels_of(HWND hwnd)
   {

      RECT rect{};

      ::GetClientRect(hwnd, &rect);

      POINT point{};

      ::ClientToScreen(hwnd, &point);

      if (rect.right <= 0 || rect.bottom <= 0)
      {

         return {};

      }

      BITMAPINFO bitmapinfo{};

      bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bitmapinfo.bmiHeader.biWidth = rect.right;
      bitmapinfo.bmiHeader.biHeight = -rect.bottom;
      bitmapinfo.bmiHeader.biPlanes = 1;
      bitmapinfo.bmiHeader.biBitCount = 32;
      bitmapinfo.bmiHeader.biCompression = BI_RGB;

      void * pbits = nullptr;

      auto hdcScreen = ::GetDC(nullptr);

      auto hdc = ::CreateCompatibleDC(hdcScreen);

      auto hbitmap = ::CreateDIBSection(hdcScreen, &bitmapinfo, DIB_RGB_COLORS, &pbits, nullptr, 0);

      auto hbitmapOld = ::SelectObject(hdc, hbitmap);

      ::BitBlt(hdc, 0, 0, rect.right, rect.bottom, hdcScreen, point.x, point.y, SRCCOPY);

      ::GdiFlush();

      auto puBits = (const unsigned int *) pbits;

      std::vector < unsigned int > pixels(puBits, puBits + (size_t) rect.right * rect.bottom);

      for (auto & u : pixels)
      {

         u &= 0xFFFFFF;

      }

      ::SelectObject(hdc, hbitmapOld);

      ::DeleteObject(hbitmap);

      ::DeleteDC(hdc);

      ::ReleaseDC(nullptr, hdcScreen);

      return pixels;

   }


   long long count_of(const std::vector < unsigned int > & pixels, unsigned int uRgb)
   {

      return std::count(pixels.begin(), pixels.end(), uRgb);

   }


   // What the program's window showed when the awaited colour first appeared in it.
   struct window_seen_t
   {

      bool m_bClosed = false;
      // The close was asked "Are you sure ?", and the test answered "Yes".
      bool m_bAnswered = false;
      // The log's answered count when the test last pressed a message's key.
      int m_iAnsweredWhenPressed = -1;
      RECT m_rect{};
      std::wstring m_wstrTitle;
      LONG m_lStyle = 0;
      std::wstring m_wstrClass;
      std::vector < unsigned int > m_pixels;
      // The X server's icon properties of the window, read by X's own tools.
      std::string m_strXIcon;

   };


   // The pictures of an X icon property listing ("NAME(CARDINAL) = w, h, pixels, w, h, ..."),
   // by width.
   std::map < unsigned int, std::vector < unsigned int > > x_icon_pictures_of(const std::string & strListing)
   {

      std::map < unsigned int, std::vector < unsigned int > > pictures;

      auto iEquals = strListing.find('=');

      if (iEquals == std::string::npos)
      {

         return pictures;

      }

      std::vector < unsigned int > values;

      std::istringstream stream(strListing.substr(iEquals + 1));

      for (std::string str; std::getline(stream, str, ',');)
      {

         values.push_back((unsigned int) std::stoul(str));

      }

      for (size_t i = 0; i + 2 <= values.size();)
      {

         const size_t w = values[i];

         const size_t h = values[i + 1];

         if (i + 2 + w * h > values.size())
         {

            break;

         }

         pictures[(unsigned int) w].assign(values.begin() + (long) i + 2, values.begin() + (long) (i + 2 + w * h));

         i += 2 + w * h;

      }

      return pictures;

   }


   // The icon properties the X server holds for the windows of this title. Wine starts host
   // programs as it starts its own, but their output reaches only a host file.
   std::string x_icon_of_window_titled(const std::wstring & wstrTitle)
   {

      const auto wstrName = L"vestrel_x_icon_" + std::to_wstring(::GetCurrentProcessId()) + L".txt";

      std::wstring wstrCommandLine = L"/bin/sh -c \"for w in $(xdotool search --name '^" + wstrTitle + L"$'); do xprop -id $w -f _NET_WM_ICON 32c _NET_WM_ICON; done > /tmp/" + wstrName + L".part 2>&1; mv /tmp/" + wstrName + L".part /tmp/" + wstrName + L"\"";

      STARTUPINFOW si{ sizeof(si) };

      PROCESS_INFORMATION pi{};

      if (!::CreateProcessW(L"Z:\\bin\\sh", wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      {

         return "the host shell did not start";

      }

      ::CloseHandle(pi.hThread);

      ::CloseHandle(pi.hProcess);

      // The handle of a host process may be signalled before it ends: the listing is whole
      // once it is renamed into place.
      const auto wstrPath = L"Z:\\tmp\\" + wstrName;

      for (auto dwStart = ::GetTickCount(); ::GetFileAttributesW(wstrPath.c_str()) == INVALID_FILE_ATTRIBUTES && ::GetTickCount() - dwStart < 30'000;)
      {

         ::Sleep(50);

      }

      std::ifstream stream(wstrPath.c_str(), std::ios::binary);

      std::string strOutput((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

      stream.close();

      ::DeleteFileW(wstrPath.c_str());

      return strOutput;

   }


   // Once the quit question shows, it is answered "Yes".
   void answer_yes_once_asked(window_seen_t & seen, const PROCESS_INFORMATION & pi, const program_run_t & run)
   {

      if (auto hwnd = shown_window_of(pi.dwProcessId); hwnd && ::journey::answer_message(hwnd, run.m_strDebugOutput, seen.m_iAnsweredWhenPressed))
      {

         seen.m_bAnswered = true;

      }

   }


   // Waits until the window shows the colour, keeps what it shows, then closes it as a user
   // does with the caption's close button, and answers the quit question with "Yes".
   while_running close_once_drawn(window_seen_t & seen, unsigned int uRgbAwaited, const RECT * prectMoveTo = nullptr)
   {

      return [&seen, uRgbAwaited, prectMoveTo](const PROCESS_INFORMATION & pi, const program_run_t & run, DWORD)
      {

         if (seen.m_bClosed)
         {

            answer_yes_once_asked(seen, pi, run);

            return;

         }

         auto hwnd = shown_window_of(pi.dwProcessId);

         if (!hwnd)
         {

            return;

         }

         auto pixels = client_pixels_of(hwnd);

         // More than the tool windows' colour buttons show of a layer's colours: the canvas has drawn.
         if (count_of(pixels, uRgbAwaited) <= AWAITED_CANVAS_PIXELS)
         {

            return;

         }

         // A message the program shows (a file it could not open) is answered first, as the
         // user does: the quit question would come under that modal box.
         if (::journey::messages_of(run.m_strDebugOutput).is_open())
         {

            ::journey::answer_message(hwnd, run.m_strDebugOutput, seen.m_iAnsweredWhenPressed);

            return;

         }

         seen.m_pixels = std::move(pixels);

         wchar_t wszTitle[256]{};

         ::GetWindowTextW(hwnd, wszTitle, 256);

         seen.m_wstrTitle = wszTitle;

         seen.m_lStyle = ::GetWindowLongW(hwnd, GWL_STYLE);

         seen.m_strXIcon = x_icon_of_window_titled(wszTitle);

         wchar_t wszClass[256]{};

         ::GetClassNameW(hwnd, wszClass, 256);

         seen.m_wstrClass = wszClass;

         ::GetWindowRect(hwnd, &seen.m_rect);

         // The user moves and sizes the window before closing it. Asked, not waited for: the
         // program writes debug strings while it lays itself out anew, and those wait for this
         // debugger.
         if (prectMoveTo)
         {

            ::SetWindowPos(hwnd, nullptr, prectMoveTo->left, prectMoveTo->top, prectMoveTo->right - prectMoveTo->left, prectMoveTo->bottom - prectMoveTo->top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);

         }

         ::PostMessageW(hwnd, WM_CLOSE, 0, 0);

         seen.m_bClosed = true;

      };

   }


} // namespace


TEST(ProgramRun, ListsItsComponentsAndTracesTheFileItIsAskedToOpen)
{

   auto wstrFolder = new_output_folder();

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"--log \"my wall.hvnx\" second.hvnx", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   auto strOutput = without_carriage_returns(program_text_of(wstrOutput));

   EXPECT_NE(strOutput.find("Vestrel LED Pro: components built in:\n  crypto_openssl\n"), std::string::npos) << strOutput;

   EXPECT_NE(strOutput.find("  write_text_win32\n"), std::string::npos) << strOutput;

   EXPECT_NE(run.m_strDebugOutput.find("--log argument present\n"), std::string::npos) << run.m_strDebugOutput;

   // One timed trace line for the first file: elapsed time, the thread, then the text.
   std::regex regexLine("(^|\n)\\d\\d:\\d\\d:\\d\\d \\d\\d\\d [^\n]*> application::on_request e_command_file_open : my wall.hvnx\n");

   EXPECT_TRUE(std::regex_search(run.m_strDebugOutput, regexLine)) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_strDebugOutput.find("e_command_file_open : --log"), std::string::npos) << "an option is no file";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, LoadsTheBackEndsItsDrawingFileAndImagingPropertyNameAndFallsBackFromUnknownOnes)
{

   wchar_t wszRoaming[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"APPDATA", wszRoaming, MAX_PATH), 0u);

   auto wstrSystem = std::wstring(wszRoaming) + L"\\system";

   ::CreateDirectoryW(wstrSystem.c_str(), nullptr);

   auto wstrDrawingFile = wstrSystem + L"\\draw2d.txt";

   struct case_t
   {
      const char * m_pszDrawingFile;
      const wchar_t * m_pwszArguments;
      std::vector < std::string > m_straPresent;
      std::vector < std::string > m_straAbsent;
   };

   const case_t casea[] =
   {
      // As an editor saves it: with a line end.
      { "gdiplus\r\n", L"--imaging=wic backend.hvnx", { "Back-end component \"draw2d_gdiplus\" chosen.\n", "Back-end component \"imaging_wic\" chosen.\n" }, {} },
      // Names no component has: the next one that exists.
      { "opengl\r\n", L"--imaging=freeimage backend.hvnx", { "Back-end component \"draw2d_gdiplus\" chosen.\n", "Back-end component \"imaging_wic\" chosen.\n" }, { "draw2d_opengl\" chosen", "imaging_freeimage\" chosen" } },
   };

   auto wstrFolder = new_output_folder() + L"_backend";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   for (auto & c : casea)
   {

      {
         std::ofstream stream(wstrDrawingFile.c_str(), std::ios::binary | std::ios::trunc);
         stream << c.m_pszDrawingFile;
      }

      auto run = run_program(c.m_pwszArguments, wstrOutput);

      auto strOutput = without_carriage_returns(program_text_of(wstrOutput));

      EXPECT_EQ(run.m_lExitCode, 0) << c.m_pszDrawingFile << run.m_strDebugOutput << strOutput;

      EXPECT_NE(run.m_strDebugOutput.find("application started"), std::string::npos) << "it draws and runs: " << c.m_pszDrawingFile;

      EXPECT_NE(run.m_strDebugOutput.find("axis::session::~session()"), std::string::npos) << "its session is the axis layer's" << run.m_strDebugOutput;

      for (auto & str : c.m_straPresent)
      {
         EXPECT_NE(strOutput.find(str), std::string::npos) << str << strOutput;
      }

      for (auto & str : c.m_straAbsent)
      {
         EXPECT_EQ(strOutput.find(str), std::string::npos) << str << strOutput;
      }

   }

   ::DeleteFileW(wstrDrawingFile.c_str());

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, ReachesItsMainLoopAndEndsWhenAskedToQuit)
{

   auto wstrFolder = new_output_folder() + L"_loop";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   // The last start step records the program as the one last run.
   wchar_t wszRoaming[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"APPDATA", wszRoaming, MAX_PATH), 0u);

   auto wstrLastRun = std::wstring(wszRoaming) + L"\\Halvern\\VestrelPro\\last_run_path.txt";

   ::DeleteFileW(wstrLastRun.c_str());

   auto run = run_program(L"loop.hvnx", wstrOutput);

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   auto iStarted = run.m_strDebugOutput.find("application started: the main loop runs until it is asked to quit");

   auto iOpened = run.m_strDebugOutput.find("e_command_file_open : loop.hvnx");

   auto iEnded = run.m_strDebugOutput.find("main loop ended");

   ASSERT_NE(iStarted, std::string::npos) << run.m_strDebugOutput;

   ASSERT_NE(iOpened, std::string::npos) << run.m_strDebugOutput;

   ASSERT_NE(iEnded, std::string::npos) << run.m_strDebugOutput;

   EXPECT_LT(iOpened, iStarted) << "the initial request comes before the started one";

   EXPECT_LT(iStarted, iEnded);

   EXPECT_NE(run.m_strDebugOutput.find("app/_matter/main/_std/_std/marta.dedicatory not found"), std::string::npos) << "the system thread's resource check ran";

   EXPECT_NE(program_text_of(wstrLastRun).find(".exe"), std::string::npos) << "the start ran its initialisation to the end";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, WritesItsInstanceFilesUnderTheRoamingFolder)
{

   wchar_t wszRoaming[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"APPDATA", wszRoaming, MAX_PATH), 0u);

   auto wstrInstance = std::wstring(wszRoaming) + L"\\Halvern\\VestrelPro\\instance\\";

   auto wstrFolder = new_output_folder() + L"_instance";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"instance-check.hvnx", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   // The newest command-line file of this process names the argument.
   WIN32_FIND_DATAW data{};

   auto hfind = ::FindFirstFileW((wstrInstance + L"*_command_line.txt").c_str(), &data);

   ASSERT_NE(hfind, INVALID_HANDLE_VALUE);

   bool bFound = false;

   do
   {

      bFound = bFound || program_text_of(wstrInstance + data.cFileName).find("instance-check.hvnx") != std::string::npos;

   } while (::FindNextFileW(hfind, &data));

   ::FindClose(hfind);

   EXPECT_TRUE(bFound);

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


namespace
{


   // The program's data database in the roaming folder; empty without the folder's variable.
   std::wstring roaming_database()
   {

      wchar_t wszRoaming[MAX_PATH];

      if (::GetEnvironmentVariableW(L"APPDATA", wszRoaming, MAX_PATH) == 0)
      {

         return {};

      }

      return std::wstring(wszRoaming) + L"\\Halvern\\VestrelPro\\app.sqlite";

   }


   std::string utf8_of(const std::wstring & wstr)
   {

      char sz[MAX_PATH * 3] = {};

      ::WideCharToMultiByte(CP_UTF8, 0, wstr.c_str(), -1, sz, sizeof(sz), nullptr, nullptr);

      return sz;

   }


   // The rows of the file whose key ends with the text, read by a connection of the test's own.
   int rows_ending_with(const std::string & strPath, const char * pszEnd)
   {

      sqlite3 * psqlite = nullptr;

      int iCount = -1;

      sqlite3_stmt * pstmt = nullptr;

      if (sqlite3_open_v2(strPath.c_str(), &psqlite, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
         && sqlite3_prepare_v2(psqlite, "select count(*) from blobtable where id like '%' || ?", -1, &pstmt, nullptr) == SQLITE_OK
         && sqlite3_bind_text(pstmt, 1, pszEnd, -1, SQLITE_TRANSIENT) == SQLITE_OK
         && sqlite3_step(pstmt) == SQLITE_ROW)
      {

         iCount = sqlite3_column_int(pstmt, 0);

      }

      sqlite3_finalize(pstmt);

      sqlite3_close(psqlite);

      return iCount;

   }


} // namespace


TEST(ProgramRun, KeepsItsDataDatabaseInTheRoamingFolder)
{

   // Until the file is read: another run's test would remove or hold it.
   program_run_lock lock;

   auto wstrDatabase = roaming_database();

   ASSERT_FALSE(wstrDatabase.empty());

   auto wstrFolder = new_output_folder() + L"_database";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"database-check.hvnx", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   ASSERT_NE(::GetFileAttributesW(wstrDatabase.c_str()), INVALID_FILE_ATTRIBUTES);

   sqlite3 * psqlite = nullptr;

   ASSERT_EQ(sqlite3_open_v2(utf8_of(wstrDatabase).c_str(), &psqlite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);

   sqlite3_stmt * pstmt = nullptr;

   ASSERT_EQ(sqlite3_prepare_v2(psqlite, "select count(*) from sqlite_master where name in ('blobtable', 'primary_unique')", -1, &pstmt, nullptr), SQLITE_OK);

   ASSERT_EQ(sqlite3_step(pstmt), SQLITE_ROW);

   EXPECT_EQ(sqlite3_column_int(pstmt, 0), 2) << "the table and its index";

   sqlite3_finalize(pstmt);

   sqlite3_close(psqlite);

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


// Another program holds the data database (BEGIN EXCLUSIVE) as this one starts: the window shows
// as usual, and what the start stored reaches the file once it is let go.
TEST(ProgramRun, StartedWhileAnotherProgramHoldsItsDataDatabaseItShowsItsWindowAndStoresLater)
{

   // The file is another run's while that run lasts.
   program_run_lock lock;

   auto wstrDatabase = roaming_database();

   ASSERT_FALSE(wstrDatabase.empty());

   ::DeleteFileW(wstrDatabase.c_str());

   auto wstrFolder = wstrDatabase.substr(0, wstrDatabase.find_last_of(L'\\'));

   ::CreateDirectoryW(wstrFolder.substr(0, wstrFolder.find_last_of(L'\\')).c_str(), nullptr);

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   const auto strDatabase = utf8_of(wstrDatabase);

   sqlite3 * psqliteHolder = nullptr;

   ASSERT_EQ(sqlite3_open(strDatabase.c_str(), &psqliteHolder), SQLITE_OK) << strDatabase;

   // A new file: the program makes its table once the file is let go.
   ASSERT_EQ(sqlite3_exec(psqliteHolder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

   led_design_test::temporary_folder folder("vestrel_program_run_held_database");

   DWORD dwStart = 0;

   DWORD dwShown = 0;

   bool bStored = false;

   auto step = [&](const PROCESS_INFORMATION & pi, const program_run_t & run, DWORD dwMainThreadId)
   {

      if (!dwShown)
      {

         if (shown_window_of(pi.dwProcessId))
         {

            dwShown = ::GetTickCount();

            sqlite3_exec(psqliteHolder, "COMMIT", nullptr, nullptr, nullptr);

         }

         return;

      }

      bStored = bStored || rows_ending_with(strDatabase, "system_locale") > 0;

      if (bStored || ::GetTickCount() - dwShown > 30'000)
      {

         quit_once_started(pi, run, dwMainThreadId);

      }

   };

   dwStart = ::GetTickCount();

   auto run = run_program(L"", (folder.m_path / "output.txt").wstring(), step);

   sqlite3_close(psqliteHolder);

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   ASSERT_NE(dwShown, 0u) << run.m_strDebugOutput;

   // A generous bound: it showed after 1.6 s with the file free, and waited for the file before.
   EXPECT_LT(dwShown - dwStart, 8'000u) << "the window showed after " << dwShown - dwStart << " ms";

   EXPECT_TRUE(bStored) << "the start's values reached the file while the program ran\n" << run.m_strDebugOutput;

}


TEST(ProgramRun, WithoutFilesNothingIsOpened)
{

   auto wstrFolder = new_output_folder() + L"_plain";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_NE(program_text_of(wstrOutput).find("components built in:"), std::string::npos);

   EXPECT_EQ(run.m_strDebugOutput.find("e_command_file_open"), std::string::npos) << run.m_strDebugOutput;

   EXPECT_NE(run.m_strDebugOutput.find("application started"), std::string::npos) << "the started request comes without files too";

   EXPECT_EQ(run.m_strDebugOutput.find("--log argument present"), std::string::npos) << "no --log, no log.txt";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


namespace
{


   // The default value of a key of the current user's classes; empty when there is none.
   std::wstring user_class_text(const wchar_t * pwszKey)
   {

      wchar_t wsz[1024] = {};

      DWORD dwSize = sizeof(wsz);

      auto wstrKey = std::wstring(L"Software\\Classes\\") + pwszKey;

      if (::RegGetValueW(HKEY_CURRENT_USER, wstrKey.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, wsz, &dwSize) != ERROR_SUCCESS)
      {

         return {};

      }

      return wsz;

   }


} // namespace


TEST(ProgramRun, EveryStartRegistersTheProjectFileTypeWithTheProgramPathQuoted)
{

   ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.hvnx");

   ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Halvern_VestrelPro");

   auto wstrFolder = new_output_folder() + L"_file_type";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_EQ(user_class_text(L".hvnx"), L"Halvern_VestrelPro");

   auto wstrCommand = user_class_text(L"Halvern_VestrelPro\\shell\\open\\command");

   const auto wstrExpected = L"\"" + folder_of_this_program() + L"vestrel_led_pro.exe\" \"%1\"";

   EXPECT_EQ(::_wcsicmp(wstrCommand.c_str(), wstrExpected.c_str()), 0) << "the command: " << std::string(wstrCommand.begin(), wstrCommand.end());

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, StartedWithoutAFileItShowsTheDefaultDesignInAFramedWindowAndEndsWhenClosed)
{

   auto wstrFolder = new_output_folder() + L"_window";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   window_seen_t seen;

   auto run = run_program(L"", wstrOutput, close_once_drawn(seen, CABINET_RGB));

   ASSERT_TRUE(seen.m_bClosed) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_NE(run.m_strDebugOutput.find("main loop ended"), std::string::npos) << "closing the window ends the main loop";

   EXPECT_EQ(seen.m_wstrTitle, L"Vestrel LED Pro");

   EXPECT_EQ(seen.m_lStyle & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);

   EXPECT_EQ(seen.m_wstrClass, L"zv8_frame") << "the framework's frame class";

   // The program's own icon reaches the desktop at both sizes the system asks (without one
   // Wine shows its default). Read on the X side: Wine answers another process's WM_GETICON
   // with none.
   auto xicons = x_icon_pictures_of(seen.m_strXIcon);

   ASSERT_EQ(xicons[32].size(), 32u * 32u) << seen.m_strXIcon;

   EXPECT_EQ(xicons[16].size(), 16u * 16u);

   // The drawing's clear top rows, its white frame row and a cabinet's colour.
   EXPECT_EQ(xicons[32][0], 0u);

   EXPECT_EQ(xicons[32][4 * 32 + 5], 0xFFFFFFFFu);

   EXPECT_EQ(xicons[32][6 * 32 + 3], 0xFF000000u | CABINET_RGB);

   // Cabinets of 128 pixels at scale 1 in the colour and its tint by turns, as many as the
   // window's size (another run may have left a small one) and the tool window leave in view.
   EXPECT_GT(count_of(seen.m_pixels, CABINET_RGB), 100 * 100);

   EXPECT_GT(count_of(seen.m_pixels, CABINET_TINT_RGB), 100 * 100);

   // The framework's checks and the frame builds are debug trace lines, off at the default
   // level: neither the program's output nor the debugger sees them.
   auto strOutput = program_text_of(wstrOutput);

   // The window draws on the element's graphics thread, which prints its drawing batch limit
   // as it starts.
   EXPECT_NE(strOutput.find("result2 "), std::string::npos) << strOutput;

   for (auto psz : { "abcdefghijklmnopqrstuvwxyz", "ptask is NULL", "Going to call task suffix", "create_layers_from_string", "has changed" })
   {

      EXPECT_EQ(strOutput.find(psz), std::string::npos) << psz << "\n" << strOutput;

      EXPECT_EQ(run.m_strDebugOutput.find(psz), std::string::npos) << psz << "\n" << run.m_strDebugOutput;

   }

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


namespace
{


   constexpr unsigned int RED_RGB = 0xC81E28;
   constexpr unsigned int BLUE_RGB = 0x1E28C8;


   // The project as the design tool writes it: one screen of 3 by 2 cabinets, red and blue.
   void write_red_wall(const std::filesystem::path & path)
   {

      led_design_test::design d;

      d.m_pproject->m_layera.clear();

      auto player = d.m_pproject->add_screen_layer();

      player->m_iColumns = 3;

      player->m_iRows = 2;

      player->m_coloraBox.clear();

      player->m_coloraBox.add(::color::color{ 200, 30, 40, 255 });

      player->m_coloraBoxTint.clear();

      player->m_coloraBoxTint.add(::color::color{ 30, 40, 200, 255 });

      auto strText = d.m_pproject->project_text(PROJECT_MAGIC, "Width:3840\nHeight:2160", true);

      std::ofstream(path, std::ios::binary) << strText.c_str();

   }


} // namespace


TEST(ProgramRun, StartedWithAProjectFileItShowsThatProject)
{

   led_design_test::temporary_folder folder("vestrel_program_run_project");

   write_red_wall(folder.m_path / "red wall.hvnx");

   auto wstrOutput = (folder.m_path / "output.txt").wstring();

   window_seen_t seen;

   auto run = run_program(L"\"" + (folder.m_path / "red wall.hvnx").wstring() + L"\"", wstrOutput, close_once_drawn(seen, RED_RGB));

   ASSERT_TRUE(seen.m_bClosed) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   // Three cabinets of each colour, the tool window over part of them, and no default design.
   EXPECT_GT(count_of(seen.m_pixels, RED_RGB), 100 * 100);

   EXPECT_GT(count_of(seen.m_pixels, BLUE_RGB), 100 * 100);

   EXPECT_LT(count_of(seen.m_pixels, RED_RGB), 6 * 128 * 128);

   EXPECT_EQ(count_of(seen.m_pixels, CABINET_RGB), 0);

}


TEST(ProgramRun, AFileThatIsNoProjectLeavesTheProgramRunningWithTheDefaultDesign)
{

   led_design_test::temporary_folder folder("vestrel_program_run_bad_project");

   std::ofstream(folder.m_path / "notes.hvnx", std::ios::binary) << "not a project";

   auto wstrOutput = (folder.m_path / "output.txt").wstring();

   window_seen_t seen;

   auto run = run_program(L"\"" + (folder.m_path / "notes.hvnx").wstring() + L"\"", wstrOutput, close_once_drawn(seen, CABINET_RGB));

   ASSERT_TRUE(seen.m_bClosed) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_NE(run.m_strDebugOutput.find("notes.hvnx\n"), std::string::npos) << run.m_strDebugOutput;

   EXPECT_GT(count_of(seen.m_pixels, CABINET_TINT_RGB), 0);

}


// Each kind of bad project file leaves the default design on screen, and the log names the
// file and why it was not opened, as the message box does.
TEST(ProgramRun, ABadProjectFileLeavesTheDefaultDesignAndTheLogSaysWhy)
{

   led_design_test::temporary_folder folder("vestrel_program_run_bad_files");

   struct case_t { const char * m_pszName; const char * m_pszContents; const char * m_pszReason; };

   const case_t casea[] =
   {
      { "missing.hvnx", nullptr, "the file does not exist" },
      { "empty.hvnx", "", "the file is empty" },
      { "notes.hvnx", "not a project", "it is not a project file" },
      { "too long.hvnx", "VESTREL_LED_PROJECT v2 1 0\n1 16777217\nName:B\n", "the length of layer 1, 16777217 bytes, is out of range, so none of its 1 layers could be read" },
   };

   for (const auto & c : casea)
   {

      if (c.m_pszContents)
      {

         std::ofstream(folder.m_path / c.m_pszName, std::ios::binary) << c.m_pszContents;

      }

      window_seen_t seen;

      auto run = run_program(L"\"" + (folder.m_path / c.m_pszName).wstring() + L"\"", (folder.m_path / "output.txt").wstring(), close_once_drawn(seen, CABINET_RGB));

      ASSERT_TRUE(seen.m_bClosed) << c.m_pszName << "\n" << run.m_strDebugOutput;

      EXPECT_GT(count_of(seen.m_pixels, CABINET_TINT_RGB), 0) << c.m_pszName;

      const std::string strLine = std::string(c.m_pszName) + "\" cannot be opened: " + c.m_pszReason + ". The open project is unchanged.\n";

      EXPECT_NE(run.m_strDebugOutput.find(strLine), std::string::npos) << strLine << run.m_strDebugOutput;

   }

}


TEST(ProgramRun, TheWindowOpensWhereItWasLastMovedAndSized)
{

   wchar_t wszProfile[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"USERPROFILE", wszProfile, MAX_PATH), 0u);

   auto wstrSettings = std::wstring(wszProfile) + L"\\AppData\\Local\\Vestrel\\settings.network_payload";

   led_design_test::temporary_folder folder("vestrel_program_run_placement");

   const RECT rectMoved{ 100, 120, 1000, 820 };

   window_seen_t seenFirst;

   auto runFirst = run_program(L"", (folder.m_path / "first.txt").wstring(), close_once_drawn(seenFirst, CABINET_RGB, &rectMoved));

   ASSERT_TRUE(seenFirst.m_bClosed) << runFirst.m_strDebugOutput;

   auto strSettings = program_text_of(wstrSettings);

   // All four, as integers, in this order.
   const auto iLeft = strSettings.find("\"main_window_left\": ");
   const auto iTop = strSettings.find("\"main_window_top\": ");
   const auto iRight = strSettings.find("\"main_window_right\": ");
   const auto iBottom = strSettings.find("\"main_window_bottom\": ");

   ASSERT_NE(iLeft, std::string::npos) << strSettings;

   EXPECT_TRUE(iLeft < iTop && iTop < iRight && iRight < iBottom && iBottom != std::string::npos) << strSettings;

   EXPECT_EQ(strSettings.find('.'), std::string::npos) << "no fractions: " << strSettings;

   window_seen_t seen;

   auto run = run_program(L"", (folder.m_path / "second.txt").wstring(), close_once_drawn(seen, CABINET_RGB));

   ::DeleteFileW(wstrSettings.c_str());

   ASSERT_TRUE(seen.m_bClosed) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_EQ(seen.m_rect.left, rectMoved.left);

   EXPECT_EQ(seen.m_rect.top, rectMoved.top);

   EXPECT_EQ(seen.m_rect.right, rectMoved.right);

   EXPECT_EQ(seen.m_rect.bottom, rectMoved.bottom);

}


TEST(ProgramRun, AFirstStartOpensTheWindowOnTheRatioOfTheMainMonitor)
{

   wchar_t wszProfile[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"USERPROFILE", wszProfile, MAX_PATH), 0u);

   auto wstrSettings = std::wstring(wszProfile) + L"\\AppData\\Local\\Vestrel\\settings.network_payload";

   ::DeleteFileW(wstrSettings.c_str());

   led_design_test::temporary_folder folder("vestrel_program_run_first_start");

   window_seen_t seen;

   auto run = run_program(L"", (folder.m_path / "output.txt").wstring(), close_once_drawn(seen, CABINET_RGB));

   ::DeleteFileW(wstrSettings.c_str());

   ASSERT_TRUE(seen.m_bClosed) << run.m_strDebugOutput;

   // 0.05 to 0.89 of 1920 x 1080, truncated: the framework's main window placed it.
   EXPECT_EQ(seen.m_rect.left, 96);

   EXPECT_EQ(seen.m_rect.top, 54);

   EXPECT_EQ(seen.m_rect.right, 1708);

   EXPECT_EQ(seen.m_rect.bottom, 961);

}


// The information lines themselves are below the program's trace level (warnings): the
// in-process start-up test reads them.
TEST(ProgramRun, AskedForItsApplicationInformationItRunsAndEndsWithCodeZero)
{

   led_design_test::temporary_folder folder("vestrel_program_run_information");

   auto run = run_program(L"show_application_information=1", (folder.m_path / "output.txt").wstring());

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_NE(run.m_strDebugOutput.find("main loop ended"), std::string::npos) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_strDebugOutput.find("e_command_file_open"), std::string::npos) << "an option is no file";

}


TEST(ProgramRun, ClosingTheMainWindowEndsTheApplicationsThreadThenTheProcess)
{

   auto wstrFolder = new_output_folder() + L"_close";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   window_seen_t seen;

   auto run = run_program(L"", wstrOutput, close_once_drawn(seen, CABINET_RGB));

   ASSERT_TRUE(seen.m_bClosed) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   auto iThreadEnds = run.m_strDebugOutput.find("application's thread ends: the main loop ends after it");

   auto iLoopEnded = run.m_strDebugOutput.find("main loop ended");

   ASSERT_NE(iThreadEnds, std::string::npos) << "the close went to the application's thread, which ended\n" << run.m_strDebugOutput;

   ASSERT_NE(iLoopEnded, std::string::npos) << run.m_strDebugOutput;

   EXPECT_LT(iThreadEnds, iLoopEnded) << "first the application's thread, then the main loop and the process";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


// A second launch finds the first by its channel, hands over the project it was asked to open
// and ends refused; the first opens that project in its window.
TEST(ProgramRun, ASecondLaunchHandsItsProjectToTheRunningOneAndEnds)
{

   led_design_test::temporary_folder folder("vestrel_program_run_second");

   write_red_wall(folder.m_path / "red wall.hvnx");

   // The first is this test's debuggee: its trace lines wait for the debugger, so the second
   // is watched between debug events, never waited for.
   struct second_t
   {
      bool m_bStarted = false;
      HANDLE m_hProcess = nullptr;
      DWORD m_dwExit = STILL_ACTIVE;
      DWORD m_dwStart = 0;
      DWORD m_dwEnded = 0;
   } second;

   window_seen_t seen;

   auto closeOnceRed = close_once_drawn(seen, RED_RGB);

   auto wstrSecondOutput = (folder.m_path / "second.txt").wstring();

   auto start_second = [&]()
   {

      second.m_bStarted = true;

      auto wstrCommandLine = L"\"" + folder_of_this_program() + L"vestrel_led_pro.exe\" \"" + (folder.m_path / "red wall.hvnx").wstring() + L"\"";

      PROCESS_INFORMATION piSecond{};

      second.m_dwStart = ::GetTickCount();

      if (::journey::start_with_output(wstrCommandLine, wstrSecondOutput, 0, piSecond))
      {

         ::CloseHandle(piSecond.hThread);

         second.m_hProcess = piSecond.hProcess;

      }

   };

   auto step = [&](const PROCESS_INFORMATION & pi, const program_run_t & run, DWORD dwMainThreadId)
   {

      // The first shows the default design before the second starts.
      if (!second.m_bStarted)
      {

         auto hwnd = shown_window_of(pi.dwProcessId);

         if (hwnd && count_of(client_pixels_of(hwnd), CABINET_RGB) > 0)
         {

            start_second();

         }

         return;

      }

      if (second.m_hProcess && !second.m_dwEnded && ::WaitForSingleObject(second.m_hProcess, 0) == WAIT_OBJECT_0)
      {

         ::GetExitCodeProcess(second.m_hProcess, &second.m_dwExit);

         second.m_dwEnded = ::GetTickCount();

      }

      if (second.m_dwEnded)
      {

         closeOnceRed(pi, run, dwMainThreadId);

      }

   };

   auto run = run_program(L"", (folder.m_path / "first.txt").wstring(), step);

   EXPECT_TRUE(second.m_bStarted) << run.m_strDebugOutput;

   auto strSecond = without_carriage_returns(program_text_of(wstrSecondOutput));

   EXPECT_NE(second.m_dwExit, (DWORD) STILL_ACTIVE) << "the second launch ended\n" << strSecond;

   EXPECT_NE(second.m_dwExit, 0u) << "with the refusal's exit, not as a run of its own";

   EXPECT_EQ(strSecond.find("main loop ended"), std::string::npos) << "it made no window of its own\n" << strSecond;

   EXPECT_TRUE(seen.m_bClosed) << "the first shows the handed-over project\n" << run.m_strDebugOutput;

   // The program writes the path with "/".
   auto strOpened = (folder.m_path / "red wall.hvnx").string();

   std::replace(strOpened.begin(), strOpened.end(), '\\', '/');

   EXPECT_NE(run.m_strDebugOutput.find("e_command_file_open : " + strOpened + "\n"), std::string::npos) << strOpened << "\n" << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   if (second.m_hProcess)
   {

      // A second copy left running would hold the program's mutex for every later run.
      if (!second.m_dwEnded)
      {

         ::TerminateProcess(second.m_hProcess, 1);

         ::WaitForSingleObject(second.m_hProcess, 10'000);

      }

      ::CloseHandle(second.m_hProcess);

   }

   std::printf("hand-over: the second launch ran %lu ms\n", (unsigned long) (second.m_dwEnded - second.m_dwStart));

}


// Closing asks first: "No" keeps the program and its window, "Yes" ends it; neither writes the
// tool layout.
TEST(ProgramRun, AClosedWindowAsksFirstStaysOnNoAndEndsOnYesWithoutWritingTheLayout)
{

   wchar_t wszProfile[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"USERPROFILE", wszProfile, MAX_PATH), 0u);

   const auto pathLayout = std::filesystem::path(wszProfile) / L"AppData\\Local\\Vestrel\\settings_layout.network_payload";

   led_design_test::temporary_folder folder("vestrel_program_run_quit");

   std::filesystem::create_directories(pathLayout.parent_path());

   const std::string strLayout = "boxes_x = 30\nboxes_y = 80\nboxes_visible = 1\nraster_x = 500\nraster_y = 300\nraster_visible = 0";

   struct quit_t
   {
      int m_iStep = 0;
      bool m_bStayedOnNo = false;
      int m_iAnsweredWhenPressed = -1;
   } quit;

   program_run_t run;

   {

      // The user's layout is kept aside while no other run can read it (the lock is taken
      // again by the run, which the same thread may).
      program_run_lock lock;

      auto strKept = program_text_of(pathLayout.wstring());

      std::ofstream(pathLayout, std::ios::binary) << strLayout;

      run = run_program(L"", (folder.m_path / "output.txt").wstring(), [&quit](const PROCESS_INFORMATION & pi, const program_run_t & runSoFar, DWORD)
      {

         auto hwnd = shown_window_of(pi.dwProcessId);

         if (!hwnd)
         {

            return;

         }

         switch (quit.m_iStep)
         {
         case 0:
            if (count_of(client_pixels_of(hwnd), CABINET_RGB) > 0)
            {
               ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
               quit.m_iStep = 1;
            }
            break;
         case 1:
            // Escape: its alternative button, "No".
            if (::journey::answer_message(hwnd, runSoFar.m_strDebugOutput, quit.m_iAnsweredWhenPressed, VK_ESCAPE))
            {
               quit.m_iStep = 2;
            }
            break;
         case 2:
         {
            // The question has gone and the window is still there.
            if (!::journey::messages_of(runSoFar.m_strDebugOutput).is_open())
            {
               quit.m_bStayedOnNo = runSoFar.m_strDebugOutput.find("message dialog \"Quit\" answered 1") != std::string::npos;
               ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
               quit.m_iStep = 3;
            }
            break;
         }
         case 3:
            if (::journey::answer_message(hwnd, runSoFar.m_strDebugOutput, quit.m_iAnsweredWhenPressed))
            {
               quit.m_iStep = 4;
            }
            break;
         default:
            break;
         }

      });

      auto strAfter = program_text_of(pathLayout.wstring());

      if (strKept.empty())
      {
         ::DeleteFileW(pathLayout.c_str());
      }
      else
      {
         std::ofstream(pathLayout, std::ios::binary) << strKept;
      }

      EXPECT_EQ(strAfter, strLayout) << "quitting writes no layout";

   }

   EXPECT_TRUE(quit.m_bStayedOnNo) << run.m_strDebugOutput;

   EXPECT_EQ(quit.m_iStep, 4) << run.m_strDebugOutput;

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   EXPECT_NE(run.m_strDebugOutput.find("main loop ended"), std::string::npos) << run.m_strDebugOutput;

}
