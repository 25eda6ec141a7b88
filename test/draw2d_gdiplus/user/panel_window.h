#pragma once


#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "veru/write_text/write_text.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/windowing.h"

#include <windows.h>


void veru_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace draw2d_gdiplus_test
{


   // A panel of one colour (0xRRGGBB) that holds the controls of a test.
   class colour_panel :
      public ::user::interaction
   {
   public:


      unsigned int m_uColour = 0xFFFFFF;


      void _001OnDraw(::draw2d::graphics * pgraphics) override
      {

         auto r = get_client_rectangle(::user::e_layout_design);

         pgraphics->fill_rectangle(::rectangle_type < double >{ (double) r.left, (double) r.top, (double) r.right, (double) r.bottom }, ::color::color{ (unsigned char) (m_uColour >> 16), (unsigned char) (m_uColour >> 8), (unsigned char) m_uColour, 255 });

      }


   };


   // The panel in a native window of its own, with the factories and the windowing of the
   // program; driven with the messages the system sends and read back by its pixels.
   class panel_window
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < colour_panel > m_ppanel = ::pointer < colour_panel >::adopt(new colour_panel());
      ::pointer < ::windows::windowing > m_pwindowingMap = ::pointer < ::windows::windowing >::adopt(new ::windows::windowing());
      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());


      explicit panel_window(unsigned int uColour)
      {
         m_ppanel->m_uColour = uColour;
         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_factory(pfactory);
            veru_windowing_win32_factory(pfactory);
            windowing_win32_factory(pfactory);
         }
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         m_pwindowing->initialize(m_fixture.m_psystem.get());
         m_fixture.m_psystem->m_pwindowing = m_pwindowing;
         m_ppanel->on_initialize(0, 0, 0);
      }


      ~panel_window()
      {
         m_ppanel->destroy_host_window();
         m_ppanel->finalize();
         m_pwindowing->finalize();
         m_fixture.m_psystem->m_pwindowing.release();
         m_pwindowingMap->finalize();
      }


      HWND hwnd() const { return (HWND) m_ppanel->m_pwindow->native_handle(); }


      bool redraw_and_wait() { return ::draw2d_gdiplus_test::redraw_and_wait(m_ppanel, {}); }


      // The window on the screen rectangle, shown and drawn once.
      bool show(const ::rectangle_i32 & rectangle)
      {
         if (!m_ppanel->create_host_window({ rectangle.left, rectangle.top, rectangle.right, rectangle.bottom }))
         {
            return false;
         }
         m_ppanel->m_pwindow->display(::e_display_normal);
         return redraw_and_wait();
      }


      void move(int x, int y) { SendMessageW(hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }


      // A press and a release at a panel point, as the system sends them.
      void click(int x, int y, bool bDouble = false)
      {
         const LPARAM lparam = MAKELPARAM(x, y);
         SendMessageW(hwnd(), WM_MOUSEMOVE, 0, lparam);
         SendMessageW(hwnd(), bDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, lparam);
         SendMessageW(hwnd(), WM_LBUTTONUP, 0, lparam);
      }


      unsigned int colour(int x, int y) { return ::draw2d_gdiplus_test::native_window_colour(hwnd(), x, y); }


      // Pixels of the rectangle that are not of the colour.
      int other_than(unsigned int uColour, const ::rectangle_i32 & r)
      {
         int iCount = 0;
         for (int y = r.top; y < r.bottom; y++)
         {
            for (int x = r.left; x < r.right; x++)
            {
               iCount += colour(x, y) != uColour;
            }
         }
         return iCount;
      }


   };


} // namespace draw2d_gdiplus_test
