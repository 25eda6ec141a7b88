#ifdef _WIN32
#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "axis/session/session.h"
#include "veru/user/plain_edit/plain_edit.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // The program's kind of session behind an edit control in a real window: the keys the
   // window receives are recorded where the control asks for them.
   class session_edit_window
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < ::axis::session > m_psession = ::pointer < ::axis::session >::adopt(new ::axis::session());
      ::pointer < ::user::plain_edit > m_pedit = ::pointer < ::user::plain_edit >::adopt(new ::user::plain_edit());
      ::pointer < ::windows::windowing > m_pwindowingMap = ::pointer < ::windows::windowing >::adopt(new ::windows::windowing());
      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());


      session_edit_window()
      {
         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_windowing_win32_factory(pfactory);
            windowing_win32_factory(pfactory);
         }
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         m_fixture.m_psystem->set_session(0, m_psession);
         m_pwindowing->initialize(m_fixture.m_psystem.get());
         m_fixture.m_psystem->m_pwindowing = m_pwindowing;
         m_pedit->m_bMultiLine = true;
         m_pedit->on_initialize(0, 0, 0);
      }


      ~session_edit_window()
      {
         m_pedit->destroy_host_window();
         m_pedit->finalize();
         m_pwindowing->finalize();
         m_fixture.m_psystem->m_pwindowing.release();
         m_pwindowingMap->finalize();
         m_fixture.m_psystem->set_session(0, nullptr);
      }


      HWND show()
      {
         if (!m_pedit->create_host_window({ 40, 30, 440, 230 }))
         {
            return nullptr;
         }
         m_pedit->m_pwindow->display(::e_display_normal);
         return redraw_and_wait() ? (HWND) m_pedit->m_pwindow->native_handle() : nullptr;
      }


      bool redraw_and_wait() { return ::draw2d_gdiplus_test::redraw_and_wait(m_pedit, {}); }


      std::pair < long long, long long > selection()
      {
         long long iBeg = -1;
         long long iEnd = -1;
         m_pedit->get_selection(iBeg, iEnd);
         return { iBeg, iEnd };
      }


   };


} // namespace


// Control held down through real key messages, then A: the edit control selects all, because
// the window's messages record the keys in the program's session. Released, A alone does not.
TEST(ProgramSessionKeys, ControlHeldInTheWindowMakesAShortcutOfTheNextKey)
{
   session_edit_window window;
   auto hwnd = window.show();
   ASSERT_TRUE(hwnd);
   window.m_pedit->set_text("abc", {});
   ASSERT_TRUE(window.redraw_and_wait());
   window.m_pedit->set_selection(1, 1, {});
   ::SendMessageW(hwnd, WM_KEYDOWN, VK_CONTROL, 0x1D << 16);
   ::SendMessageW(hwnd, WM_KEYDOWN, 'A', 0x1E << 16);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.selection(), std::make_pair(0LL, 3LL));
   ::SendMessageW(hwnd, WM_KEYUP, 'A', (0x1E << 16) | (3u << 30));
   ::SendMessageW(hwnd, WM_KEYUP, VK_CONTROL, (0x1D << 16) | (3u << 30));
   window.m_pedit->set_selection(1, 1, {});
   ::SendMessageW(hwnd, WM_KEYDOWN, 'A', 0x1E << 16);
   ::SendMessageW(hwnd, WM_KEYUP, 'A', (0x1E << 16) | (3u << 30));
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.selection(), std::make_pair(1LL, 1LL)) << "Control released";
}
#endif
