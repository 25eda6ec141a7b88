#include "windowing_win32/windowing/cursor.h"

#include "veru/exception/exception.h"
#include "veru/image/image.h"

#include <windows.h>


namespace windowing_win32
{


   const wchar_t * system_cursor_name(::enum_cursor ecursor)
   {

      switch ((int) ecursor)
      {
      case ::e_cursor_hand:
         return IDC_HAND;
      case ::e_cursor_text_select:
         return IDC_IBEAM;
      case ::e_cursor_size_top_left:
      case ::e_cursor_size_bottom_right:
         return IDC_SIZENWSE;
      case ::e_cursor_size_top_right:
      case ::e_cursor_size_bottom_left:
         return IDC_SIZENESW;
      case ::e_cursor_size_top:
      case ::e_cursor_size_bottom:
         return IDC_SIZENS;
      case ::e_cursor_size_left:
      case ::e_cursor_size_right:
         return IDC_SIZEWE;
      case ::e_cursor_transfer:
         return IDC_SIZEALL;
      // Kinds past the manager's names: the busy pointer.
      case 19:
      case 20:
         return IDC_WAIT;
      default:
         return IDC_ARROW;
      }

   }


   cursor::cursor() = default;


   cursor::~cursor()
   {

      destroy_own_cursor();

   }


   void cursor::load_system_cursor(::enum_cursor ecursor)
   {

      auto hcursor = ::LoadCursorW(nullptr, system_cursor_name(ecursor));

      if (!hcursor)
      {

         throw ::exception(::error_failed);

      }

      destroy_own_cursor();

      m_hcursor = hcursor;

   }


   void cursor::create_from_image(::image::image * pimage, int xHotspot, int yHotspot)
   {

      if (::is_null(pimage))
      {

         throw ::exception(::error_failed);

      }

      auto hcursor = create_cursor_from_image(pimage, xHotspot, yHotspot);

      if (!hcursor)
      {

         throw ::exception(::error_failed);

      }

      destroy_own_cursor();

      m_hcursor = hcursor;

      m_bOwnCursor = true;

   }


   void * cursor::get_os_cursor()
   {

      if (m_hcursor)
      {

         return m_hcursor;

      }

      if (m_pimage)
      {

         create_from_image(m_pimage, m_pointHotspot.x, m_pointHotspot.y);

      }
      else
      {

         load_system_cursor(m_ecursor);

      }

      return m_hcursor;

   }


   void cursor::destroy_own_cursor()
   {

      if (m_bOwnCursor && m_hcursor)
      {

         ::DestroyCursor((HCURSOR) m_hcursor);

      }

      m_hcursor = nullptr;

      m_bOwnCursor = false;

   }


   long long cursor::finalize()
   {

      destroy_own_cursor();

      return ::windowing::cursor::finalize();

   }


   namespace
   {


      void * create_icon_or_cursor(::image::image * pimage, BOOL fIcon, int xHotspot, int yHotspot)
      {

         if (::is_null(pimage) || !pimage->is_ok() || pimage->m_size.cx <= 0 || pimage->m_size.cy <= 0)
         {

            return nullptr;

         }

         const int cx = pimage->m_size.cx;

         const int cy = pimage->m_size.cy;

         BITMAPV5HEADER header{};

         header.bV5Size = sizeof(header);

         header.bV5Width = cx;

         header.bV5Height = -cy;

         header.bV5Planes = 1;

         header.bV5BitCount = 32;

         header.bV5Compression = BI_BITFIELDS;

         header.bV5RedMask = 0x00FF0000;

         header.bV5GreenMask = 0x0000FF00;

         header.bV5BlueMask = 0x000000FF;

         header.bV5AlphaMask = 0xFF000000;

         void * pBits = nullptr;

         auto hdc = ::GetDC(nullptr);

         auto hbitmapColor = ::CreateDIBSection(hdc, (BITMAPINFO *) &header, DIB_RGB_COLORS, &pBits, nullptr, 0);

         ::ReleaseDC(nullptr, hdc);

         if (!hbitmapColor)
         {

            return nullptr;

         }

         for (int y = 0; y < cy; y++)
         {

            ::memcpy((unsigned char *) pBits + (size_t) y * (size_t) cx * 4, pimage->pixel_address(0, y), (size_t) cx * 4);

         }

         // The alpha channel of the colour bitmap decides; the mask only has to exist.
         auto hbitmapMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);

         ICONINFO iconinfo{};

         iconinfo.fIcon = fIcon;

         iconinfo.xHotspot = (DWORD) xHotspot;

         iconinfo.yHotspot = (DWORD) yHotspot;

         iconinfo.hbmMask = hbitmapMask;

         iconinfo.hbmColor = hbitmapColor;

         auto hcursor = ::CreateIconIndirect(&iconinfo);

         ::DeleteObject(hbitmapColor);

         ::DeleteObject(hbitmapMask);

         return hcursor;

      }


   } // namespace


   void * create_cursor_from_image(::image::image * pimage, int xHotspot, int yHotspot)
   {

      return create_icon_or_cursor(pimage, FALSE, xHotspot, yHotspot);

   }


   void * create_icon_from_image(::image::image * pimage)
   {

      return create_icon_or_cursor(pimage, TRUE, 0, 0);

   }


} // namespace windowing_win32
