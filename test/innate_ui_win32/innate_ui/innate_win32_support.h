#pragma once


#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"
#include "veru_windowing_win32/windowing/windows_window.h"

#include <windows.h>
#include <gdiplus.h>

#include <mutex>
#include <string>
#include <vector>


namespace innate_win32_test
{


   // GDI+ for the process, as the drawing component starts it in the program.
   inline void start_gdiplus()
   {

      static std::once_flag s_onceflag;

      std::call_once(s_onceflag, []()
      {

         ULONG_PTR ulToken = 0;

         Gdiplus::GdiplusStartupInput input;

         Gdiplus::GdiplusStartup(&ulToken, &input, nullptr);

      });

   }


   inline void pump()
   {

      MSG msg{};

      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         ::TranslateMessage(&msg);

         ::DispatchMessageW(&msg);

      }

   }


   // What the main thread runs of the innate windows' posted work, then their messages.
   inline void run_main_thread(::platform::system * psystem)
   {

      psystem->veru_windowing()->run_posted_procedures();

      pump();

   }


   inline HWND hwnd_of(::particle * pparticle)
   {

      auto pwindow = dynamic_cast < ::windows::window * >(pparticle);

      return pwindow ? pwindow->m_hwnd : nullptr;

   }


   inline std::wstring window_text(HWND hwnd)
   {

      wchar_t wsz[256]{};

      ::GetWindowTextW(hwnd, wsz, 256);

      return wsz;

   }


   // The window's rectangle in its parent's client coordinates (screen ones for a top-level window).
   inline RECT placed_rectangle(HWND hwnd)
   {

      RECT rectangle{};

      ::GetWindowRect(hwnd, &rectangle);

      if (auto hwndParent = ::GetParent(hwnd))
      {

         ::MapWindowPoints(nullptr, hwndParent, (POINT *) &rectangle, 2);

      }

      return rectangle;

   }


   inline SIZE client_size(HWND hwnd)
   {

      RECT rectangle{};

      ::GetClientRect(hwnd, &rectangle);

      return { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };

   }


   // The colour on the screen at a point of the window's client area, as 0xRRGGBB.
   inline unsigned int client_pixel(HWND hwnd, int x, int y)
   {

      auto hdc = ::GetDC(hwnd);

      auto colorref = ::GetPixel(hdc, x, y);

      ::ReleaseDC(hwnd, hdc);

      return (GetRValue(colorref) << 16) | (GetGValue(colorref) << 8) | GetBValue(colorref);

   }


   inline void put_le(std::string & str, unsigned int u, int iBytes)
   {

      for (int i = 0; i < iBytes; i++)
      {

         str.push_back((char) ((u >> (8 * i)) & 0xff));

      }

   }


   // A 24-bit BMP file whose four quadrants have the given colours (0xRRGGBB): top left, top
   // right, bottom left, bottom right.
   inline std::string quadrant_bmp(int iWidth, int iHeight, const unsigned int (& uaColor)[4])
   {

      auto iStride = (iWidth * 3 + 3) & ~3;

      std::string str;

      str += "BM";

      put_le(str, 54 + iStride * iHeight, 4);

      put_le(str, 0, 4);

      put_le(str, 54, 4);

      put_le(str, 40, 4);

      put_le(str, (unsigned int) iWidth, 4);

      put_le(str, (unsigned int) iHeight, 4);

      put_le(str, 1, 2);

      put_le(str, 24, 2);

      put_le(str, 0, 4);

      put_le(str, (unsigned int) (iStride * iHeight), 4);

      put_le(str, 2835, 4);

      put_le(str, 2835, 4);

      put_le(str, 0, 4);

      put_le(str, 0, 4);

      // Rows bottom-up.
      for (int y = iHeight - 1; y >= 0; y--)
      {

         std::string strRow;

         for (int x = 0; x < iWidth; x++)
         {

            auto uColor = uaColor[(y >= iHeight / 2 ? 2 : 0) + (x >= iWidth / 2 ? 1 : 0)];

            put_le(strRow, uColor, 3);

         }

         strRow.resize((size_t) iStride, '\0');

         str += strRow;

      }

      return str;

   }


} // namespace innate_win32_test
