// A program the Windows node's tests start, to see the node from another process:
//   exit CODE                     ends with the code
//   sleep MILLISECONDS            sleeps, then ends with 0
//   mutex NAME                    holds the session mutex NAME until the event NAME-release
//                                 is set, after setting NAME-ready
//   refresh USER MACHINE VARIABLE FILE
//                                 with HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE redirected to
//                                 the keys USER and MACHINE below them, refreshes VARIABLE
//                                 from the registry and writes its value (UTF-8) to FILE
//   co_initialize                 asks the node for COM twice on a single-threaded apartment
//   current_directory FOLDER FILE with FOLDER current, writes the node's count and text of the
//                                 current folder to FILE, one per line
//   echo                          copies standard input to standard output until its end,
//                                 then ends with 0
//   input_kind                    writes the file type of its standard input (3: a pipe)
//   start COMMAND_LINE            starts the command line through the process object and
//                                 ends with 0 when it started, 1 when it did not
//   arguments FILE ARGUMENT...    writes the arguments after FILE to it, one per line
//   write OUT ERR [CODE [COUNT]]  writes OUT to standard output and ERR to standard error
//                                 (\r, \n and \\ as escapes), each COUNT times (1), then ends
//                                 with CODE (0)
//   console_processes             writes the count of processes on its console to standard
//                                 output
//   set_event VALUE NAME FILE     sets the event of that handle value and writes "set" to
//                                 FILE when that set the event named NAME, "not set" when not
//   : ARGUMENT...                 as the launcher starts a host program: writes ":" and the
//                                 arguments to "launched.txt" in the current folder
//   console FILE                  drives the console the factory makes and writes what the
//                                 system reports of it to FILE
#include "apex_windows/operating_system/process.h"
#include "node_windows/node/node.h"
#include "veru/console/console.h"
#include "veru/factory/factory.h"

#include "veru/synchronization/mutex.h"

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>


void node_windows_factory(::factory::factory * pfactory);


namespace
{


   std::wstring wide(const char * psz)
   {

      return std::wstring(psz, psz + strlen(psz));

   }


   HANDLE named_event(const std::string & strName)
   {

      return ::CreateEventW(nullptr, TRUE, FALSE, wide(("Local\\" + strName).c_str()).c_str());

   }


   int hold_mutex(const char * pszName)
   {

      auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

      auto pmutex = pnode->create_local_named_mutex(pnode, true, pszName, nullptr);

      auto hReady = named_event(std::string(pszName) + "-ready");

      auto hRelease = named_event(std::string(pszName) + "-release");

      ::SetEvent(hReady);

      ::WaitForSingleObject(hRelease, 60000);

      pmutex->unlock();

      return 0;

   }


   bool redirect(HKEY hkeyRoot, const char * pszPath)
   {

      HKEY hkey = nullptr;

      if (::RegCreateKeyW(hkeyRoot, wide(pszPath).c_str(), &hkey) != ERROR_SUCCESS)
      {

         return false;

      }

      return ::RegOverridePredefKey(hkeyRoot, hkey) == ERROR_SUCCESS;

   }


   int refresh(const char * pszUser, const char * pszMachine, const char * pszVariable, const char * pszFile)
   {

      if (!redirect(HKEY_CURRENT_USER, pszUser) || !redirect(HKEY_LOCAL_MACHINE, pszMachine))
      {

         return 2;

      }

      auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

      if (strcmp(pszVariable, "PATH") == 0)
      {

         pnode->refresh_process_path();

      }
      else
      {

         pnode->refresh_process_environment_variable(pszVariable);

      }

      std::ofstream file(pszFile, std::ios::binary);

      file << pnode->get_environment_variable(pszVariable).c_str();

      return file ? 0 : 3;

   }


   int co_initialize()
   {

      if (::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK)
      {

         return 2;

      }

      auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

      auto errorcodeFirst = pnode->defer_co_initialize_ex(true, false);

      auto errorcodeSecond = pnode->defer_co_initialize_ex(false, false);

      ::CoUninitialize();

      return errorcodeFirst.m_iValue == (long long) RPC_E_CHANGED_MODE && errorcodeSecond.m_iValue == errorcodeFirst.m_iValue ? 0 : 1;

   }


   int current_directory(const char * pszFolder, const char * pszFile)
   {

      if (!::SetCurrentDirectoryW(::wstring(pszFolder).c_str()))
      {

         return 2;

      }

      auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

      ::string str;

      auto uCount = pnode->get_current_directory(str);

      {

         std::ofstream file(pszFile, std::ios::binary);

         file << uCount << "\n" << str.c_str();

      }

      // Wine 8 overflows its stack when a process whose current folder was once longer than
      // MAX_PATH ends normally; ended here, the process skips that.
      ::TerminateProcess(::GetCurrentProcess(), 0);

      return 0;

   }


