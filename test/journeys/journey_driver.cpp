#include "journey_driver.h"
#include "main_screen_places.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>


namespace journey
{


   long long window_pixels::count_of(unsigned int uRgb) const
   {

      return std::count(m_pixels.begin(), m_pixels.end(), uRgb);

   }


   long long window_pixels::count_of(unsigned int uRgb, const RECT & rect) const
   {

      long long iCount = 0;

      for (int y = std::max < int >(rect.top, 0); y < std::min < int >(rect.bottom, m_cy); y++)
      {

         for (int x = std::max < int >(rect.left, 0); x < std::min < int >(rect.right, m_cx); x++)
         {

            iCount += at(x, y) == uRgb;

         }

      }

      return iCount;

   }


   namespace
   {


      // The source's rectangle copied into a top-down 32-bit picture.
      window_pixels pixels_from(HDC hdcSource, int x, int y, int cx, int cy)
      {

         window_pixels pixels;

         if (cx <= 0 || cy <= 0)
         {

            return pixels;

         }

         BITMAPINFO bitmapinfo{};

         bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         bitmapinfo.bmiHeader.biWidth = cx;
         bitmapinfo.bmiHeader.biHeight = -cy;
         bitmapinfo.bmiHeader.biPlanes = 1;
         bitmapinfo.bmiHeader.biBitCount = 32;
         bitmapinfo.bmiHeader.biCompression = BI_RGB;

         void * pbits = nullptr;

         auto hdc = ::CreateCompatibleDC(hdcSource);

         auto hbitmap = ::CreateDIBSection(hdcSource, &bitmapinfo, DIB_RGB_COLORS, &pbits, nullptr, 0);

         auto hbitmapOld = ::SelectObject(hdc, hbitmap);

         ::BitBlt(hdc, 0, 0, cx, cy, hdcSource, x, y, SRCCOPY);

         ::GdiFlush();

         auto puBits = (const unsigned int *) pbits;

         pixels.m_cx = cx;

         pixels.m_cy = cy;

         pixels.m_pixels.assign(puBits, puBits + (size_t) cx * cy);

         for (auto & u : pixels.m_pixels)
         {

            u &= 0xFFFFFF;

         }

         ::SelectObject(hdc, hbitmapOld);

         ::DeleteObject(hbitmap);

         ::DeleteDC(hdc);

         return pixels;

      }


   } // namespace


   window_pixels client_pixels_of(HWND hwnd)
   {

      RECT rect{};

      ::GetClientRect(hwnd, &rect);

      POINT point{};

      ::ClientToScreen(hwnd, &point);

      auto hdcScreen = ::GetDC(nullptr);

      auto pixels = pixels_from(hdcScreen, point.x, point.y, rect.right, rect.bottom);

      ::ReleaseDC(nullptr, hdcScreen);

      return pixels;

   }


   window_pixels client_pixels_of(HWND hwnd, const RECT & rect)
   {

      POINT point{ rect.left, rect.top };

      ::ClientToScreen(hwnd, &point);

      auto hdcScreen = ::GetDC(nullptr);

      auto pixels = pixels_from(hdcScreen, point.x, point.y, rect.right - rect.left, rect.bottom - rect.top);

      ::ReleaseDC(nullptr, hdcScreen);

      return pixels;

   }


