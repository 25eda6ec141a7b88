#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/function/callable_function.h"
#include "veru/user/plain_edit.h"
#include "veru/user/plain_text_tree.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cmath>
#include <string>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // An edit control that measures with a monospaced face: every character is one advance.
   class mono_edit :
      public ::user::plain_edit
   {
   public:


      ::pointer < ::write_text::font > m_pfont;
      std::atomic < DWORD > m_dwCallThread{ 0 };


      ::pointer < ::write_text::font > get_style_font(::user::style_base *, ::enum_element, int) override { return m_pfont; }


   };


   class edit_window
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < mono_edit > m_pedit = ::pointer < mono_edit >::adopt(new mono_edit());
      // The system's windowing translates the window's virtual keys into the framework's; the
      // lower windowing maps the native windows to their objects, as in the program.
      ::pointer < ::windows::windowing > m_pwindowingMap = ::pointer < ::windows::windowing >::adopt(new ::windows::windowing());
      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());


      edit_window()
      {
         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_windowing_win32_factory(pfactory);
            windowing_win32_factory(pfactory);
         }
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         m_pedit->m_pfont = m_fixture.make < ::write_text::font >();
         m_pedit->m_pfont->set_family_name("DejaVu Sans Mono");
         m_pedit->m_bMultiLine = true;
         m_pwindowing->initialize(m_fixture.m_psystem.get());
         m_fixture.m_psystem->m_pwindowing = m_pwindowing;
         // Installs the control's message routing, as its initialisation with a context does.
         m_pedit->on_initialize(0, 0, 0);
      }


      ~edit_window()
      {
         m_pedit->destroy_host_window();
         m_pedit->finalize();
         m_pwindowing->finalize();
         m_fixture.m_psystem->m_pwindowing.release();
         m_pwindowingMap->finalize();
      }


      void show()
      {
         ASSERT_TRUE(m_pedit->create_host_window({ 40, 30, 440, 230 }));
         m_pedit->m_pwindow->display(::e_display_normal);
         ASSERT_TRUE(redraw_and_wait()) << "the first frame";
      }


      bool redraw_and_wait() { return ::draw2d_gdiplus_test::redraw_and_wait(m_pedit, {}); }


   };


} // namespace


// The control in a real window: its calls run on the window's graphics thread before the
// frame is drawn, and they measure with the real font.
TEST(PlainEditWindow, TextIsLaidOutMeasuredAndEditedOnTheGraphicsThread)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   ASSERT_TRUE(pedit->m_ptree) << "the creation attached the control's own tree";
   EXPECT_EQ(pedit->get_client_rectangle(::user::e_layout_design).width(), 400);
   pedit->queue_graphics_call(::function_of < void(::pointer < ::draw2d::graphics > &) >([pedit](::pointer < ::draw2d::graphics > &)
   {
      pedit->m_dwCallThread = GetCurrentThreadId();
   }));
   pedit->set_text("ab\ncd\tx\r\n\xE2\x82\xAC!", {});
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_NE(pedit->m_dwCallThread.load(), 0u);
   EXPECT_NE(pedit->m_dwCallThread.load(), GetCurrentThreadId()) << "not on the test's thread";
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 3, 6, 4 }));
   EXPECT_EQ(pedit->m_iaLineFlags, (std::vector < long long > { 65, 98, 0 }));
   EXPECT_GT(pedit->m_dLineHeight, 8.0) << "from the font's metrics";
   ASSERT_EQ(pedit->m_daaCharX.size(), 3u);
   auto & daX0 = pedit->m_daaCharX[0];
   ASSERT_EQ(daX0.size(), 3u);
   auto dAdvance = daX0[0];
   ASSERT_GT(dAdvance, 3.0);
   EXPECT_NEAR(daX0[1], 2.0 * dAdvance, 1.5);
   auto & daX1 = pedit->m_daaCharX[1];
   ASSERT_EQ(daX1.size(), 5u);
   EXPECT_NEAR(daX1[2], 3.0 * dAdvance, 1.5) << "the tab at character 2 is one space";
   EXPECT_NEAR(daX1[3], 4.0 * dAdvance, 1.5);
   auto & daX2 = pedit->m_daaCharX[2];
   ASSERT_EQ(daX2.size(), 5u);
   EXPECT_EQ(daX2[0], daX2[2]) << "the euro sign's three bytes share one x";
   EXPECT_NEAR(daX2[3], 2.0 * dAdvance, 1.5);
   // A backspace after the euro sign, then undo and redo, each drawn in a frame.
   pedit->set_selection(12, 12, {});
   pedit->_001DeleteSel(true, {});
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\ncd\tx\r\n!");
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 3, 6, 1 }));
   ASSERT_TRUE(pedit->edit_undo());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\ncd\tx\r\n\xE2\x82\xAC!");
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 3, 6, 4 }));
   long long iBeg = -1;
   long long iEnd = -1;
   pedit->get_selection(iBeg, iEnd);
   EXPECT_EQ(iBeg, 12);
   EXPECT_EQ(iEnd, 12);
   ASSERT_TRUE(pedit->edit_redo());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 3, 6, 1 }));
}


