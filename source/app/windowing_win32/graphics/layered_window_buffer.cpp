#include "windowing_win32/graphics/layered_window_buffer.h"

#include "veru/exception/exception.h"

#include <windows.h>


namespace windowing_win32
{


   layered_window_buffer::layered_window_buffer() = default;


   layered_window_buffer::~layered_window_buffer()
   {

      free_memory();

   }


   bool layered_window_buffer::allocate(const ::size_i32 & size)
   {

      BITMAPINFO bitmapinfo{};

      bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);

      bitmapinfo.bmiHeader.biWidth = size.cx;

      bitmapinfo.bmiHeader.biHeight = -size.cy;

      bitmapinfo.bmiHeader.biPlanes = 1;

      bitmapinfo.bmiHeader.biBitCount = 32;

      bitmapinfo.bmiHeader.biCompression = BI_RGB;

      bitmapinfo.bmiHeader.biSizeImage = (DWORD) ((long long) size.cx * 4 * size.cy);

      void * pbits = nullptr;

      auto hbitmap = ::CreateDIBSection(nullptr, &bitmapinfo, DIB_RGB_COLORS, &pbits, nullptr, 0);

      if (!hbitmap)
      {

         return false;

      }

      const int iScan = size.cx * 4;

      if (!pbits || iScan == 0)
      {

         ::DeleteObject(hbitmap);

         return false;

      }

      const bool bNewDc = !m_hdcMemory;

      if (bNewDc)
      {

         m_hdcMemory = ::CreateCompatibleDC(nullptr);

         if (!m_hdcMemory)
         {

            ::DeleteObject(hbitmap);

            free_memory();

            throw ::exception(::error_failed, "CreateCompatibleDC failed for the layered window's buffer");

         }

      }

      auto hgdiobjPrevious = ::SelectObject(m_hdcMemory, hbitmap);

      if (bNewDc)
      {

         m_hgdiobjDefault = hgdiobjPrevious;

      }

      if (m_hbitmap)
      {

         ::DeleteObject(m_hbitmap);

      }

      m_hbitmap = hbitmap;

      m_pixmap.m_size = size;

      m_pixmap.m_sizeRaw = size;

      m_pixmap.m_iScan = iScan;

      m_pixmap.m_pimage32 = (unsigned int *) pbits;

      return true;

   }


   void layered_window_buffer::free_memory()
   {

      if (m_hdcMemory)
      {

         if (m_hgdiobjDefault)
         {

            ::SelectObject(m_hdcMemory, (HGDIOBJ) m_hgdiobjDefault);

         }

         ::DeleteDC(m_hdcMemory);

         m_hdcMemory = nullptr;

         m_hgdiobjDefault = nullptr;

      }

      if (m_hbitmap)
      {

         ::DeleteObject(m_hbitmap);

         m_hbitmap = nullptr;

      }

      m_pixmap = {};

   }


} // namespace windowing_win32
