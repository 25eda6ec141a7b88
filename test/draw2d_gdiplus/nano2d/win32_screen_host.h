#pragma once


#include "veru/appearance/appearance.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/screen.h"
#include "veru/image/image.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/memory/memory.h"
#include "veru/write_text/write_text.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"

#include "pointer_lock.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>


namespace draw2d_gdiplus_test
{


   // The element of a real Win32 window: its mouse, key and character messages go to the
   // delegate (keys as the toolkit's codes, Control and Shift as the messages left them), and
   // a frame drawn on an image is shown in the window.
   class win32_screen_host :
      public ::user::interaction
   {
   public:


      HWND m_hwnd = nullptr;
      long long m_iKeyState = 0;
      unsigned int m_uHighSurrogate = 0;


      static long long key_of(WPARAM wparam)
      {
         if (wparam >= 'A' && wparam <= 'Z') return ::user::e_key_a + (long long) (wparam - 'A');
         switch (wparam)
         {
         case VK_BACK: return ::user::e_key_back;
         case VK_DELETE: return ::user::e_key_delete;
         case VK_RIGHT: return ::user::e_key_right;
         case VK_LEFT: return ::user::e_key_left;
         case VK_RETURN: return ::user::e_key_return;
         case VK_HOME: return ::user::e_key_home;
         case VK_END: return ::user::e_key_end;
         case VK_TAB: return ::user::e_key_tab;
         case VK_SPACE: return ::user::e_key_space;
         case VK_ESCAPE: return ::user::e_key_escape;
         default: return ::user::e_key_none;
         }
      }


      // A modifier key as its left or right key (scan code 0x36: right Shift; the extended
      // bit: right Control or Alt); other keys as key_of gives them.
      static long long key_of(WPARAM wparam, LPARAM lparam)
      {
         const bool bRight = ((lparam >> 16) & 0xFF) == 0x36 || (lparam & (1 << 24)) != 0;
         switch (wparam)
         {
         case VK_SHIFT: return bRight ? ::user::e_key_right_shift : ::user::e_key_left_shift;
         case VK_CONTROL: return bRight ? ::user::e_key_right_control : ::user::e_key_left_control;
         case VK_MENU: return bRight ? ::user::e_key_right_alt : ::user::e_key_left_alt;
         default: return key_of(wparam);
         }
      }


      // The element stands for its window here: it takes the system's capture itself.
      void set_mouse_capture() override { ::SetCapture(m_hwnd); }

      bool has_mouse_capture() override { return ::GetCapture() == m_hwnd; }

      bool defer_release_mouse_capture() override
      {
         if (!has_mouse_capture())
         {
            return false;
         }
         ::ReleaseCapture();
         return true;
      }


      void track_modifier(WPARAM wparam, bool bDown)
      {
         const long long iBit = wparam == VK_CONTROL ? ::user::e_key_control : wparam == VK_SHIFT ? ::user::e_key_shift : 0;
         m_iKeyState = bDown ? (m_iKeyState | iBit) : (m_iKeyState & ~iBit);
      }


      bool on_message(UINT uMessage, WPARAM wparam, LPARAM lparam)
      {
         const ::point_type < int > point{ (short) LOWORD(lparam), (short) HIWORD(lparam) };
         switch (uMessage)
         {
         case WM_MOUSEMOVE:
            on_message_mouse_move(point, (wparam & MK_LBUTTON) != 0, m_iKeyState | ((wparam & MK_LBUTTON) ? ::appearance::e_button_kind_left : 0));
            return true;
         case WM_LBUTTONDOWN:
            on_message_button_down(::appearance::e_button_kind_left, point, m_iKeyState, false);
            return true;
         case WM_LBUTTONDBLCLK:
            on_message_button_down(::appearance::e_button_kind_left, point, m_iKeyState, true);
            return true;
         case WM_LBUTTONUP:
            on_message_button_up(::appearance::e_button_kind_left, point, m_iKeyState);
            return true;
         case WM_KEYDOWN:
            track_modifier(wparam, true);
            on_message_key_down(key_of(wparam, lparam), (lparam >> 16) & 0xFF, m_iKeyState, {});
            return true;
         case WM_KEYUP:
            track_modifier(wparam, false);
            on_message_key_up(key_of(wparam, lparam), (lparam >> 16) & 0xFF, m_iKeyState);
            return true;
         case WM_CHAR:
            // Two UTF-16 units of one character arrive as two messages.
            if (wparam >= 0xD800 && wparam < 0xDC00)
            {
               m_uHighSurrogate = (unsigned int) wparam;
               return true;
            }
            if (wparam >= 0xDC00 && wparam < 0xE000 && m_uHighSurrogate)
            {
               on_message_character(0x10000 + ((m_uHighSurrogate - 0xD800) << 10) + ((unsigned int) wparam - 0xDC00));
               m_uHighSurrogate = 0;
               return true;
            }
            on_message_character((unsigned int) wparam);
            return true;
         default:
            return false;
         }
      }


      static LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
      {
         auto phost = (win32_screen_host *) GetWindowLongPtrW(hwnd, GWLP_USERDATA);
         if (phost && phost->on_message(uMessage, wparam, lparam))
         {
            return 0;
         }
         return DefWindowProcW(hwnd, uMessage, wparam, lparam);
      }


      void present(::image::image * pimage)
      {
         BITMAPINFO bitmapinfo{};
         bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         bitmapinfo.bmiHeader.biWidth = pimage->m_size.cx;
         bitmapinfo.bmiHeader.biHeight = -pimage->m_size.cy;
         bitmapinfo.bmiHeader.biPlanes = 1;
         bitmapinfo.bmiHeader.biBitCount = 32;
         bitmapinfo.bmiHeader.biCompression = BI_RGB;
         pimage->get_graphics()->sync();
         HDC hdc = GetDC(m_hwnd);
         SetDIBitsToDevice(hdc, 0, 0, pimage->m_size.cx, pimage->m_size.cy, 0, 0, 0, pimage->m_size.cy, pimage->pixel_address(0, 0), &bitmapinfo, DIB_RGB_COLORS);
         GdiFlush();
         ReleaseDC(m_hwnd, hdc);
      }


      COLORREF window_pixel(int x, int y)
      {
         HDC hdc = GetDC(m_hwnd);
         auto color = GetPixel(hdc, x, y);
         ReleaseDC(m_hwnd, hdc);
         return color;
      }


   };


