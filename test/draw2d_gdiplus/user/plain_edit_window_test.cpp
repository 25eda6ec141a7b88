#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "../../node_windows/node/own_window.h"
#include "veru/function/callable_function.h"
#include "veru/platform/application.h"
#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>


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


      // White background, red selection; black text, white over the selection, blue for the
      // placeholder (0xAABBGGRR).
      long long get_style_color(::user::style_base *, long long eelement, int iState, unsigned int & uColor) override
      {
         if (eelement == 0x40000010)
         {
            uColor = iState == 1 ? 0xFF0000FFu : 0xFFFFFFFFu;
            return 1;
         }
         uColor = iState == 1 ? 0xFFFFFFFFu : (iState == 16 ? 0xFFFF0000u : 0xFF000000u);
         return 1;
      }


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


      // B, G, R, A of the frame's buffer as its last frame left it.
      unsigned int pixel(int x, int y) { return *m_pedit->m_pwindow->m_pimageBuffer->pixel_address(x, y); }


      // The pixels of the rectangle that are not the background's white.
      int drawn_pixels(int xLeft, int yTop, int xRight, int yBottom)
      {
         int iCount = 0;
         for (int y = yTop; y < yBottom; y++)
         {
            for (int x = xLeft; x < xRight; x++)
            {
               iCount += pixel(x, y) != 0xFFFFFFFFu;
            }
         }
         return iCount;
      }


      std::vector < unsigned int > pixels(int xLeft, int yTop, int xRight, int yBottom)
      {
         std::vector < unsigned int > ua;
         for (int y = yTop; y < yBottom; y++)
         {
            for (int x = xLeft; x < xRight; x++)
            {
               ua.push_back(pixel(x, y));
            }
         }
         return ua;
      }


   };


   // The control's context: its menus come from the document the program's resources hold,
   // read from the source tree.
   class menu_document_application :
      public ::platform::application
   {
   public:


      ::pointer < ::menu::menu > create_menu(const ::file::path &, ::user::interaction * pinteraction) override
      {

         // The committed document as it is staged beside the test programs, found from this
         // program's own folder: __FILE__ is relative to the build folder, not to where the
         // test runs.
         wchar_t wszModule[MAX_PATH]{};

         ::GetModuleFileNameW(nullptr, wszModule, MAX_PATH);

         auto strDocument = (std::filesystem::path(wszModule).parent_path().parent_path() / "matter/app/_matter/main/_std/_std/plain_edit_context_menu.menu").string();

         return ::platform::application::create_menu(::file::path(strDocument.c_str()), pinteraction);

      }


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


// Presses of the left button in the real window: the hit test runs on the graphics thread
// with the real font, before or after the character by its quarters, on the line under the
// point.
TEST(PlainEditWindow, ClicksPlaceTheCaretByTheCharacterUnderThePoint)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   auto hwnd = (HWND) pedit->m_pwindow->native_handle();
   pedit->set_text("abcd\nefgh", {});
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_EQ(pedit->m_daaCharX.size(), 2u);
   const double dAdvance = pedit->m_daaCharX[0][0];
   ASSERT_GT(dAdvance, 3.0);
   const double dLine = pedit->m_dLineHeight;
   struct case_t { double dx; double dy; long long iCaret; };
   const case_t cases[] = { { 2.3, 0.5, 2 }, { 2.9, 0.5, 3 }, { 9.0, 0.5, 4 }, { 1.2, 1.5, 6 }, { 0.1, 1.5, 5 }, { 3.95, 1.5, 9 } };
   for (const auto & c : cases)
   {
      const LPARAM lparam = MAKELPARAM((int) (c.dx * dAdvance), (int) (c.dy * dLine));
      ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lparam);
      ::SendMessageW(hwnd, WM_LBUTTONUP, 0, lparam);
      ASSERT_TRUE(window.redraw_and_wait());
      long long iBeg = -1;
      long long iEnd = -1;
      pedit->get_selection(iBeg, iEnd);
      EXPECT_EQ(iBeg, c.iCaret) << c.dx << " advances, " << c.dy << " lines";
      EXPECT_EQ(iEnd, c.iCaret) << c.dx << " advances, " << c.dy << " lines";
   }
   EXPECT_TRUE(pedit->has_keyboard_focus()) << "the press gave the control the focus";
   EXPECT_EQ(::GetCapture(), nullptr) << "the release let the capture go";
}