   window_pixels settled_pixels_of(HWND hwnd)
   {

      auto pixels = client_pixels_of(hwnd);

      wait_until([&]()
      {
         auto pixelsNow = client_pixels_of(hwnd);
         const bool bSettled = pixelsNow.m_pixels == pixels.m_pixels;
         pixels = std::move(pixelsNow);
         return bSettled;
      }, 10'000);

      return pixels;

   }


   void write_bitmap(const window_pixels & pixels, const std::filesystem::path & path)
   {

      const int cbRow = (pixels.m_cx * 3 + 3) & ~3;

      BITMAPFILEHEADER fileheader{};

      BITMAPINFOHEADER infoheader{};

      fileheader.bfType = 0x4D42;

      fileheader.bfOffBits = sizeof(fileheader) + sizeof(infoheader);

      fileheader.bfSize = fileheader.bfOffBits + (DWORD) cbRow * pixels.m_cy;

      infoheader.biSize = sizeof(infoheader);

      infoheader.biWidth = pixels.m_cx;

      infoheader.biHeight = pixels.m_cy;

      infoheader.biPlanes = 1;

      infoheader.biBitCount = 24;

      std::vector < unsigned char > rows((size_t) cbRow * pixels.m_cy);

      for (int y = 0; y < pixels.m_cy; y++)
      {

         auto p = rows.data() + (size_t) (pixels.m_cy - 1 - y) * cbRow;

         for (int x = 0; x < pixels.m_cx; x++, p += 3)
         {

            const auto u = pixels.at(x, y);

            p[0] = (unsigned char) u;
            p[1] = (unsigned char) (u >> 8);
            p[2] = (unsigned char) (u >> 16);

         }

      }

      if (auto pfile = ::_wfopen(path.c_str(), L"wb"))
      {

         std::fwrite(&fileheader, sizeof(fileheader), 1, pfile);
         std::fwrite(&infoheader, sizeof(infoheader), 1, pfile);
         std::fwrite(rows.data(), 1, rows.size(), pfile);
         std::fclose(pfile);

      }

   }


   namespace
   {


      unsigned int crc32_of(const unsigned char * p, size_t c, unsigned int uCrc = 0)
      {

         uCrc = ~uCrc;

         for (size_t i = 0; i < c; i++)
         {

            uCrc ^= p[i];

            for (int iBit = 0; iBit < 8; iBit++)
            {

               uCrc = (uCrc >> 1) ^ (0xEDB88320u & (0u - (uCrc & 1u)));

            }

         }

         return ~uCrc;

      }


      void append_big_endian(std::vector < unsigned char > & bytes, unsigned int u)
      {

         for (int iShift = 24; iShift >= 0; iShift -= 8)
         {

            bytes.push_back((unsigned char) (u >> iShift));

         }

      }


      // Its length, its type and data, and the CRC of those.
      void append_chunk(std::vector < unsigned char > & bytes, const char * pszType, const std::vector < unsigned char > & data)
      {

         append_big_endian(bytes, (unsigned int) data.size());

         const auto iStart = bytes.size();

         bytes.insert(bytes.end(), pszType, pszType + 4);

         bytes.insert(bytes.end(), data.begin(), data.end());

         append_big_endian(bytes, crc32_of(bytes.data() + iStart, bytes.size() - iStart));

      }


      // A zlib stream of stored blocks: no compression to get wrong, and a failure's picture
      // needs none.
      std::vector < unsigned char > stored_zlib_stream(const std::vector < unsigned char > & data)
      {

         constexpr size_t BLOCK_BYTES = 65535;

         std::vector < unsigned char > bytes{ 0x78, 0x01 };

         size_t i = 0;

         do
         {

            const auto c = std::min(BLOCK_BYTES, data.size() - i);

            bytes.push_back(i + c == data.size() ? 1 : 0);

            bytes.push_back((unsigned char) c);
            bytes.push_back((unsigned char) (c >> 8));
            bytes.push_back((unsigned char) ~c);
            bytes.push_back((unsigned char) (~c >> 8));

            bytes.insert(bytes.end(), data.begin() + (std::ptrdiff_t) i, data.begin() + (std::ptrdiff_t) (i + c));

            i += c;

         } while (i < data.size());

         unsigned int uA = 1;

         unsigned int uB = 0;

         for (auto b : data)
         {

            uA = (uA + b) % 65521;

            uB = (uB + uA) % 65521;

         }

         append_big_endian(bytes, (uB << 16) | uA);

         return bytes;

      }


   } // namespace


   void write_png(const window_pixels & pixels, const std::filesystem::path & path)
   {

      std::vector < unsigned char > rows;

      rows.reserve((size_t) (pixels.m_cx * 3 + 1) * pixels.m_cy);

      for (int y = 0; y < pixels.m_cy; y++)
      {

         // Each row with filter type 0: its bytes as they are.
         rows.push_back(0);

         for (int x = 0; x < pixels.m_cx; x++)
         {

            const auto u = pixels.at(x, y);

            rows.push_back((unsigned char) (u >> 16));
            rows.push_back((unsigned char) (u >> 8));
            rows.push_back((unsigned char) u);

         }

      }

      std::vector < unsigned char > header;

      append_big_endian(header, (unsigned int) pixels.m_cx);

      append_big_endian(header, (unsigned int) pixels.m_cy);

      // 8 bits a sample, truecolour, deflate, no filter method beyond the standard's, not
      // interlaced.
      header.insert(header.end(), { 8, 2, 0, 0, 0 });

      std::vector < unsigned char > bytes{ 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

      append_chunk(bytes, "IHDR", header);

      append_chunk(bytes, "IDAT", stored_zlib_stream(rows));

      append_chunk(bytes, "IEND", {});

      std::filesystem::create_directories(path.parent_path());

      std::ofstream stream(path, std::ios::binary);

      stream.write((const char *) bytes.data(), (std::streamsize) bytes.size());

   }


   std::string failure_picture(const window_pixels & pixels, const std::string & strName)
   {

      const auto path = folder_of_this_program() / L"journey_failures" / (strName + ".png");

      write_png(pixels, path);

      return path.string();

   }


   long long differing_pixels(const window_pixels & pixelsA, const window_pixels & pixelsB, const RECT & rect)
   {

      if (pixelsA.m_cx != pixelsB.m_cx || pixelsA.m_cy != pixelsB.m_cy)
      {

         return (long long) (rect.right - rect.left) * (rect.bottom - rect.top);

      }

      long long iDiffering = 0;

      for (int y = std::max < int >(rect.top, 0); y < std::min < int >(rect.bottom, pixelsA.m_cy); y++)
      {

         for (int x = std::max < int >(rect.left, 0); x < std::min < int >(rect.right, pixelsA.m_cx); x++)
         {

            iDiffering += pixelsA.at(x, y) != pixelsB.at(x, y);

         }

      }

      return iDiffering;

   }


   bool wait_until(const std::function < bool() > & condition, DWORD dwTimeOutMs)
   {

      const auto dwStart = ::GetTickCount();

      while (!condition())
      {

         if (::GetTickCount() - dwStart > dwTimeOutMs)
         {

            return false;

         }

         ::Sleep(20);

      }

      return true;

   }


   double time_to_show(HWND hwnd, const RECT & rect, window_pixels & pixels, const std::function < void() > & action, DWORD dwTimeOutMs)
   {

      const auto start = std::chrono::steady_clock::now();

      const auto timeout = std::chrono::milliseconds(dwTimeOutMs);

      action();

      while (std::chrono::steady_clock::now() - start < timeout)
      {

         auto pixelsNow = client_pixels_of(hwnd, rect);

         if (pixelsNow.m_pixels != pixels.m_pixels)
         {

            pixels = std::move(pixelsNow);

            return std::chrono::duration < double, std::milli >(std::chrono::steady_clock::now() - start).count();

         }

      }

      return -1.0;

   }


   namespace
   {


      // The display's pointer follows the messages: moves the display reports itself, and
      // its leaving checks, agree with them.
      void point_display_to(HWND hwnd, int x, int y)
      {

         POINT point{ x, y };

         ::ClientToScreen(hwnd, &point);

         ::SetCursorPos(point.x, point.y);

      }


   } // namespace


   void move_to(HWND hwnd, int x, int y)
   {

      point_display_to(hwnd, x, y);

      ::PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));

   }


