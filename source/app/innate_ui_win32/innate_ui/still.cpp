#include "innate_ui_win32/innate_ui/still.h"

#include "innate_ui_win32/innate_ui/activation_context.h"
#include "veru/function/callable_procedure.h"
#include "veru/innate_ui/icon.h"
#include "veru_windowing_win32/windowing/window_procedure.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstring>


namespace innate_ui_win32
{


   namespace
   {


      constexpr unsigned int TEXT_STILL_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
      constexpr unsigned int ICON_STILL_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_OWNERDRAW;
      constexpr int TRACE_EVERY_MESSAGE_MARKER = 123;


      // The stream owns the block and frees it with its last reference.
      IStream * stream_of_bytes(const void * p, SIZE_T iSize)
      {

         auto hglobal = ::GlobalAlloc(GMEM_MOVEABLE, iSize);

         if (!hglobal)
         {

            return nullptr;

         }

         auto pDestination = ::GlobalLock(hglobal);

         if (!pDestination)
         {

            ::GlobalFree(hglobal);

            return nullptr;

         }

         std::memcpy(pDestination, p, iSize);

         ::GlobalUnlock(hglobal);

         IStream * pstream = nullptr;

         if (FAILED(::CreateStreamOnHGlobal(hglobal, TRUE, &pstream)))
         {

            ::GlobalFree(hglobal);

            return nullptr;

         }

         return pstream;

      }


      ::Gdiplus::GpImage * decode_picture(const ::memory & memory)
      {

         if (memory.size() <= 0)
         {

            return nullptr;

         }

         auto pstream = stream_of_bytes(memory.data(), (SIZE_T) memory.size());

         if (!pstream)
         {

            return nullptr;

         }

         ::Gdiplus::GpImage * pimage = nullptr;

         if (::Gdiplus::DllExports::GdipLoadImageFromStream(pstream, &pimage) != ::Gdiplus::Ok)
         {

            pimage = nullptr;

         }

         pstream->Release();

         return pimage;

      }


   } // namespace


   still::still()
   {

      m_uChildStyle = TEXT_STILL_STYLE;

   }


   still::~still()
   {

      replace_image(nullptr);

   }


   void still::replace_image(::Gdiplus::GpImage * pimage)
   {

      if (m_pimage)
      {

         ::Gdiplus::DllExports::GdipDisposeImage(m_pimage);

      }

      m_pimage = pimage;

   }


   void still::create_icon(::innate_ui::window * pwindowParent)
   {

      m_bIcon = true;

      m_iDiagnosticMarker = TRACE_EVERY_MESSAGE_MARKER;

      m_uChildStyle = ICON_STILL_STYLE;

      create_child(pwindowParent);

   }


   void still::_create_child_window(::innate_ui_win32::window * pwindowParent)
   {

      auto hinstance = (HINSTANCE) ::GetWindowLongPtrW(pwindowParent->m_hwnd, GWLP_HINSTANCE);

      auto hwnd = ::innate_ui_win32::isolation_aware_create_window(0, L"STATIC", L"", m_uChildStyle, 10, 10, 100, 100, pwindowParent->m_hwnd, nullptr, hinstance, nullptr);

      m_hwnd = hwnd;

      if (!hwnd || !m_bIcon)
      {

         return;

      }

      // The control's messages come to this still from now on; its own procedure is left behind.
      if (auto pwindowing = ::windows::windowing::process_windowing())
      {

         pwindowing->bind_window(hwnd, this);

      }

      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR) &::windows::window_procedure);

   }


   void still::paint_picture()
   {

      PAINTSTRUCT paintstruct{};

      auto hdc = ::BeginPaint(m_hwnd, &paintstruct);

      ::Gdiplus::GpGraphics * pgraphics = nullptr;

      if (hdc && ::Gdiplus::DllExports::GdipCreateFromHDC(hdc, &pgraphics) != ::Gdiplus::Ok)
      {

         pgraphics = nullptr;

      }

      if (pgraphics && m_pimage)
      {

         RECT rectangle{};

         ::GetClientRect(m_hwnd, &rectangle);

         UINT uWidth = 0;

         UINT uHeight = 0;

         ::Gdiplus::DllExports::GdipGetImageWidth(m_pimage, &uWidth);

         ::Gdiplus::DllExports::GdipGetImageHeight(m_pimage, &uHeight);

         ::Gdiplus::DllExports::GdipDrawImageRectRectI(pgraphics, m_pimage, 0, 0, rectangle.right, rectangle.bottom, 0, 0, (INT) uWidth, (INT) uHeight, ::Gdiplus::UnitPixel, nullptr, nullptr, nullptr);

      }

      ::EndPaint(m_hwnd, &paintstruct);

      if (pgraphics)
      {

         ::Gdiplus::DllExports::GdipDeleteGraphics(pgraphics);

      }

   }


   long long still::on_window_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (uMessage == WM_PAINT && m_bIcon)
      {

         paint_picture();

      }

      return ::innate_ui_win32::window::on_window_message(uMessage, wparam, lparam);

   }


   void still::set_icon(::innate_ui::icon * picon)
   {

      ::pointer < still > pstill(this);

      ::pointer < ::innate_ui::icon > piconHold(picon);

      main_send(::procedure_of([pstill, piconHold]()
      {

         pstill->replace_image(piconHold ? decode_picture(piconHold->m_memory) : nullptr);

      }));

   }


} // namespace innate_ui_win32