// The frame's pixels: the selection band at full alpha with the focus and at half alpha
// without it, and the caret at the selection end's x inside the band.
TEST(PlainEditWindow, TheSelectionBandHalvesItsAlphaWithoutFocusAndTheCaretStandsAtTheEnd)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   pedit->set_text("      ", {});
   pedit->set_selection(1, 4, {});
   // A long blink period keeps the caret in its visible half however slow the frame.
   pedit->m_durationCaretPeriod = { 1000, 0 };
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_EQ(pedit->m_daaCharX.size(), 1u);
   const double dAdvance = pedit->m_daaCharX[0][0];
   ASSERT_GT(dAdvance, 3.0);
   // The content starts inside the style's two-pixel margin.
   const int y = 2 + (int) (pedit->m_dLineHeight / 2.0);
   const int xBand = 2 + (int) (2.5 * dAdvance);
   const int xLower = 2 + (int) std::lround(dAdvance);
   const int xUpper = 2 + (int) std::lround(4.0 * dAdvance);
   auto pixelBand = window.pixel(xBand, y);
   EXPECT_EQ(pixelBand & 0xFFFF0000u, 0xFFFF0000u) << std::hex << pixelBand;
   EXPECT_NEAR((int) ((pixelBand >> 8) & 0xFF), 128, 8) << "half the selection's alpha over white, unfocused: " << std::hex << pixelBand;
   EXPECT_EQ(window.pixel(2 + (int) (5.5 * dAdvance), y), 0xFFFFFFFFu) << "past the selection";
   // The red of the darkest pixel around x: the band and the background have all of it.
   auto darkest = [&window, y](int x)
   {
      int iDarkest = 255;
      for (int i = x - 1; i <= x + 1; i++)
      {
         iDarkest = std::min(iDarkest, (int) ((window.pixel(i, y) >> 16) & 0xFF));
      }
      return iDarkest;
   };
   EXPECT_GT(darkest(xUpper), 200) << "no caret without the focus";
   pedit->set_keyboard_focus();
   ASSERT_TRUE(pedit->has_keyboard_focus());
   pedit->stamp_time_now();
   ASSERT_TRUE(window.redraw_and_wait());
   pixelBand = window.pixel(xBand, y);
   EXPECT_EQ(pixelBand, 0xFFFF0000u) << "full alpha with the focus: " << std::hex << pixelBand;
   EXPECT_LT(darkest(xUpper), 128) << "the caret at the upper end";
   EXPECT_GT(darkest(xLower), 200) << "no caret at the lower end";
   pedit->set_selection(4, 1, {});
   pedit->stamp_time_now();
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_LT(darkest(xLower), 128) << "the caret follows the selection end to the lower end";
   EXPECT_GT(darkest(xUpper), 200);
}


// A selection after a tab is drawn where a line of spaces puts the same characters: the tab
// at column 1 is two spaces wide.
TEST(PlainEditWindow, ASelectionAfterATabIsDrawnWhereSpacesWouldPutIt)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   const int iBottom = 2 + (int) pedit->m_dLineHeight + 4;
   pedit->set_text("a  Mw", {});
   pedit->set_selection(3, 4, {});
   ASSERT_TRUE(window.redraw_and_wait());
   const auto uaSpaces = window.pixels(0, 0, 160, iBottom);
   ASSERT_GT(window.drawn_pixels(0, 0, 160, iBottom), 0);
   pedit->set_text("a\tMw", {});
   pedit->set_selection(2, 3, {});
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.pixels(0, 0, 160, iBottom), uaSpaces);
}


// A password draws one asterisk per byte: a two-byte character as "**".
TEST(PlainEditWindow, APasswordDrawsAnAsteriskPerByte)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   const int iBottom = 2 + (int) pedit->m_dLineHeight + 4;
   pedit->set_text("**", {});
   ASSERT_TRUE(window.redraw_and_wait());
   const auto uaAsterisks = window.pixels(0, 0, 80, iBottom);
   ASSERT_GT(window.drawn_pixels(0, 0, 80, iBottom), 0);
   pedit->set_text("\xC3\xA9", {});
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_NE(window.pixels(0, 0, 80, iBottom), uaAsterisks) << "the character itself looks otherwise";
   pedit->m_bPassword = true;
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.pixels(0, 0, 80, iBottom), uaAsterisks);
}


// The placeholder shows in the placeholder brush while the text is empty, and only then.
TEST(PlainEditWindow, ThePlaceholderShowsOnlyWhileTheTextIsEmpty)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   pedit->m_strEmptyText = "MMMM";
   ASSERT_TRUE(window.redraw_and_wait());
   const int iBottom = 2 + (int) pedit->m_dLineHeight;
   int iBlue = 0;
   for (int y = 0; y < iBottom; y++)
   {
      for (int x = 0; x < 100; x++)
      {
         const auto u = window.pixel(x, y);
         iBlue += (u & 0xFF) > 200 && ((u >> 16) & 0xFF) < 100;
      }
   }
   EXPECT_GT(iBlue, 10) << "blue placeholder pixels";
   pedit->set_text(" ", {});
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.drawn_pixels(0, 0, 200, iBottom + 4), 0) << "a space: nothing drawn";
}