   void click_at(HWND hwnd, int x, int y, WPARAM wparamKeys)
   {

      auto lparam = MAKELPARAM(x, y);

      point_display_to(hwnd, x, y);

      ::PostMessageW(hwnd, WM_MOUSEMOVE, wparamKeys, lparam);

      ::PostMessageW(hwnd, WM_LBUTTONDOWN, wparamKeys | MK_LBUTTON, lparam);

      ::PostMessageW(hwnd, WM_LBUTTONUP, wparamKeys, lparam);

   }


   void ctrl_click_at(HWND hwnd, int x, int y)
   {

      const auto uScan = ::MapVirtualKeyW(VK_CONTROL, MAPVK_VK_TO_VSC);

      ::PostMessageW(hwnd, WM_KEYDOWN, VK_CONTROL, 1 | (uScan << 16));

      click_at(hwnd, x, y, MK_CONTROL);

      ::PostMessageW(hwnd, WM_KEYUP, VK_CONTROL, 1 | (uScan << 16) | (3u << 30));

   }


   bool act_and_see(HWND hwnd, const std::function < void() > & action, const RECT & rectChanging)
   {

      const auto pixelsBefore = settled_pixels_of(hwnd);

      action();

      return wait_until([&]() { return differing_pixels(pixelsBefore, client_pixels_of(hwnd), rectChanging) > 0; }, 20'000);

   }


   void drag(HWND hwnd, POINT pointFrom, POINT pointTo)
   {

      // As the hardware gives it: the window under the pointer hears each move with the button
      // held, in order, whatever the display reports meanwhile.
      auto input_at = [hwnd](POINT point, DWORD dwFlags)
      {
         ::ClientToScreen(hwnd, &point);
         INPUT input{};
         input.type = INPUT_MOUSE;
         input.mi.dx = (LONG) ((point.x * 65536LL + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
         input.mi.dy = (LONG) ((point.y * 65536LL + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
         input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwFlags;
         ::SendInput(1, &input, sizeof(input));
      };

      input_at(pointFrom, 0);

      input_at(pointFrom, MOUSEEVENTF_LEFTDOWN);

      constexpr int STEPS = 8;

      for (int i = 1; i <= STEPS; i++)
      {

         input_at({ pointFrom.x + (pointTo.x - pointFrom.x) * i / STEPS, pointFrom.y + (pointTo.y - pointFrom.y) * i / STEPS }, 0);

      }

      input_at(pointTo, MOUSEEVENTF_LEFTUP);

   }


   drag_times drag_in_steps(HWND hwnd, POINT pointGrab, const RECT & rectView, int iSteps)
   {

      constexpr int STEP_POINTS = 3;

      // Out of the raster edge's snapping first: while it holds, the outline stays where it is.
      constexpr int SNAP_CLEARANCE = 60;

      auto post_mouse = [hwnd](UINT uMessage, WPARAM wparam, int x, int y) { ::PostMessageW(hwnd, uMessage, wparam, MAKELPARAM(x, y)); };

      move_to(hwnd, pointGrab.x, pointGrab.y);

      settled_pixels_of(hwnd);

      auto pixels = client_pixels_of(hwnd, rectView);

      const LPARAM lparamShift = 1 | ((LPARAM) ::MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC) << 16);

      ::PostMessageW(hwnd, WM_KEYDOWN, VK_SHIFT, lparamShift);

      post_mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, pointGrab.x, pointGrab.y);

      const int xStart = pointGrab.x + SNAP_CLEARANCE;

      drag_times times;

      if (time_to_show(hwnd, rectView, pixels, [&]() { post_mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, xStart, pointGrab.y); }) < 0)
      {

         return times;

      }

      for (int i = 1; i <= iSteps; i++)
      {

         times.m_daStep.push_back(time_to_show(hwnd, rectView, pixels, [&]() { post_mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, xStart + i * STEP_POINTS, pointGrab.y); }));

      }

      times.m_dRelease = time_to_show(hwnd, rectView, pixels, [&]()
      {
         post_mouse(WM_LBUTTONUP, MK_SHIFT, xStart + iSteps * STEP_POINTS, pointGrab.y);
         ::PostMessageW(hwnd, WM_KEYUP, VK_SHIFT, lparamShift | 0xC0000000);
      });

      return times;

   }


   void press_key(HWND hwnd, UINT uVirtualKey)
   {

      const auto uScan = ::MapVirtualKeyW(uVirtualKey, MAPVK_VK_TO_VSC);

      ::PostMessageW(hwnd, WM_KEYDOWN, uVirtualKey, 1 | (uScan << 16));

      ::PostMessageW(hwnd, WM_KEYUP, uVirtualKey, 1 | (uScan << 16) | (3u << 30));

   }


   void press_chord(HWND hwnd, UINT uModifier, UINT uVirtualKey)
   {

      const auto uScan = ::MapVirtualKeyW(uModifier, MAPVK_VK_TO_VSC);

      ::PostMessageW(hwnd, WM_KEYDOWN, uModifier, 1 | (uScan << 16));

      press_key(hwnd, uVirtualKey);

      ::PostMessageW(hwnd, WM_KEYUP, uModifier, 1 | (uScan << 16) | (3u << 30));

   }


   void press_ctrl_shift(HWND hwnd, UINT uVirtualKey)
   {

      const auto uScan = ::MapVirtualKeyW(VK_CONTROL, MAPVK_VK_TO_VSC);

      ::PostMessageW(hwnd, WM_KEYDOWN, VK_CONTROL, 1 | (uScan << 16));

      press_chord(hwnd, VK_SHIFT, uVirtualKey);

      ::PostMessageW(hwnd, WM_KEYUP, VK_CONTROL, 1 | (uScan << 16) | (3u << 30));

   }


   void keyboard_key(WORD wVirtualKey, bool bDown)
   {

      INPUT input{};

      input.type = INPUT_KEYBOARD;

      input.ki.wVk = wVirtualKey;

      input.ki.wScan = (WORD) ::MapVirtualKeyW(wVirtualKey, MAPVK_VK_TO_VSC);

      input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;

      ::SendInput(1, &input, sizeof(input));

   }


   void keyboard_text(const std::wstring & wstr)
   {

      constexpr int SHIFT_STATE = 1;

      for (auto wch : wstr)
      {

         const auto sKeys = ::VkKeyScanW(wch);

         const WORD wKey = LOBYTE(sKeys);

         const bool bShift = (HIBYTE(sKeys) & SHIFT_STATE) != 0;

         if (bShift)
         {

            keyboard_key(VK_SHIFT, true);

         }

         keyboard_key(wKey, true);

         keyboard_key(wKey, false);

         if (bShift)
         {

            keyboard_key(VK_SHIFT, false);

         }

      }

   }


   void type_text(HWND hwnd, const std::wstring & wstr)
   {

      for (auto wch : wstr)
      {

         ::PostMessageW(hwnd, WM_CHAR, (WPARAM) wch, 1);

      }

   }


   void type_into_field(HWND hwnd, int x, int y, const std::wstring & wstr)
   {

      click_at(hwnd, x, y);

      // A double click selects the whole text, which the typing then replaces.
      ::PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));

      ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));

      type_text(hwnd, wstr);

      press_key(hwnd, VK_RETURN);

   }


   std::filesystem::path folder_of_this_program()
   {

      wchar_t wsz[MAX_PATH];

      auto uLength = ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

      return std::filesystem::path(std::wstring(wsz, uLength)).parent_path();

   }


   bool is_written(const std::filesystem::path & path)
   {

      auto hfile = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);

      if (hfile == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      LARGE_INTEGER size{};

      ::GetFileSizeEx(hfile, &size);

      ::CloseHandle(hfile);

      return size.QuadPart > 0;

   }


   program::~program()
   {

      m_bHoldLetGo = true;

      if (m_bStarted && !has_ended())
      {

         ::TerminateProcess(m_pi.hProcess, 1);

      }

      if (m_thread.joinable())
      {

         m_thread.join();

      }

      if (m_pi.hProcess)
      {

         ::CloseHandle(m_pi.hProcess);

         ::CloseHandle(m_pi.hThread);

      }

      if (m_hStarted)
      {

         ::CloseHandle(m_hStarted);

      }

   }


   namespace
   {


      std::wstring program_command_line(const std::wstring & wstrArguments)
      {

         return L"\"" + (folder_of_this_program() / L"vestrel_led_pro.exe").wstring() + L"\" " + wstrArguments;

      }


   } // namespace


   bool program::start(const std::wstring & wstrArguments, const std::filesystem::path & pathOutput)
   {

      auto wstrCommandLine = program_command_line(wstrArguments);

      m_hStarted = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

      m_dwStartTick = ::GetTickCount();

      // The debugger's events go to the thread that started the process.
      m_thread = std::thread(&program::run_as_debugger, this, wstrCommandLine, pathOutput);

      ::WaitForSingleObject(m_hStarted, INFINITE);

      return m_bStarted;

   }


   bool program::start_undebugged(const std::wstring & wstrArguments, const std::filesystem::path & pathOutput)
   {

      m_dwStartTick = ::GetTickCount();

      m_bStarted = start_with_output(program_command_line(wstrArguments), pathOutput, 0, m_pi);

      return m_bStarted;

   }


   bool start_with_output(std::wstring wstrCommandLine, const std::filesystem::path & pathOutput, DWORD dwCreationFlags, PROCESS_INFORMATION & pi)
   {

      SECURITY_ATTRIBUTES sa{ sizeof(sa), nullptr, TRUE };

      auto hOutput = ::CreateFileW(pathOutput.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      STARTUPINFOW si{};

      si.cb = sizeof(si);

      si.dwFlags = STARTF_USESTDHANDLES;

      si.hStdOutput = hOutput;

      si.hStdError = hOutput;

      const bool bStarted = ::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, TRUE, dwCreationFlags, nullptr, nullptr, &si, &pi) != FALSE;

      if (hOutput != INVALID_HANDLE_VALUE)
      {

         ::CloseHandle(hOutput);

      }

      return bStarted;

   }


   void program::run_as_debugger(std::wstring wstrCommandLine, std::filesystem::path pathOutput)
   {

      m_bStarted = start_with_output(std::move(wstrCommandLine), pathOutput, DEBUG_ONLY_THIS_PROCESS, m_pi);

      ::SetEvent(m_hStarted);

      if (m_bStarted)
      {

         debug_to_the_end();

      }

   }


   void program::debug_to_the_end()
   {

      DEBUG_EVENT event{};

      while (true)
      {

         if (!::WaitForDebugEvent(&event, 200))
         {

            if (m_bLetGo)
            {

               ::DebugSetProcessKillOnExit(FALSE);

               ::DebugActiveProcessStop(m_pi.dwProcessId);

               return;

            }

            continue;

         }

         DWORD dwContinue = DBG_CONTINUE;

         switch (event.dwDebugEventCode)
         {
         case CREATE_PROCESS_DEBUG_EVENT:
            if (event.u.CreateProcessInfo.hFile) ::CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
         case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) ::CloseHandle(event.u.LoadDll.hFile);
            break;
         case OUTPUT_DEBUG_STRING_EVENT:
         {
            auto & info = event.u.DebugString;
            std::string str;
            if (info.fUnicode)
            {
               std::wstring wstr(info.nDebugStringLength, L'\0');
               ::ReadProcessMemory(m_pi.hProcess, info.lpDebugStringData, wstr.data(), wstr.size() * sizeof(wchar_t), nullptr);
               for (auto wch : wstr) str += (char) wch;
            }
            else
            {
               str.resize(info.nDebugStringLength);
               ::ReadProcessMemory(m_pi.hProcess, info.lpDebugStringData, str.data(), str.size(), nullptr);
            }
            while (!str.empty() && str.back() == '\0') str.pop_back();
            bool bHold = false;
            {
               std::lock_guard lock(m_mutex);
               m_strDebugOutput += str;
               bHold = !m_strHoldAt.empty() && str.find(m_strHoldAt) != std::string::npos;
               if (bHold)
               {
                  m_strHoldAt.clear();
               }
            }
            // The program waits for this event's answer: it is held where it traced.
            if (bHold)
            {
               m_bHeld = true;
               while (!m_bHoldLetGo)
               {
                  ::Sleep(10);
               }
               m_bHeld = false;
            }
            break;
         }
         case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            {
               dwContinue = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
         case EXIT_PROCESS_DEBUG_EVENT:
         {
            std::lock_guard lock(m_mutex);
            m_lExitCode = (long) event.u.ExitProcess.dwExitCode;
            ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return;
         }
         default:
            break;
         }

         ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, dwContinue);

      }

   }


   std::string program::debug_output() const
   {

      std::lock_guard lock(m_mutex);

      return m_strDebugOutput;

   }


   bool program::has_traced(const std::string & str) const
   {

      std::lock_guard lock(m_mutex);

      return m_strDebugOutput.find(str) != std::string::npos;

   }


   bool program::has_ended(DWORD dwTimeOutMs) const
   {

      return m_bStarted && ::WaitForSingleObject(m_pi.hProcess, dwTimeOutMs) == WAIT_OBJECT_0;

   }


   long program::exit_code()
   {

      // The debugger's thread hears the end after the process handle signals it.
      if (has_ended() && m_thread.joinable())
      {

         m_thread.join();

      }

      std::lock_guard lock(m_mutex);

      return m_lExitCode;

   }


   namespace
   {


      struct window_search_t
      {
         DWORD m_dwProcessId;
         const wchar_t * m_pwszClass;
         bool m_bOwned;
         HWND m_hwnd;
      };


      HWND shown_window_of(DWORD dwProcessId, const wchar_t * pwszClass, bool bOwned)
      {

         window_search_t search{ dwProcessId, pwszClass, bOwned, nullptr };

         ::EnumWindows([](HWND hwnd, LPARAM lparam) -> BOOL
         {
            auto psearch = (window_search_t *) lparam;
            DWORD dwProcessId = 0;
            ::GetWindowThreadProcessId(hwnd, &dwProcessId);
            if (dwProcessId != psearch->m_dwProcessId || !::IsWindowVisible(hwnd))
            {
               return TRUE;
            }
            if (!psearch->m_bOwned && ::GetWindow(hwnd, GW_OWNER))
            {
               return TRUE;
            }
            wchar_t wszClass[64]{};
            ::GetClassNameW(hwnd, wszClass, 64);
            if (psearch->m_pwszClass && ::wcscmp(wszClass, psearch->m_pwszClass) != 0)
            {
               return TRUE;
            }
            psearch->m_hwnd = hwnd;
            return FALSE;
         }, (LPARAM) &search);

         return search.m_hwnd;

      }


   } // namespace


   HWND program::main_window() const
   {

      return shown_window_of(m_pi.dwProcessId, nullptr, false);

   }


   std::vector < HWND > program::shown_windows() const
   {

      struct search_t
      {
         DWORD m_dwProcessId;
         std::vector < HWND > m_hwnda;
      } search{ m_pi.dwProcessId, {} };

      ::EnumWindows([](HWND hwnd, LPARAM lparam) -> BOOL
      {
         auto psearch = (search_t *) lparam;
         DWORD dwProcessId = 0;
         ::GetWindowThreadProcessId(hwnd, &dwProcessId);
         if (dwProcessId == psearch->m_dwProcessId && ::IsWindowVisible(hwnd))
         {
            psearch->m_hwnda.push_back(hwnd);
         }
         return TRUE;
      }, (LPARAM) &search);

      return search.m_hwnda;

   }


   HWND program::file_dialog() const
   {

      return shown_window_of(m_pi.dwProcessId, L"#32770", true);

   }


   HWND program::shown_menu() const
   {

      return shown_window_of(m_pi.dwProcessId, L"#32768", true);

   }


   HWND program::wait_for_pixels(unsigned int uRgb, long long iCount, DWORD dwTimeOutMs) const
   {

      HWND hwndFound = nullptr;

      wait_until([&]()
      {
         auto hwnd = main_window();
         if (hwnd && client_pixels_of(hwnd).count_of(uRgb) >= iCount)
         {
            hwndFound = hwnd;
         }
         return hwndFound != nullptr || has_ended();
      }, dwTimeOutMs);

      return hwndFound;

   }


   bool program::answer_quit(DWORD dwTimeOutMs)
   {

      auto hwnd = main_window();

      if (!hwnd)
      {

         return false;

      }

      ::PostMessageW(hwnd, WM_CLOSE, 0, 0);

      int iAnsweredWhenPressed = -1;

      return wait_until([&]()
      {
         answer_message(hwnd, debug_output(), iAnsweredWhenPressed);
         const auto messages = messages_of(debug_output());
         return messages.m_iAnswered > 0 && !messages.is_open();
      }, dwTimeOutMs);

   }


   void program::hold_at_output(const std::string & strText)
   {

      std::lock_guard lock(m_mutex);

      m_bHoldLetGo = false;

      m_strHoldAt = strText;

   }


   void program::let_go_of_the_hold()
   {

      m_bHoldLetGo = true;

   }


   bool program::quit(DWORD dwTimeOutMs)
   {

      auto hwnd = main_window();

      if (!hwnd)
      {

         return has_ended(10'000);

      }

      ::PostMessageW(hwnd, WM_CLOSE, 0, 0);

      // "Yes" of the quit question, and of any message that shows over it.
      int iAnsweredWhenPressed = -1;

      if (wait_until([&]()
      {
         answer_message(hwnd, debug_output(), iAnsweredWhenPressed);
         return has_ended(200);
      }, dwTimeOutMs))
      {

         return true;

      }

      auto strBacktraces = backtraces();

      std::lock_guard lock(m_mutex);

      m_strDebugOutput += "\n(the program did not end: where its threads wait)\n" + strBacktraces;

      return false;

   }


   namespace
   {


      std::vector < DWORD > thread_ids_of(DWORD dwProcessId)
      {

         std::vector < DWORD > ida;

         auto hsnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);

         if (hsnapshot == INVALID_HANDLE_VALUE)
         {

            return ida;

         }

         THREADENTRY32 entry{};

         entry.dwSize = sizeof(entry);

         for (auto b = ::Thread32First(hsnapshot, &entry); b; b = ::Thread32Next(hsnapshot, &entry))
         {

            if (entry.th32OwnerProcessID == dwProcessId)
            {

               ida.push_back(entry.th32ThreadID);

            }

         }

         ::CloseHandle(hsnapshot);

         return ida;

      }


   } // namespace


   std::string program::backtraces()
   {

      m_bLetGo = true;

      if (m_thread.joinable())
      {

         m_thread.join();

      }

      return backtraces_of(m_pi.dwProcessId);

   }


   std::string backtraces_of(DWORD dwProcessId)
   {

      const auto pathFolder = std::filesystem::temp_directory_path();

      const auto wstrName = L"vestrel_backtraces_" + std::to_wstring(dwProcessId);

      const auto pathCommands = pathFolder / (wstrName + L".cmd");

      // One backtrace a thread of the program: the debugger's "all" walks every process.
      {

         std::ofstream streamCommands(pathCommands, std::ios::binary);

         for (auto dwThreadId : thread_ids_of(dwProcessId))
         {

            streamCommands << "bt 0x" << std::hex << dwThreadId << "\n";

         }

         streamCommands << "detach\n";

      }

      const auto path = pathFolder / (wstrName + L".txt");

      PROCESS_INFORMATION pi{};

      if (!start_with_output(L"winedbg --file \"" + pathCommands.wstring() + L"\" " + std::to_wstring(dwProcessId), path, 0, pi))
      {

         return "the system's debugger did not start";

      }

      ::WaitForSingleObject(pi.hProcess, 120'000);

      ::CloseHandle(pi.hThread);

      ::CloseHandle(pi.hProcess);

      std::ifstream stream(path, std::ios::binary);

      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   }


   // Whatever lines cross the cabinets, their two colours change once per cabinet.
   int cabinet_columns_of(const window_pixels & pixels)
   {

      int yFirst = -1;

      for (int y = MENU_BAR_ROWS_END; y < pixels.m_cy && yFirst < 0; y++)
      {

         int iCount = 0;

         for (int x = 0; x < std::min(pixels.m_cx, CANVAS_RIGHT); x++)
         {

            iCount += pixels.at(x, y) == CABINET_RGB;

         }

         yFirst = iCount > 40 ? y : -1;

      }

      if (yFirst < 0)
      {

         return 0;

      }

      // A few rows in, clear of the outline.
      const int y = yFirst + 6;

      int iColumns = 0;

      unsigned int uLast = 0;

      for (int x = CANVAS_LEFT; x < std::min(pixels.m_cx, CANVAS_RIGHT); x++)
      {

         auto u = pixels.at(x, y);

         if ((u == CABINET_RGB || u == CABINET_TINT_RGB) && u != uLast)
         {

            iColumns++;

            uLast = u;

         }

      }

      return iColumns;

   }


   bool columns_shown(HWND hwnd, int iColumns, DWORD dwTimeOutMs)
   {

      return wait_until([&]() { return cabinet_columns_of(client_pixels_of(hwnd)) == iColumns; }, dwTimeOutMs);

   }


   bool lift_window(HWND hwnd, POINT pointTitle, int iLift, POINT pointShown)
   {

      const auto & place = pointShown;

      return act_and_see(hwnd, [=]() { drag(hwnd, pointTitle, { pointTitle.x, pointTitle.y - iLift }); }, { place.x - 10, place.y - 10, place.x + 10, place.y + 10 });

   }


   bool lift_labels_window(HWND hwnd)
   {

      return lift_window(hwnd, LABELS_TITLE, LABELS_LIFT, LIFTED_LAYER_NAME_FIELD);

   }


   traced_messages messages_of(const std::string & strDebugOutput)
   {

      const std::string strMarker = "message dialog \"";

      traced_messages messages;

      for (size_t i = strDebugOutput.find(strMarker); i != std::string::npos; i = strDebugOutput.find(strMarker, i + strMarker.size()))
      {

         const auto iEnd = std::min(strDebugOutput.size(), strDebugOutput.find('\n', i));

         const auto strLine = strDebugOutput.substr(i, iEnd - i);

         messages.m_iShown += strLine.ends_with("\" shows") ? 1 : 0;

         messages.m_iAnswered += strLine.find("\" answered ") != std::string::npos ? 1 : 0;

      }

      return messages;

   }


   bool answer_message(HWND hwnd, const std::string & strDebugOutput, int & iAnsweredWhenPressed, UINT uKey)
   {

      const auto messages = messages_of(strDebugOutput);

      if (!messages.is_open() || messages.m_iAnswered == iAnsweredWhenPressed)
      {

         return false;

      }

      iAnsweredWhenPressed = messages.m_iAnswered;

      press_key(hwnd, uKey);

      return true;

   }


   // The bar's titles and its drop-downs' rows, as the menu draws them.
   constexpr int MENU_BAR_HEIGHT = 20;
   // Rows are 22 high: a drop-down showing fewer rows than asked for is not taken.
   constexpr int MENU_ROW_HEIGHT_AT_LEAST = 20;
   constexpr unsigned int MENU_ROW_RGBS[] = { 0x262626, 0x3F3F3F, 0x7F7F7F };
   // "File", the bar's first title, begins a few pixels in.
   constexpr int FIRST_TITLE_MIDDLE_AT_MOST = 40;


   std::vector < POINT > menu_titles_of(const window_pixels & pixels)
   {

      std::vector < POINT > pointa;

      // The program's name stands in the middle of the bar; the titles lie left of it.
      const int cxTitles = pixels.m_cx / 2;

      int xRunStart = -1;

      int xLastLit = -100;

      for (int x = 0; x < cxTitles && pixels.m_cy >= MENU_BAR_HEIGHT; x++)
      {

         bool bLit = false;

         for (int y = 3; y < MENU_BAR_HEIGHT - 3 && !bLit; y++)
         {

            auto u = pixels.at(x, y);

            bLit = ((u >> 16) & 0xFF) > 140 && ((u >> 8) & 0xFF) > 140 && (u & 0xFF) > 140;

         }

         if (!bLit)
         {

            continue;

         }

         // A gap wider than a space ends a title.
         if (x - xLastLit > 8)
         {

            if (xRunStart >= 0)
            {

               pointa.push_back({ (xRunStart + xLastLit) / 2, MENU_BAR_HEIGHT / 2 });

            }

            xRunStart = x;

         }

         xLastLit = x;

      }

      if (xRunStart >= 0)
      {

         pointa.push_back({ (xRunStart + xLastLit) / 2, MENU_BAR_HEIGHT / 2 });

      }

      return pointa;

   }


   namespace
   {


      bool is_menu_row_colour(unsigned int u)
      {

         return std::find(std::begin(MENU_ROW_RGBS), std::end(MENU_ROW_RGBS), u) != std::end(MENU_ROW_RGBS);

      }


   } // namespace


   bool click_menu_row(HWND hwnd, int iTitle, int iRow, int iRowCount)
   {

      // The bar read once it is drawn whole, its first title at the left edge: where a dialog
      // has just closed the screen shows no titles until the window's next frame.
      std::vector < POINT > titles;

      if (!wait_until([&]() { titles = menu_titles_of(settled_pixels_of(hwnd)); return iTitle < (int) titles.size() && titles[0].x <= FIRST_TITLE_MIDDLE_AT_MOST; }, 20'000))
      {

         return false;

      }

      const auto pointTitle = titles[iTitle];

      // The drop-down opens at the pressed point, under the bar.
      const int x = pointTitle.x + 1;

      int yBottom = 0;

      int iSteadyReads = 0;

      // The first row below the drop-down's rows at the title's column.
      auto drop_down_bottom = [&]()
      {
         auto pixels = client_pixels_of(hwnd);
         int y = MENU_BAR_HEIGHT;
         while (y < pixels.m_cy && is_menu_row_colour(pixels.at(x, y)))
         {
            y++;
         }
         return y;
      };

      // Shown whole: tall enough for its rows, and as tall at three reads in a row (a first
      // frame can show it shorter).
      auto drop_down_shows = [&]()
      {
         const int y = drop_down_bottom();
         iSteadyReads = y == yBottom ? iSteadyReads + 1 : 0;
         yBottom = y;
         return iSteadyReads >= 2 && yBottom - MENU_BAR_HEIGHT >= iRowCount * MENU_ROW_HEIGHT_AT_LEAST;
      };

      // A press on the title of an open drop-down closes it: pressed again until it shows. A
      // frame after a change of layer can take seconds on a loaded machine: pressed once it
      // ended, and given as long.
      bool bShown = false;

      for (int iPress = 0; iPress < 4 && !bShown; iPress++)
      {

         settled_pixels_of(hwnd);

         click_at(hwnd, pointTitle.x, pointTitle.y);

         bShown = wait_until(drop_down_shows, 10'000);

      }

      if (!bShown)
      {

         return false;

      }

      const int cyRow = (yBottom - MENU_BAR_HEIGHT) / iRowCount;

      const int yRow = MENU_BAR_HEIGHT + cyRow * iRow + cyRow / 2;

      move_to(hwnd, x + 8, yRow);

      click_at(hwnd, x + 8, yRow);

      // What the caller reads next may lie under the drop-down: it is gone first.
      wait_until([&]() { return drop_down_bottom() - MENU_BAR_HEIGHT < iRowCount * MENU_ROW_HEIGHT_AT_LEAST; }, 10'000);

      return true;

   }


   namespace
   {


      HWND name_box_of(HWND hwndDialog)
      {

         // The explorer-style dialog's name box is an extended combo box holding a combo box
         // holding the edit control.
         for (auto hwnd = ::GetDlgItem(hwndDialog, cmb13); hwnd; hwnd = ::FindWindowExW(hwnd, nullptr, L"ComboBox", nullptr))
         {

            if (auto hwndEdit = ::FindWindowExW(hwnd, nullptr, L"Edit", nullptr))
            {

               return hwndEdit;

            }

         }

         return ::GetDlgItem(hwndDialog, edt1);

      }


      std::wstring text_of(HWND hwnd)
      {

         wchar_t wsz[1040]{};

         // Another process's control: only the message reads its text.
         DWORD_PTR dwResult = 0;

         ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 1040, (LPARAM) wsz, SMTO_ABORTIFHUNG, 5'000, &dwResult);

         return wsz;

      }


   } // namespace


   std::wstring first_file_type_of(HWND hwndDialog)
   {

      wchar_t wsz[256]{};

      wait_until([&]()
      {
         auto hwndCombo = ::GetDlgItem(hwndDialog, cmb1);
         const auto iLength = hwndCombo ? ::SendMessageW(hwndCombo, CB_GETLBTEXTLEN, 0, 0) : CB_ERR;
         return iLength > 0 && iLength < 256 && ::SendMessageW(hwndCombo, CB_GETLBTEXT, 0, (LPARAM) wsz) > 0;
      }, 10'000);

      return wsz;

   }


   bool answer_file_dialog(HWND hwndDialog, const std::wstring & wstrName, int iType)
   {

      if (iType >= 0)
      {

         auto hwndCombo = ::GetDlgItem(hwndDialog, cmb1);

         ::SendMessageW(hwndCombo, CB_SETCURSEL, iType, 0);

         ::SendMessageW(hwndDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM) hwndCombo);

         ::SendMessageW(hwndDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), (LPARAM) hwndCombo);

      }

      HWND hwndName = nullptr;

      // The dialog fills its controls after it shows.
      if (!wait_until([&]() { hwndName = name_box_of(hwndDialog); return hwndName && ::IsWindowVisible(hwndName); }, 10'000))
      {

         return false;

      }

      ::SendMessageW(hwndName, EM_SETSEL, 0, -1);

      press_key(hwndName, VK_DELETE);

      type_text(hwndName, wstrName);

      if (!wait_until([&]() { return text_of(hwndName) == wstrName; }, 10'000))
      {


         return false;

      }

      ::PostMessageW(::GetDlgItem(hwndDialog, IDOK), BM_CLICK, 0, 0);

      return true;

   }


   namespace
   {


      std::filesystem::path known_folder(REFKNOWNFOLDERID id)
      {

         PWSTR pwsz = nullptr;

         std::filesystem::path path;

         if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &pwsz)))
         {

            path = pwsz;

         }

         ::CoTaskMemFree(pwsz);

         return path;

      }


      std::filesystem::path aside_of(const std::filesystem::path & path)
      {

         return path.wstring() + L".journey_aside";

      }


   } // namespace


   empty_profile::empty_profile()
   {

      m_patha = { known_folder(FOLDERID_LocalAppData) / L"Vestrel", known_folder(FOLDERID_RoamingAppData) / L"Halvern" / L"VestrelPro" };

      std::error_code errorcode;

      for (auto & path : m_patha)
      {

         // A journey ended from outside left its set-aside folder: that is the profile.
         if (std::filesystem::exists(aside_of(path), errorcode))
         {

            std::filesystem::remove_all(path, errorcode);

            continue;

         }

         std::filesystem::rename(path, aside_of(path), errorcode);

      }

   }


   void empty_profile::empty_again()
   {

      std::error_code errorcode;

      for (auto & path : m_patha)
      {

         std::filesystem::remove_all(path, errorcode);

      }

   }


   empty_profile::~empty_profile()
   {

      std::error_code errorcode;

      for (auto & path : m_patha)
      {

         std::filesystem::remove_all(path, errorcode);

         std::filesystem::rename(aside_of(path), path, errorcode);

      }

   }


   program_turn::program_turn() :
      m_hmutexRun(::CreateMutexW(nullptr, FALSE, L"Local\\vestrel_program_run")),
      m_hmutexPointer(::CreateMutexW(nullptr, FALSE, L"vestrel_test_display_pointer"))
   {

      // An abandoned mutex is owned as well.
      ::WaitForSingleObject(m_hmutexRun, 600'000);

      ::WaitForSingleObject(m_hmutexPointer, 600'000);

   }


   program_turn::~program_turn()
   {

      ::ReleaseMutex(m_hmutexPointer);

      ::CloseHandle(m_hmutexPointer);

      ::ReleaseMutex(m_hmutexRun);

      ::CloseHandle(m_hmutexRun);

   }


   std::filesystem::path program_data_folder()
   {

      return known_folder(FOLDERID_LocalAppData) / L"Vestrel";

   }


} // namespace journey
