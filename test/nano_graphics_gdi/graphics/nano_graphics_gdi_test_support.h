#pragma once


#include "veru/factory/construct.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/platform/system.h"

#include <windows.h>


void nano_graphics_gdi_factory(::factory::factory * pfactory);


namespace nano_graphics_gdi_test
{


   // A white top-down 32-bit picture selected into a memory context of its own.
   class surface
   {
   public:


      HDC m_hdc = nullptr;
      HBITMAP m_hbitmap = nullptr;
      HGDIOBJ m_hbitmapOld = nullptr;


      surface(int cx, int cy)
      {

         m_hdc = ::CreateCompatibleDC(nullptr);

         BITMAPINFO bitmapinfo{};

         bitmapinfo.bmiHeader.biSize = sizeof(bitmapinfo.bmiHeader);
         bitmapinfo.bmiHeader.biWidth = cx;
         bitmapinfo.bmiHeader.biHeight = -cy;
         bitmapinfo.bmiHeader.biPlanes = 1;
         bitmapinfo.bmiHeader.biBitCount = 32;
         bitmapinfo.bmiHeader.biCompression = BI_RGB;

         void * pBits = nullptr;

         m_hbitmap = ::CreateDIBSection(m_hdc, &bitmapinfo, DIB_RGB_COLORS, &pBits, nullptr, 0);

         m_hbitmapOld = ::SelectObject(m_hdc, m_hbitmap);

         RECT rect = { 0, 0, cx, cy };

         ::FillRect(m_hdc, &rect, (HBRUSH) ::GetStockObject(WHITE_BRUSH));

      }


      ~surface()
      {

         ::SelectObject(m_hdc, m_hbitmapOld);

         ::DeleteObject(m_hbitmap);

         ::DeleteDC(m_hdc);

      }


      COLORREF pixel(int x, int y)
      {

         ::GdiFlush();

         return ::GetPixel(m_hdc, x, y);

      }


   };


   // A system whose factory holds this component's items, and the department that keeps GDI+ started.
   class fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::nano::graphics::graphics > m_pgraphics;


      fixture()
      {

         nano_graphics_gdi_factory(m_psystem->m_pfactoryProcess);

         m_pgraphics = make < ::nano::graphics::graphics >();

      }


      template < typename TYPE >
      ::pointer < TYPE > make()
      {

         ::pointer < TYPE > p;

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), p);

         return p;

      }


   };


} // namespace nano_graphics_gdi_test