// An input method talks to the control from a thread of its own: the steps run on the
// window's graphics thread in the order queued, and its candidate window goes under the caret
// in screen pixels.
TEST(PlainEditWindow, AnInputMethodOnItsOwnThreadComposesAndFindsTheCaretOnTheScreen)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   // Not at the very end: there the line's x is the client's left (the end of the text lies
   // past every line's end).
   pedit->set_text("ab\r\ncd!", {});
   ASSERT_TRUE(window.redraw_and_wait());
   pedit->set_selection(6, 6, {});
   std::thread threadInputMethod([pedit]()
   {
      pedit->InputConnectionBeginBatchEdit();
      pedit->InputConnectionSetComposingText("x", 1, false);
      pedit->InputConnectionSetComposingText("xyz", 1, false);
      pedit->InputConnectionEndBatchEdit();
      pedit->InputConnectionCommitText("XYZ", 1, false);
   });
   threadInputMethod.join();
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\r\ncdXYZ!");
   long long iBeg = -1;
   long long iEnd = -1;
   pedit->get_selection(iBeg, iEnd);
   EXPECT_EQ(iBeg, 9);
   EXPECT_EQ(iEnd, 9);
   EXPECT_EQ(std::string(pedit->get_composing_text().c_str()), "");
   ASSERT_EQ(pedit->m_daaCharX.size(), 2u);
   ASSERT_GE(pedit->m_daaCharX[1].size(), 6u);
   // The x after the last of the five characters.
   const double dCaretX = pedit->m_daaCharX[1][4];
   ::rectangle_i32 rectangle;
   pedit->get_caret_screen_rectangle(rectangle);
   POINT point{ 0, 0 };
   ClientToScreen((HWND) pedit->m_pwindow->native_handle(), &point);
   EXPECT_NEAR(rectangle.left, point.x + dCaretX, 1.5);
   EXPECT_NEAR(rectangle.top, point.y + pedit->m_dLineHeight, 1.5) << "the second line";
   EXPECT_NEAR(rectangle.bottom - rectangle.top, pedit->m_dLineHeight, 1.0);
   EXPECT_EQ(rectangle.right, point.x + 400);
   // One undo takes the whole composition away.
   ASSERT_TRUE(pedit->edit_undo());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ab\r\ncd!");
}


// The context menu is the system's own popup menu: the first entry, chosen with the keyboard,
// cuts the selection of a password control (which copies nothing, so the clipboard stays
// untouched), and the control may show a menu again afterwards.
TEST(PlainEditWindow, TheContextMenuIsANativePopupWhoseChosenEntryRunsItsCommand)
{
   // The open menu picks the entry the pointer moves over: the pointer is this test's, and
   // rests away from the menu, so that only the keys choose.
   ::draw2d_gdiplus_test::pointer_lock pointerlock;
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   menu_document_application application;
   pedit->m_pcontext = &application;
   pedit->m_bPassword = true;
   pedit->set_text("abcd", {});
   ASSERT_TRUE(window.redraw_and_wait());
   pedit->set_selection(1, 3, {});
   auto hwnd = (HWND) pedit->m_pwindow->native_handle();
   std::atomic < bool > bMenuSeen{ false };
   std::thread threadUser([&bMenuSeen]()
   {
      for (int i = 0; i < 500 && !bMenuSeen; i++)
      {
         HWND hwndMenu = ::own_window::shown(::own_window::POPUP_MENU);
         if (hwndMenu)
         {
            bMenuSeen = true;
            ::PostMessageW(hwndMenu, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageW(hwndMenu, WM_KEYDOWN, VK_RETURN, 0);
         }
         ::Sleep(10);
      }
   });
   RECT rectangle{};
   ::GetWindowRect(hwnd, &rectangle);
   ::SetCursorPos(rectangle.right + 100, rectangle.bottom + 100);
   ::SendMessageW(hwnd, WM_CONTEXTMENU, (WPARAM) hwnd, MAKELPARAM(rectangle.left + 20, rectangle.top + 20));
   threadUser.join();
   EXPECT_TRUE(bMenuSeen.load()) << "a native popup menu was shown";
   EXPECT_FALSE(pedit->m_ptrackpopup) << "the menu finished";
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_text().c_str()), "ad");
   pedit->m_pcontext = nullptr;
}


// The composition is underlined a pixel high along the bottom of its line, in the text's
// colour, until it is finished.
TEST(PlainEditWindow, TheCompositionIsUnderlinedUntilItIsFinished)
{
   edit_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pedit = window.m_pedit;
   pedit->set_text("      ", {});
   pedit->set_selection(6, 6, {});
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_EQ(pedit->m_daaCharX.size(), 1u);
   const double dAdvance = pedit->m_daaCharX[0][0];
   ASSERT_GT(dAdvance, 3.0);
   // The content starts inside the style's two-pixel margin; the underline is the line's last row.
   const int yBottom = 2 + (int) std::lround(pedit->m_dLineHeight);
   auto underlined = [&window, dAdvance, yBottom](double dFrom, double dTo)
   {
      return window.drawn_pixels(2 + (int) (dFrom * dAdvance), yBottom - 2, 2 + (int) (dTo * dAdvance), yBottom + 1);
   };
   pedit->InputConnectionSetComposingRegion(2, 4, false);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(std::string(pedit->get_composing_text().c_str()), "  ");
   EXPECT_GE(underlined(2.2, 3.8), (int) (1.4 * dAdvance)) << "under the composition";
   EXPECT_EQ(underlined(0.2, 1.8), 0) << "not under the text before it";
   EXPECT_EQ(underlined(4.2, 5.8), 0) << "nor after it";
   pedit->InputConnectionFinishComposingText(false);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(underlined(2.2, 3.8), 0) << "finished";
}