   int echo()
   {

      auto hInput = ::GetStdHandle(STD_INPUT_HANDLE);

      auto hOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);

      char sz[4096];

      DWORD dwRead = 0;

      while (::ReadFile(hInput, sz, sizeof(sz), &dwRead, nullptr) && dwRead > 0)
      {

         DWORD dwWritten = 0;

         if (!::WriteFile(hOutput, sz, dwRead, &dwWritten, nullptr))
         {

            return 2;

         }

      }

      return 0;

   }


   // How many cells from the first carry the attribute, after every cell was reset.
   std::string filled_cells(HANDLE handle, ::console::console * pconsole, int iFirstRow, int iCount)
   {

      DWORD dw = 0;

      ::FillConsoleOutputAttribute(handle, 0x07, 80 * 25, COORD { 0, 0 }, &dw);

      pconsole->fill_text_attribute(0x1E, iFirstRow, iCount);

      WORD wa[80 * 25] = {};

      ::ReadConsoleOutputAttribute(handle, wa, 80 * 25, COORD { 0, 0 }, &dw);

      int iFirst = -1;

      int iCells = 0;

      for (int i = 0; i < 80 * 25; i++)
      {

         if (wa[i] == 0x1E)
         {

            iFirst = iFirst < 0 ? i : iFirst;

            iCells++;

         }

      }

      return std::to_string(iFirst) + " " + std::to_string(iCells);

   }


   // The console made through the factory, driven, and what the system then reports, one
   // "name=value" line each.
   int console_report(const char * pszFile)
   {

      auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

      ::node_windows_factory(pfactory);

      // Another code page first, so that the console's own is seen to be set.
      ::SetConsoleOutputCP(850);

      auto pconsole = pfactory->create < ::console::console >(nullptr);

      std::ofstream stream(pszFile, std::ios::binary | std::ios::trunc);

      if (!pconsole)
      {

         return 1;

      }

      auto handle = ::GetStdHandle(STD_OUTPUT_HANDLE);

      stream << "size=" << pconsole->set_screen_size(25, 80) << "\n";

      CONSOLE_SCREEN_BUFFER_INFO info {};

      ::GetConsoleScreenBufferInfo(handle, &info);

      stream << "window=" << info.srWindow.Left << "," << info.srWindow.Top << "," << info.srWindow.Right << "," << info.srWindow.Bottom << "\n";

      stream << "buffer=" << info.dwSize.X << "x" << info.dwSize.Y << "\n";

      stream << "fill 20 10=" << filled_cells(handle, pconsole, 20, 10) << "\n";

      stream << "fill 20 -1=" << filled_cells(handle, pconsole, 20, -1) << "\n";

      stream << "fill 20 -3=" << filled_cells(handle, pconsole, 20, -3) << "\n";

      stream << "fill 0 -20=" << filled_cells(handle, pconsole, 0, -20) << "\n";

      stream << "fill 22 1=" << filled_cells(handle, pconsole, 22, 1) << "\n";

      stream << "fill 20 -30=" << filled_cells(handle, pconsole, 20, -30) << "\n";

      stream << "fill 0 -100=" << filled_cells(handle, pconsole, 0, -100) << "\n";

      pconsole->set_cursor_position(2, 5);

      ::GetConsoleScreenBufferInfo(handle, &info);

      stream << "cursor=" << info.dwCursorPosition.X << "," << info.dwCursorPosition.Y << "\n";

      pconsole->set_text_attribute(0x1002A);

      ::GetConsoleScreenBufferInfo(handle, &info);

      stream << "attribute=" << pconsole->m_iTextAttribute << " " << info.wAttributes << "\n";

      pconsole->m_stream << "hi";

      pconsole->write("!?", "!?" + 1);

      char sz[8] = {};

      DWORD dw = 0;

      ::ReadConsoleOutputCharacterA(handle, sz, 4, COORD { 5, 2 }, &dw);

      stream << "text=" << std::string(sz, 4) << "\n";

      stream << "first=" << pconsole->console_reserved_a() << "\n";

      stream << "code page=" << ::GetConsoleOutputCP() << "\n";

      CONSOLE_CURSOR_INFO cursorinfo {};

      stream << "hidden=" << pconsole->set_cursor_visibility(false);

      ::GetConsoleCursorInfo(handle, &cursorinfo);

      stream << " " << cursorinfo.bVisible << "\n";

      // Smaller than the window: the window has to shrink first.
      stream << "shrunk=" << pconsole->set_screen_size(20, 60);

      ::GetConsoleScreenBufferInfo(handle, &info);

      stream << " " << info.srWindow.Right << "," << info.srWindow.Bottom << "\n";

      pconsole.release();

      stream << "console after the end=" << (::GetConsoleWindow() != nullptr) << "\n";

      return 0;

   }


   std::string unescaped(const char * psz)
   {

      std::string str;

      for (; *psz; psz++)
      {

         if (*psz != '\\' || !psz[1])
         {

            str += *psz;

            continue;

         }

         psz++;

         str += *psz == 'r' ? '\r' : *psz == 'n' ? '\n' : *psz;

      }

      return str;

   }


   int write_streams(int argc, char ** argv)
   {

      auto strOutput = unescaped(argv[2]);

      auto strError = unescaped(argv[3]);

      const int iCount = argc > 5 ? atoi(argv[5]) : 1;

      // All of one stream before the other: a reader that drains one stream only while the
      // other has data leaves this child stuck on a full pipe.
      for (auto & [hStream, str] : { std::pair { ::GetStdHandle(STD_OUTPUT_HANDLE), strOutput }, std::pair { ::GetStdHandle(STD_ERROR_HANDLE), strError } })
      {

         for (int i = 0; i < iCount; i++)
         {

            DWORD dw = 0;

            ::WriteFile(hStream, str.data(), (DWORD) str.size(), &dw, nullptr);

         }

      }

      return argc > 4 ? atoi(argv[4]) : 0;

   }


} // namespace