   // A widget on a rectangle of its parent, with the colour a test paints it in.
   class colour_widget :
      public ::nanoui::Widget
   {
   public:


      unsigned int m_uColor;


      colour_widget(::nanoui::Widget * pparent, const ::rectangle_type < int > & rectangle, unsigned int uColor) :
         ::nanoui::Widget(pparent),
         m_uColor(uColor)
      {
         m_point = { rectangle.left, rectangle.top };
         m_size = { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };
      }


   };


   // The widgets' built-in faces are the program's fonts, which a test executable does not
   // carry: the text department is handed the same font files from the system's font folders
   // (Debian's packages, reached through Wine's Z: drive).
   inline void provide_program_faces()
   {
      auto pdraw2d = ::draw2d::draw2d::current();
      auto pwritetext = pdraw2d ? pdraw2d->get_write_text() : nullptr;
      if (!pwritetext)
      {
         return;
      }
      struct face { const char * m_pszMatter; const char * m_pszFile; };
      static const face facea[] =
      {
         { "matter://font/truetype/Roboto-Regular.ttf", "Z:\\usr\\share\\fonts\\truetype\\roboto\\unhinted\\RobotoTTF\\Roboto-Regular.ttf" },
         { "matter://font/truetype/Roboto-Bold.ttf", "Z:\\usr\\share\\fonts\\truetype\\roboto\\unhinted\\RobotoTTF\\Roboto-Bold.ttf" },
         { "matter://font/truetype/Inconsolata-Regular.ttf", "Z:\\usr\\share\\fonts\\truetype\\inconsolata\\Inconsolata.otf" },
         { "matter://font/truetype/FontAwesome-Solid.ttf", "Z:\\usr\\share\\fonts\\truetype\\font-awesome\\fontawesome-webfont.ttf" },
         { "matter://font/truetype/DejaVuSans.ttf", "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf" },
      };
      for (const auto & f : facea)
      {
         std::ifstream stream(f.m_pszFile, std::ios::binary);
         const std::string str((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());
         if (!str.empty())
         {
            pwritetext->m_mapFileMemory[f.m_pszMatter] = ::pointer < ::memory >::adopt(new ::memory(str.data(), (memsize) str.size()));
         }
      }
   }


   inline void pump_window_messages()
   {
      MSG msg;
      for (int i = 0; i < 20; i++)
      {
         while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {
            DispatchMessageW(&msg);
         }
         Sleep(10);
      }
   }


   // R, G, B of a pixel of a native window, as its device context holds it.
   inline unsigned int native_window_colour(HWND hwnd, int x, int y)
   {
      HDC hdc = GetDC(hwnd);
      auto color = GetPixel(hdc, x, y);
      ReleaseDC(hwnd, hdc);
      return ((unsigned int) GetRValue(color) << 16) | ((unsigned int) GetGValue(color) << 8) | GetBValue(color);
   }


   // R, G, B of every pixel of a native window's client area, row by row, as its device
   // context holds them.
   inline std::vector < unsigned int > native_window_pixels(HWND hwnd, int cx, int cy)
   {
      BITMAPINFO bitmapinfo{};
      bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bitmapinfo.bmiHeader.biWidth = cx;
      bitmapinfo.bmiHeader.biHeight = -cy;
      bitmapinfo.bmiHeader.biPlanes = 1;
      bitmapinfo.bmiHeader.biBitCount = 32;
      bitmapinfo.bmiHeader.biCompression = BI_RGB;
      void * pbits = nullptr;
      auto hdcWindow = GetDC(hwnd);
      auto hdc = CreateCompatibleDC(hdcWindow);
      auto hbitmap = CreateDIBSection(hdcWindow, &bitmapinfo, DIB_RGB_COLORS, &pbits, nullptr, 0);
      auto hbitmapOld = SelectObject(hdc, hbitmap);
      BitBlt(hdc, 0, 0, cx, cy, hdcWindow, 0, 0, SRCCOPY);
      GdiFlush();
      std::vector < unsigned int > pixels((const unsigned int *) pbits, (const unsigned int *) pbits + (size_t) cx * cy);
      for (auto & u : pixels)
      {
         u &= 0xFFFFFF;
      }
      SelectObject(hdc, hbitmapOld);
      DeleteObject(hbitmap);
      DeleteDC(hdc);
      ReleaseDC(hwnd, hdcWindow);
      return pixels;
   }




   // Waits for a frame of an element that its window's graphics thread draws. A request's
   // procedure runs as its frame begins, and the next frame begins once that one is shown; so
   // the procedure asks for a repaint of the corner pixel, whose own procedure tells that the
   // frame asked for was drawn and shown.
   class frame_wait
   {
   public:


      ::pointer < ::user::interaction > m_phost;
      std::shared_ptr < std::atomic < bool > > m_pbShown = std::make_shared < std::atomic < bool > >(false);


      explicit frame_wait(::user::interaction * phost) : m_phost(phost) {}


      // The procedure to hand to the request of the frame waited for.
      ::function < void() > procedure()
      {
         return ::procedure_of([phost = m_phost, pbShown = m_pbShown]()
         {
            phost->set_need_redraw({ { 0, 0, 1, 1 } }, ::procedure_of([pbShown]() { *pbShown = true; }));
            phost->post_redraw();
         });
      }


      // Takes the window's messages until the frame is shown; false after about 100 s.
      bool wait()
      {
         for (int i = 0; i < 500 && !*m_pbShown; i++)
         {
            pump_window_messages();
         }
         pump_window_messages();
         return *m_pbShown;
      }


   };


   // Asks for a repaint of the rectangles (none: the whole element) and waits until it is shown.
   inline bool redraw_and_wait(::user::interaction * phost, const std::vector < ::rectangle_type < int > > & rectangles)
   {
      frame_wait wait(phost);
      phost->set_need_redraw(rectangles, wait.procedure());
      phost->post_redraw();
      return wait.wait();
   }


   // A visible pop-up window at (0, 0) whose messages reach a screen; gone with the object.
   class screen_window
   {
   public:


      WNDCLASSW m_wndclass{};
      ::pointer < win32_screen_host > m_phost = ::pointer < win32_screen_host >::adopt(new win32_screen_host());
      ::pointer < ::nanoui::Screen > m_pscreen;


      screen_window(const wchar_t * pszClassName, int cx, int cy)
      {
         m_wndclass.lpfnWndProc = &win32_screen_host::window_procedure;
         m_wndclass.hInstance = GetModuleHandleW(nullptr);
         m_wndclass.lpszClassName = pszClassName;
         RegisterClassW(&m_wndclass);
         m_phost->m_hwnd = CreateWindowExW(0, pszClassName, pszClassName, WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, m_wndclass.hInstance, nullptr);
         SetWindowLongPtrW(m_phost->m_hwnd, GWLP_USERDATA, (LONG_PTR) m_phost.get());
         m_phost->m_sizeClient = { cx, cy };
         m_pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(m_phost.get(), { 0, 0 }));
         m_phost->set_appearance(m_pscreen.get());
      }


      ~screen_window()
      {
         m_pscreen->dispose();
         m_phost->m_pappearance.release();
         DestroyWindow(m_phost->m_hwnd);
         UnregisterClassW(m_wndclass.lpszClassName, m_wndclass.hInstance);
      }


      HWND hwnd() const { return m_phost->m_hwnd; }


      // A person may look at the window (a screenshot of the root window) while it is held.
      void hold_when_asked()
      {
         if (const char * pszHold = std::getenv("VESTREL_HOLD_WINDOW_SECONDS"))
         {
            // Wine shows a window's new pixels on the display when the window's thread takes messages.
            for (int i = std::atoi(pszHold) * 5; i > 0; i--)
            {
               pump_window_messages();
            }
         }
      }


   };


} // namespace draw2d_gdiplus_test