// Pasting measures with a context of the control's own on the calling thread: the pasted
// line is laid out before any frame, with the x positions the graphics thread gives.
TEST(PlainEditWindow, PastedTextIsMeasuredAtOnceOnTheCallingThread)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   pedit->set_text("ab\ncd", {});
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_EQ(pedit->m_daaCharX.size(), 2u);
   auto dAdvance = pedit->m_daaCharX[0][0];
   ASSERT_GT(dAdvance, 3.0);
   pedit->set_selection(4, 1, {});
   pedit->paste_text("X\tY\nZ");
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "aX\tY\nZd");
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 5, 2 })) << "before any frame";
   ASSERT_EQ(pedit->m_daaCharX.size(), 2u);
   auto daX0 = pedit->m_daaCharX[0];
   ASSERT_EQ(daX0.size(), 5u);
   EXPECT_NEAR(daX0[2], 3.0 * dAdvance, 1.5) << "the tab at character 2 is one space";
   EXPECT_NEAR(daX0[3], 4.0 * dAdvance, 1.5);
   // The frame's context lays the same line out again to the same positions.
   pedit->queue_graphics_call(::function_of < void(::pointer < ::draw2d::graphics > &) >([pedit](::pointer < ::draw2d::graphics > & pgraphics)
   {
      pedit->m_straLines[0] = "";
      pedit->on_layout_lines(pgraphics);
   }));
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_EQ(pedit->m_daaCharX.size(), 2u);
   ASSERT_EQ(pedit->m_daaCharX[0].size(), daX0.size());
   for (size_t i = 0; i < daX0.size(); i++)
   {
      EXPECT_NEAR(pedit->m_daaCharX[0][i], daX0[i], 0.01) << i;
   }
   ASSERT_TRUE(pedit->edit_undo());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\ncd");
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 3, 2 }));
}


// Characters typed into the real window, one WM_CHAR each (a character beyond the first
// plane as its two UTF-16 units), become the control's text in one undo step.
TEST(PlainEditWindow, TypedCharactersAreInsertedAsOneUndoStep)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   auto hwnd = (HWND) pedit->m_pwindow->native_handle();
   ASSERT_TRUE(::IsWindow(hwnd));
   for (WPARAM wparam : { (WPARAM) 'a', (WPARAM) 'b', (WPARAM) 0x08, (WPARAM) '\t', (WPARAM) 0xD83D, (WPARAM) 0xDE00 })
   {
      ::SendMessageW(hwnd, WM_CHAR, wparam, 1);
   }
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\t\xF0\x9F\x98\x80") << "the backspace character inserts nothing";
   long long iBeg = -1;
   long long iEnd = -1;
   pedit->get_selection(iBeg, iEnd);
   EXPECT_EQ(iBeg, 7);
   EXPECT_EQ(iEnd, 7);
   ASSERT_EQ(pedit->m_daaCharX.size(), 1u);
   EXPECT_EQ(pedit->m_daaCharX[0].size(), 8u) << "the line measured on the graphics thread: an x per byte and the end";
   pedit->m_bReadOnly = true;
   ::SendMessageW(hwnd, WM_CHAR, 'z', 1);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\t\xF0\x9F\x98\x80") << "read-only";
   pedit->m_bReadOnly = false;
   ASSERT_TRUE(pedit->edit_undo());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "");
}


// Keys pressed in the real window: Home, Right over a three-byte character, Backspace and
// Enter, each a WM_KEYDOWN and WM_KEYUP pair as the system sends them.
TEST(PlainEditWindow, KeysMoveTheCaretByCharactersDeleteAndBreakTheLine)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   auto hwnd = (HWND) pedit->m_pwindow->native_handle();
   pedit->set_text("a\xE2\x82\xAC" "b", {});
   ASSERT_TRUE(window.redraw_and_wait());
   pedit->set_selection(5, 5, {});
   for (WPARAM wparam : { (WPARAM) VK_HOME, (WPARAM) VK_RIGHT, (WPARAM) VK_RIGHT })
   {
      ::SendMessageW(hwnd, WM_KEYDOWN, wparam, 1);
      ::SendMessageW(hwnd, WM_KEYUP, wparam, 1 | (3u << 30));
      ASSERT_TRUE(window.redraw_and_wait());
   }
   long long iBeg = -1;
   long long iEnd = -1;
   pedit->get_selection(iBeg, iEnd);
   EXPECT_EQ(iEnd, 4) << "after the euro sign's three bytes";
   EXPECT_EQ(iBeg, 4);
   ::SendMessageW(hwnd, WM_KEYDOWN, VK_BACK, 1);
   ::SendMessageW(hwnd, WM_CHAR, 0x08, 1);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab");
   ::SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 1);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "a\nb");
   EXPECT_EQ(pedit->m_iaLineLength, (std::vector < long long > { 2, 1 }));
}