int main(int argc, char ** argv)
{

   // Started in another program's place (a browser's, say): its arguments written for the
   // test, one per line, then a pause as long as the test asks.
   if (auto pszRecord = getenv("VESTREL_CHILD_RECORD"))
   {

      {

         std::ofstream stream(pszRecord, std::ios::binary | std::ios::trunc);

         for (int i = 1; i < argc; i++)
         {

            stream << argv[i] << "\n";

         }

      }

      if (auto pszPause = getenv("VESTREL_CHILD_PAUSE"))
      {

         ::Sleep((DWORD) atoi(pszPause));

      }

      return 0;

   }

   std::string strMode = argc > 1 ? argv[1] : "";

   if (strMode == "exit" && argc > 2)
   {

      return atoi(argv[2]);

   }

   if (strMode == "write" && argc > 3)
   {

      return write_streams(argc, argv);

   }

   if (strMode == ":")
   {

      std::ofstream stream("launched.txt", std::ios::binary | std::ios::trunc);

      for (int i = 1; i < argc; i++)
      {

         stream << argv[i] << "\n";

      }

      return 0;

   }

   if (strMode == "console_processes")
   {

      DWORD dwaProcess[16] = {};

      printf("%lu", (unsigned long) ::GetConsoleProcessList(dwaProcess, 16));

      return 0;

   }

   if (strMode == "set_event" && argc > 4)
   {

      // The value may name an event of this process's own: only the named one counts.
      auto hNamed = ::OpenEventW(SYNCHRONIZE, FALSE, wide(argv[3]).c_str());

      bool bSet = ::SetEvent((HANDLE) (uintptr_t) strtoull(argv[2], nullptr, 10)) != FALSE;

      bSet = bSet && hNamed && ::WaitForSingleObject(hNamed, 0) == WAIT_OBJECT_0;

      std::ofstream stream(argv[4], std::ios::binary | std::ios::trunc);

      stream << (bSet ? "set" : "not set");

      return 0;

   }

   if (strMode == "console" && argc > 2)
   {

      return console_report(argv[2]);

   }

   // The arguments after the file, one per line, as the run time read them.
   if (strMode == "arguments" && argc > 2)
   {

      std::ofstream stream(argv[2], std::ios::binary | std::ios::trunc);

      for (int i = 3; i < argc; i++)
      {

         stream << argv[i] << "\n";

      }

      return 0;

   }

   if (strMode == "sleep" && argc > 2)
   {

      ::Sleep((DWORD) atoi(argv[2]));

      return 0;

   }

   if (strMode == "mutex" && argc > 2)
   {

      return hold_mutex(argv[2]);

   }

   if (strMode == "refresh" && argc > 5)
   {

      return refresh(argv[2], argv[3], argv[4], argv[5]);

   }

   if (strMode == "current_directory" && argc > 3)
   {

      return current_directory(argv[2], argv[3]);

   }

   if (strMode == "start" && argc > 2)
   {

      auto pprocess = ::pointer < ::apex_windows::process >::adopt(new ::apex_windows::process());

      return pprocess->start(argv[2], false, "", 50) ? 0 : 1;

   }

   if (strMode == "input_kind")
   {

      printf("%lu\n", (unsigned long) ::GetFileType(::GetStdHandle(STD_INPUT_HANDLE)));

      return 0;

   }

   if (strMode == "echo")
   {

      return echo();

   }

   if (strMode == "co_initialize")
   {

      return co_initialize();

   }

   return 100;

}
