#ifdef _WIN32


#include "../../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "../led_design_test_support.h"
#include "main_screen_system.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/dialog/dialog_filters.h"
#include "led_design/menu/TopMenu.h"
#include "led_design/menu/TopMenuMain.h"
#include "led_design/menu/TopMenuSubmenu.h"
#include "led_design/panel/AddLayerContextMenu.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/panel/ScrollList.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/cabinet_key_set.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/settings/tool_controls.h"
#include "led_design/shell/MainScreen.h"
#include "led_design/shell/TopPanel.h"
#include "veru/appearance/appearance.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/message/message.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/nanoui/numeric_box.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/theme.h"
#include "veru/nanoui/window.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>


void windowing_win32_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int MAIN_WIDTH = 1000;
   constexpr int MAIN_HEIGHT = 700;
   // The canvas's pan: raster point (x, y) is window point (x + 280, y + 70) at zoom 1, the
   // canvas lying 70 pixels down, under the menu bar and the top panel.
   constexpr int RASTER_LEFT = 280;
   constexpr int RASTER_TOP = 70;
   constexpr unsigned int OUTLINE_COLOUR = 0x7FFFCC;


   // How many of the pixels are those of a box's text: light grey or white on its dark ground.
   int text_pixels(const std::vector < unsigned int > & pixels)
   {

      int iCount = 0;

      for (auto u : pixels)
      {

         iCount += ((u >> 16) & 0xFF) > 150 ? 1 : 0;

      }

      return iCount;

   }


   // The main screen in the Win32 back-end's own window, as the program opens it, over a
   // 1280 x 800 raster with one screen layer of 4 x 2 cabinets of 128 pixels at (0, 0),
   // drawn without texts and selected.
   class main_screen_host_window
   {
   public:


      ::draw2d_gdiplus_test::pointer_lock m_pointerlock;
      // The data folder, and so the tool layout, of this process alone.
      ::led_design_test::temporary_folder m_folderData{ ("vestrel_main_screen_host_" + std::to_string(GetCurrentProcessId())).c_str() };
      ::led_design_test::main_screen_system m_system;
      ::pointer < ::boxes_layer > m_player;


      main_screen_host_window()
      {

         ::windowing_win32_factory(m_system.m_psystem->m_pfactoryProcess);

         ::write_text_win32_factory(m_system.m_psystem->m_pfactoryProcess);

         ::draw2d_gdiplus_test::provide_program_faces();

         auto pglobal = m_system.m_pscreen->m_pglobal;

         pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

         auto pproject = pglobal->m_pproject;

         pproject->m_pcontext = pglobal->m_pcontext;

         pproject->m_layera.clear();

         pproject->m_iWidth = 1280;

         pproject->m_iHeight = 800;

         m_player = pproject->add_screen_layer();

         m_player->m_iColumns = 4;

         m_player->m_iRows = 2;

         for (auto p : { &::BoxesLayerDescription::m_bDrawScreenSize, &::BoxesLayerDescription::m_bDrawLayerName, &::BoxesLayerDescription::m_bDrawInfoLine, &::BoxesLayerDescription::m_bDrawBoxesNames })
         {

            m_player.m_p->*p = 0;

         }

         m_player->m_iCornersMode = 0;

         pproject->set_selected(0);

         pglobal->set_data_folder(::file::path(m_folderData.path_text("").c_str()));

         m_system.m_pscreen->create_main_screen();

      }


      ~main_screen_host_window()
      {

         m_system.m_phost->destroy_host_window();

      }


      bool show(const ::rectangle_i32 & rectangle = { 0, 0, MAIN_WIDTH, MAIN_HEIGHT })
      {

         // Off the window: the move the new window gets for the pointer where an earlier test
         // left it would hover over its cabinets before the test looks.
         point_to(MAIN_WIDTH + 100, MAIN_HEIGHT + 100);

         if (!m_system.m_phost->create_host_window(rectangle))
         {

            return false;

         }

         m_system.m_phost->m_pwindow->display(::e_display_normal);

         return ::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, {});

      }


      HWND hwnd() const { return (HWND) m_system.m_phost->m_pwindow->native_handle(); }


      // Whether the action alone brings a frame: a request waiting before it, posted by
      // nothing, is drawn within about 5 s.
      bool brings_frame(const std::function < void() > & function)
      {

         ::draw2d_gdiplus_test::frame_wait wait(m_system.m_phost);

         m_system.m_phost->set_need_redraw({ { 0, 0, 1, 1 } }, wait.procedure());

         function();

         for (int i = 0; i < 25 && !*wait.m_pbShown; i++)
         {

            ::draw2d_gdiplus_test::pump_window_messages();

         }

         return *wait.m_pbShown;

      }


      ::Halvern_VestrelPro::MainScreen * screen() { return m_system.m_pscreen; }


      // The message is handled, and the frames it asks for are drawn and shown.
      bool send(UINT uMessage, WPARAM wparam, LPARAM lparam)
      {

         SendMessageW(hwnd(), uMessage, wparam, lparam);

         return ::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, { { 0, 0, 1, 1 } });

      }


      bool key(WPARAM wparam, unsigned int uScanCode, bool bDown)
      {

         return send(bDown ? WM_KEYDOWN : WM_KEYUP, wparam, (LPARAM) (bDown ? 1 : 0xC0000001) | (LPARAM) (uScanCode << 16));

      }


      // The display's pointer is put there too: the moves the display itself reports (over
      // the window, and anywhere while it holds the mouse capture) then agree with the message.
      bool mouse(UINT uMessage, int x, int y, WPARAM wparam)
      {

         point_to(x, y);

         return send(uMessage, wparam, MAKELPARAM(x, y));

      }


      // Clicks into the text box, selects its text and types the characters over it, then
      // Return; the frames that asks for are drawn and shown.
      bool type_into(::nanoui::TextBox * ptextbox, const char * psz)
      {

         const auto point = ptextbox->absolute_position();

         click(point.x + ptextbox->m_size.cx / 2, point.y + ptextbox->m_size.cy / 2);

         for (WPARAM wparam : { (WPARAM) VK_CONTROL, (WPARAM) 'A' })
         {

            SendMessageW(hwnd(), WM_KEYDOWN, wparam, 1);

         }

         for (WPARAM wparam : { (WPARAM) 'A', (WPARAM) VK_CONTROL })
         {

            SendMessageW(hwnd(), WM_KEYUP, wparam, (LPARAM) 0xC0000001);

         }

         for (; *psz; psz++)
         {

            SendMessageW(hwnd(), WM_CHAR, (WPARAM) *psz, 1);

         }

         return key(VK_RETURN, 0x1C, true) && key(VK_RETURN, 0x1C, false);

      }


      // The move the display reports for the pointer put there is taken before the next one.
      static void point_to(int x, int y)
      {

         SetCursorPos(x, y);

         ::draw2d_gdiplus_test::pump_window_messages();

      }


      void click(int x, int y)
      {

         point_to(x, y);

         SendMessageW(hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));

         SendMessageW(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));

         SendMessageW(hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));

      }


      // Clicks the button of that caption in the widget's subtree; false when there is none.
      bool click_button(::nanoui::Widget * pwidget, const char * pszCaption)
      {

         for (auto & pchild : pwidget->m_children)
         {

            auto pbutton = dynamic_cast < ::nanoui::Button * >(pchild.get());

            if (pbutton && pbutton->m_strCaption == pszCaption)
            {

               const auto point = pbutton->absolute_position();

               click(point.x + pbutton->m_size.cx / 2, point.y + pbutton->m_size.cy / 2);

               return ::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, { { 0, 0, 1, 1 } });

            }

            if (click_button(pchild, pszCaption))
            {

               return true;

            }

         }

         return false;

      }


      // The message box shown on the main screen, if any.
      ::nanoui::MessageDialog * message_box()
      {

         for (auto & pwidget : screen()->m_children)
         {

            if (auto pdialog = dynamic_cast < ::nanoui::MessageDialog * >(pwidget.get()))
            {

               return pdialog;

            }

         }

         return nullptr;

      }


      unsigned int colour(int x, int y) { return ::draw2d_gdiplus_test::native_window_colour(hwnd(), x, y); }


      std::vector < unsigned int > client_pixels() { return ::draw2d_gdiplus_test::native_window_pixels(hwnd(), MAIN_WIDTH, MAIN_HEIGHT); }


      // The Power window alone of the tool windows, at that place, drawn with the whole window.
      ::nanoui::Window * only_power_window_at(const ::point_type < int > & point)
      {

         ::nanoui::Window * pwindowPower = screen()->m_psettingspower.get();

         for (auto pwindow : screen()->m_settingsbasewindowa)
         {

            pwindow->set_visible(pwindow == pwindowPower);

         }

         pwindowPower->m_point = point;

         return ::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, {}) ? pwindowPower : nullptr;

      }


      // The widget's pixels as the window shows them once its text is the one given.
      std::vector < unsigned int > pixels_showing(::nanoui::TextBox * ptextbox, const char * psz)
      {

         ptextbox->set_value(psz);

         std::vector < unsigned int > pixels;

         if (!::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, {}))
         {

            return pixels;

         }

         const auto point = ptextbox->absolute_position();

         for (int y = point.y; y < point.y + ptextbox->m_size.cy; y++)
         {

            for (int x = point.x; x < point.x + ptextbox->m_size.cx; x++)
            {

               pixels.push_back(colour(x, y));

            }

         }

         return pixels;

      }


   };


   // Draws nothing; at each draw while it watches, notes whether the file is there yet.
   class file_watching_widget :
      public ::nanoui::Widget
   {
   public:


      std::filesystem::path m_path;
      std::atomic < bool > m_bWatching{ false };
      std::atomic < int > m_iDraws{ 0 };
      std::atomic < int > m_iDrawsBeforeTheFile{ 0 };


      explicit file_watching_widget(const std::filesystem::path & path) : ::nanoui::Widget(nullptr), m_path(path) {}


      void draw(::nano2d::context *) override
      {

         if (!m_bWatching)
         {

            return;

         }

         m_iDraws++;

         if (!std::filesystem::exists(m_path))
         {

            m_iDrawsBeforeTheFile++;

         }

      }


   };


} // namespace


// The export a closed dialog queued is written as the frame it asked for begins: the widget
// drawn first in that frame, under the canvas, already finds the file.
TEST(MainScreenHostWindow, AQueuedExportIsWrittenBeforeAnyWidgetOfItsFrameDraws)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   const std::filesystem::path path = std::filesystem::u8path(w.m_folderData.path_text("queued.png").c_str());

   auto pwatcher = ::pointer < file_watching_widget >::adopt(new file_watching_widget(path));

   pwatcher->set_fixed_size({ 20, 20 });

   pwatcher->m_point = { RASTER_LEFT + 10, RASTER_TOP + 10 };

   w.screen()->add_child(0, pwatcher);

   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {}));

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_filter = save_png_filter();

   pdialog->m_bSave = true;

   pdialog->m_iChosenFilter = 0;

   pdialog->m_pathaChosen.add(::file::path(w.m_folderData.path_text("queued.png")));

   {

      // No frame is under way while the export is queued: every draw watched is of a later one.
      ::user::interaction_lock lock(w.m_system.m_phost.get());

      pwatcher->m_bWatching = true;

      w.screen()->m_pglobal->queue_export(pdialog);

   }

   for (int i = 0; i < 100 && !std::filesystem::exists(path); i++)
   {

      ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, { { 0, 0, 1, 1 } }));

   }

   ASSERT_TRUE(std::filesystem::exists(path)) << path;

   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {}));

   EXPECT_GT(pwatcher->m_iDraws.load(), 0) << "the watching widget lies where the frame draws";

   EXPECT_EQ(pwatcher->m_iDrawsBeforeTheFile.load(), 0) << "draws of the frame before " << path;

   w.screen()->remove_child(pwatcher);

}


// Shift held over a screen layer shows its outline; a Shift drag moves the outline with the
// mouse, frame by frame, and the layer takes the place at the release. Releasing Shift first
// cancels the drag.
TEST(MainScreenHostWindow, AShiftDragIsDrawnOnItsWayAndReleasingShiftCancelsIt)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   const int xBottom = RASTER_LEFT + 256;

   EXPECT_NE(w.colour(xBottom, RASTER_TOP + 256), OUTLINE_COLOUR) << "no outline without Shift";

   ASSERT_TRUE(w.key(VK_SHIFT, 0x2A, true));

   EXPECT_EQ(w.colour(xBottom, RASTER_TOP + 256), OUTLINE_COLOUR) << "Shift shows the layer's outline";

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 120, RASTER_TOP + 100, MK_SHIFT));

   ASSERT_TRUE(w.mouse(WM_LBUTTONDOWN, RASTER_LEFT + 120, RASTER_TOP + 100, MK_SHIFT | MK_LBUTTON));

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 220, RASTER_TOP + 150, MK_SHIFT | MK_LBUTTON));

   EXPECT_EQ(w.colour(xBottom + 100, RASTER_TOP + 306), OUTLINE_COLOUR) << "the outline follows the drag";

   EXPECT_EQ(w.colour(RASTER_LEFT + 100, RASTER_TOP + 200), OUTLINE_COLOUR) << "its left edge too";

   EXPECT_EQ(w.m_player->m_iOffsetX, 0) << "nothing is applied before the release";

   ASSERT_TRUE(w.mouse(WM_LBUTTONUP, RASTER_LEFT + 220, RASTER_TOP + 150, MK_SHIFT));

   EXPECT_EQ(w.m_player->m_iOffsetX, 100);

   EXPECT_EQ(w.m_player->m_iOffsetY, 50);

   // A second drag, back by 100 pixels, is cancelled by releasing Shift before the button.
   ASSERT_TRUE(w.mouse(WM_LBUTTONDOWN, RASTER_LEFT + 220, RASTER_TOP + 150, MK_SHIFT | MK_LBUTTON));

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 120, RASTER_TOP + 150, MK_SHIFT | MK_LBUTTON));

   ASSERT_TRUE(w.key(VK_SHIFT, 0x2A, false));

   EXPECT_NE(w.colour(RASTER_LEFT, RASTER_TOP + 200), OUTLINE_COLOUR) << "no outline once Shift is up";

   EXPECT_FALSE(is_point_set(w.screen()->m_pmainimpact->m_pointMoveDelta));

   ASSERT_TRUE(w.mouse(WM_LBUTTONUP, RASTER_LEFT + 120, RASTER_TOP + 150, 0));

   EXPECT_EQ(w.m_player->m_iOffsetX, 100) << "the cancelled drag moved nothing";

}


// A check box of a tool window that has the focus shows a red square around its box and
// toggles with Space, as a click does: its callback writes the layer.
TEST(MainScreenHostWindow, SpaceTogglesTheFocusedCheckBoxWhichShowsARedSquare)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto pboxes = w.screen()->m_psettingsboxes;

   auto pcheckbox = pboxes->m_pcheckboxHalfFirstColumn;

   const auto point = pcheckbox->absolute_position();

   const int yMiddle = point.y + pcheckbox->m_size.cy / 2;

   const auto pointOther = pboxes->m_pcheckboxHalfLastColumn->absolute_position();

   EXPECT_NE(w.colour(point.x + 1, yMiddle), 0xFF0000u) << "no square before the focus";

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, point.x + 4, yMiddle, 0));

   ASSERT_TRUE(w.mouse(WM_LBUTTONDOWN, point.x + 4, yMiddle, MK_LBUTTON));

   ASSERT_TRUE(w.mouse(WM_LBUTTONUP, point.x + 4, yMiddle, 0));

   ASSERT_TRUE(pcheckbox->focused());

   ASSERT_TRUE(pcheckbox->m_bChecked);

   EXPECT_EQ(w.colour(point.x + 1, yMiddle), 0xFF0000u) << "the square's left side";

   EXPECT_EQ(w.colour(point.x + 1 + pcheckbox->m_size.cy - 2, yMiddle), 0xFF0000u) << "its right side, a square of the box's height";

   EXPECT_NE(w.colour(pointOther.x + 1, pointOther.y + pboxes->m_pcheckboxHalfLastColumn->m_size.cy / 2), 0xFF0000u) << "on the focused box only";

   struct step_t { bool m_bDown; bool m_bChecked; int iHalfColumns; };

   const step_t stepa[] = { { true, false, 0 }, { false, false, 0 }, { true, true, 1 }, { false, true, 1 } };

   for (const auto & step : stepa)
   {

      ASSERT_TRUE(w.key(VK_SPACE, 0x39, step.m_bDown));

      EXPECT_EQ(pcheckbox->m_bChecked, step.m_bChecked) << (step.m_bDown ? "Space down" : "Space up");

      EXPECT_EQ(w.m_player->m_iHalfColumns, step.iHalfColumns) << (step.m_bDown ? "Space down" : "Space up");

   }

   EXPECT_EQ(w.colour(point.x + 1, yMiddle), 0xFF0000u) << "the square stays while the focus does";

}


// Tab from the weight box reaches its unit button, whose ring shows inside its edge; Space
// clicks it as the mouse does: kilograms pushed, pounds let go, the weight shown in kilograms.
TEST(MainScreenHostWindow, TabReachesAUnitButtonWhoseRingShowsAndSpaceClicksIt)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto pboxes = w.screen()->m_psettingsboxes;

   auto pkg = pboxes->m_pbuttonKilograms;

   // Under the top edge and the light edge, left of the caption.
   const auto point = pkg->absolute_position();

   const int xRing = point.x + 4;

   const int yRing = point.y + 3;

   const auto colourBefore = w.colour(xRing, yRing);

   const auto pointWeight = pboxes->m_pfloatboxWeight->absolute_position();

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, pointWeight.x + 4, pointWeight.y + 4, 0));

   ASSERT_TRUE(w.mouse(WM_LBUTTONDOWN, pointWeight.x + 4, pointWeight.y + 4, MK_LBUTTON));

   ASSERT_TRUE(w.mouse(WM_LBUTTONUP, pointWeight.x + 4, pointWeight.y + 4, 0));

   ASSERT_TRUE(w.key(VK_TAB, 0x0F, true));

   ASSERT_TRUE(w.key(VK_TAB, 0x0F, false));

   ASSERT_TRUE(pkg->focused());

   EXPECT_GT((w.colour(xRing, yRing) >> 8) & 0xFF, ((colourBefore >> 8) & 0xFF) + 60) << "a light ring";

   ASSERT_FALSE(pkg->m_bPushed);

   ASSERT_TRUE(w.key(VK_SPACE, 0x39, true));

   ASSERT_TRUE(w.key(VK_SPACE, 0x39, false));

   EXPECT_TRUE(pkg->m_bPushed);

   EXPECT_FALSE(pboxes->m_pbuttonPounds->m_bPushed);

   EXPECT_EQ(pboxes->m_pfloatboxWeight->m_strUnits, "kg");

}


// The raster label dragged with the mouse is drawn at its new place in the frame of the drag
// step, before the button is released. Two cabinets to the right it covers a cabinet of the
// same colour, so the pixel it leaves shows what the pixel it takes showed.
TEST(MainScreenHostWindow, ADraggedRasterLabelIsDrawnWhereTheDragTookIt)
{

   main_screen_host_window w;

   auto pproject = w.screen()->m_pglobal->m_pproject;

   pproject->m_bRasterLabel = true;

   pproject->m_rectLabel = { 20, 20, 0, 0 };

   ASSERT_TRUE(w.show());

   ASSERT_GT(pproject->m_rectLabel.width, 0) << "measured by the frame build";

   ASSERT_LT(pproject->m_rectLabel.width, 200);

   const int xOld = RASTER_LEFT + 23;

   const int xNew = xOld + 256;

   const int y = RASTER_TOP + 23;

   const unsigned int uLabelled = w.colour(xOld, y);

   const unsigned int uPlain = w.colour(xNew, y);

   ASSERT_NE(uLabelled, uPlain);

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, xOld + 2, y + 2, 0));

   ASSERT_TRUE(w.mouse(WM_LBUTTONDOWN, xOld + 2, y + 2, MK_LBUTTON));

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, xNew + 2, y + 2, MK_LBUTTON));

   EXPECT_EQ(pproject->m_rectLabel.x, 276);

   EXPECT_EQ(w.colour(xNew, y), uLabelled) << "the label at its new place";

   EXPECT_EQ(w.colour(xOld, y), uPlain) << "and gone from the old one";

   ASSERT_TRUE(w.mouse(WM_LBUTTONUP, xNew + 2, y + 2, 0));

}


// While a custom data path is edited, the cabinet under the mouse is framed, on the path or
// not yet, and the frame follows the mouse from cabinet to cabinet without a click.
TEST(MainScreenHostWindow, TheCustomPathHoverFrameFollowsTheMouse)
{

   main_screen_host_window w;

   w.m_player->m_descriptionData.m_bCustomPath = true;

   w.m_player->m_bEditDataPath = true;

   w.m_player->m_descriptionData.m_customPaths.assign(1, { ::cabinet_key(1, 0) });

   ASSERT_TRUE(w.show());

   // The left edge of cabinet (1, 0) and the right edge of cabinet (2, 0): where only the
   // frame of that cabinet, an 8-pixel line along its edges, runs.
   const int xFirst = RASTER_LEFT + 128 - 2;

   const int xSecond = RASTER_LEFT + 384 + 2;

   const int y = RASTER_TOP + 60;

   const unsigned int uFirst = w.colour(xFirst, y);

   const unsigned int uSecond = w.colour(xSecond, y);

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 190, RASTER_TOP + 64, 0));

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 192, RASTER_TOP + 66, 0));

   EXPECT_NE(w.colour(xFirst, y), uFirst) << "the cabinet under the mouse is framed";

   EXPECT_EQ(w.colour(xSecond, y), uSecond);

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 318, RASTER_TOP + 64, 0));

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 320, RASTER_TOP + 66, 0));

   EXPECT_EQ(w.colour(xFirst, y), uFirst) << "the frame left the first cabinet";

   EXPECT_NE(w.colour(xSecond, y), uSecond) << "and moved to the second, which is not on the path";

}


// A cabinet width or count typed into the screen settings window whose screen no picture can
// hold is refused with a message; the box shows the stored value again and the canvas the
// same layer.
TEST(MainScreenHostWindow, ACabinetWidthOrCountThatCannotBeDrawnIsRefusedWithAMessage)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto psettingsboxes = w.screen()->m_psettingsboxes;

   auto ptextbox = psettingsboxes->m_ptextboxBoxWidth;

   // Beyond the layer's right edge, at raster (600, 100).
   const unsigned int uOutside = w.colour(RASTER_LEFT + 600, 100);

   // The message gives the size the typed value makes, not the field's bound; a width or a
   // count below 1 is refused the same way.
   // The box is closed by its OK button, by Enter and by Escape.
   struct case_t { ::nanoui::TextBox * m_ptextbox; const char * m_pszTyped; const char * m_pszMessage; const char * m_pszKept; WPARAM m_wparamClose; unsigned int m_uScanCode; };

   const case_t casea[] =
   {
      { ptextbox, "99999", "A screen of 399996 x 256 pixels cannot be drawn. Cabinet Width stays 128.", "128", 0, 0 },
      { ptextbox, "0", "A screen of 0 x 256 pixels cannot be drawn. Cabinet Width stays 128.", "128", VK_RETURN, 0x1C },
      { ptextbox, "-5", "A screen of 0 x 256 pixels cannot be drawn. Cabinet Width stays 128.", "128", VK_ESCAPE, 0x01 },
      { psettingsboxes->m_ptextboxColumns, "0", "A screen of 0 x 256 pixels cannot be drawn. Screen Columns stays 4.", "4", VK_RETURN, 0x1C },
      { psettingsboxes->m_ptextboxColumns, "2147483648", "A screen of 274877906944 x 256 pixels cannot be drawn. Screen Columns stays 4.", "4", 0, 0 },
      { psettingsboxes->m_ptextboxRows, "-1", "A screen of 512 x 0 pixels cannot be drawn. Screen Rows stays 2.", "2", VK_ESCAPE, 0x01 },
   };

   for (auto & c : casea)
   {

      ASSERT_TRUE(w.type_into(c.m_ptextbox, c.m_pszTyped));

      auto pdialog = w.message_box();

      ASSERT_NE(pdialog, nullptr) << c.m_pszTyped;

      EXPECT_EQ(std::string(pdialog->m_plabelMessage->m_strCaption.c_str()), c.m_pszMessage);

      EXPECT_EQ(w.m_player->m_iBoxWidth, 128) << c.m_pszTyped;

      EXPECT_EQ(w.m_player->m_iColumns, 4) << c.m_pszTyped;

      EXPECT_EQ(w.m_player->m_iRows, 2) << c.m_pszTyped;

      EXPECT_EQ(c.m_ptextbox->m_strValue, c.m_pszKept) << c.m_pszTyped;

      EXPECT_EQ(w.colour(RASTER_LEFT + 600, 100), uOutside) << "the canvas shows the same layer";

      if (c.m_wparamClose)
      {

         ASSERT_TRUE(w.key(c.m_wparamClose, c.m_uScanCode, true) && w.key(c.m_wparamClose, c.m_uScanCode, false));

      }
      else
      {

         ASSERT_TRUE(w.click_button(pdialog, "OK"));

      }

      EXPECT_EQ(w.message_box(), nullptr) << c.m_pszTyped;

   }

   // A width that can be drawn goes through.
   ASSERT_TRUE(w.type_into(ptextbox, "200"));

   EXPECT_EQ(w.m_player->m_iBoxWidth, 200);

   EXPECT_NE(w.colour(RASTER_LEFT + 600, 100), uOutside) << "the wider layer reaches there";

}


// Escape in a value box, as Windows sends it (the key, then its character), gives the edit up:
// Enter then keeps the layer's value instead of applying 0.
TEST(MainScreenHostWindow, EscapeInAValueBoxKeepsTheLayersValue)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto ptextbox = w.screen()->m_psettingsboxes->m_ptextboxOffsetY;

   ASSERT_TRUE(w.type_into(ptextbox, "150"));

   ASSERT_EQ(w.m_player->m_iOffsetY, 150);

   const auto point = ptextbox->absolute_position();

   w.click(point.x + ptextbox->m_size.cx / 2, point.y + ptextbox->m_size.cy / 2);

   SendMessageW(w.hwnd(), WM_CHAR, (WPARAM) '7', 1);

   ASSERT_TRUE(w.key(VK_ESCAPE, 0x01, true));

   SendMessageW(w.hwnd(), WM_CHAR, (WPARAM) 0x1B, 1);

   ASSERT_TRUE(w.key(VK_ESCAPE, 0x01, false));

   EXPECT_EQ(std::string(ptextbox->m_strEdit.c_str()), "150");

   ASSERT_TRUE(w.key(VK_RETURN, 0x1C, true) && w.key(VK_RETURN, 0x1C, false));

   EXPECT_EQ(w.m_player->m_iOffsetY, 150);

   EXPECT_EQ(std::string(ptextbox->m_strValue.c_str()), "150");

}


// The rotation box shows a turn of six characters whole: as many pixels of text as the same
// text has in a box of the same kind that is far wider, on a window of the same kind.
TEST(MainScreenHostWindow, TheRotationBoxShowsSixCharactersWhole)
{

   main_screen_host_window w;

   auto pbox = w.screen()->m_psettingsboxes->m_pfloatboxRotation;

   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(w.screen(), ""));

   pwindow->m_point = { 300, 560 };

   pwindow->set_fixed_size({ 340, 60 });

   auto pwide = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(pwindow, 0.0f));

   pwide->m_point = { 20, 20 };

   pwide->set_fixed_size({ 300, pbox->m_sizeFixed.cy });

   pwide->m_iFontSize = pbox->m_iFontSize;

   pwide->m_strUnits = pbox->m_strUnits;

   ASSERT_TRUE(w.show());

   // At this size the Labels window is moved up over the lower part of Screen Info.
   for (auto ptoolwindow : w.screen()->m_settingsbasewindowa)
   {

      ptoolwindow->set_visible(ptoolwindow == w.screen()->m_psettingsboxes);

   }

   for (auto psz : { "-359.5", "11.46", "-0.125" })
   {

      // Placed at other fractions of a pixel, the same glyphs differ by a few pixels; a cut
      // one misses a dozen or more.
      EXPECT_NEAR(text_pixels(w.pixels_showing(pbox, psz)), text_pixels(w.pixels_showing(pwide, psz)), 4) << psz;

   }

}


// A tool window's body hides what lies under it: shown alone, each window reads the same over
// the canvas's cabinets as over the empty raster below them, so where two windows overlap
// the lower one's texts do not show through the upper one.
TEST(MainScreenHostWindow, AToolWindowsBodyHidesWhatLiesUnderIt)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto pscreen = w.screen();

   // The cabinets fill window x 280 to 792 and y 70 to 326; the raster is empty below them.
   const ::point_type < int > pointOverCabinets{ 290, 80 };

   const ::point_type < int > pointOverEmpty{ 290, 330 };

   constexpr int BAND_HEIGHT = 200;

   for (auto pwindow : pscreen->m_settingsbasewindowa)
   {

      for (auto pother : pscreen->m_settingsbasewindowa)
      {

         pother->set_visible(pother == pwindow);

      }

      ASSERT_LE(pointOverCabinets.x + pwindow->m_size.cx, 792) << pwindow->m_strTitle.c_str();

      const int iTop = pwindow->m_ptheme->m_iWindowHeaderHeight + 2;

      auto band = [&](const ::point_type < int > & point)
      {

         pwindow->m_point = point;

         EXPECT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {}));

         std::vector < unsigned int > pixels;

         for (int y = point.y + iTop; y < point.y + iTop + BAND_HEIGHT && y < point.y + pwindow->m_size.cy - 4; y += 6)
         {

            for (int x = point.x + 6; x < point.x + pwindow->m_size.cx - 6; x += 6)
            {

               pixels.push_back(w.colour(x, y));

            }

         }

         return pixels;

      };

      const auto pixelsOverCabinets = band(pointOverCabinets);

      const auto pixelsOverEmpty = band(pointOverEmpty);

      ASSERT_EQ(pixelsOverCabinets.size(), pixelsOverEmpty.size());

      ASSERT_GT(pixelsOverCabinets.size(), 100u) << pwindow->m_strTitle.c_str();

      int iDifferent = 0;

      for (size_t i = 0; i < pixelsOverCabinets.size(); i++)
      {

         iDifferent += pixelsOverCabinets[i] != pixelsOverEmpty[i] ? 1 : 0;

      }

      EXPECT_EQ(iDifferent, 0) << pwindow->m_strTitle.c_str() << ": of " << pixelsOverCabinets.size() << " pixels of its body";

   }

}


namespace
{


   // A Shift-drag of six steps whose outline's bottom edge crosses the Power window at that
   // height; the client then shows what the whole window drawn again shows.
   void drag_across_power_window_at(int y)
   {

      main_screen_host_window w;

      ASSERT_TRUE(w.show());

      auto pwindow = w.only_power_window_at({ 400, y });

      ASSERT_TRUE(pwindow);

      ASSERT_TRUE(w.key(VK_SHIFT, 0x2A, true));

      ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 120, RASTER_TOP + 100, MK_SHIFT));

      ASSERT_TRUE(w.mouse(WM_LBUTTONDOWN, RASTER_LEFT + 120, RASTER_TOP + 100, MK_SHIFT | MK_LBUTTON));

      for (int i = 1; i <= 6; i++)
      {

         ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, RASTER_LEFT + 120 + 3 * i, RASTER_TOP + 100 + i, MK_SHIFT | MK_LBUTTON));

      }

      ASSERT_FALSE(pwindow->m_keptpicture.m_pixels.empty()) << "the window's pixels are kept";

      const auto pixelsDragged = w.client_pixels();

      ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {}));

      const auto pixelsWhole = w.client_pixels();

      int iDifferent = 0;

      int iFirst = -1;

      for (size_t i = 0; i < pixelsWhole.size(); i++)
      {

         if (pixelsDragged[i] != pixelsWhole[i])
         {

            iFirst = iFirst < 0 ? (int) i : iFirst;

            iDifferent++;

         }

      }

      EXPECT_EQ(iDifferent, 0) << "first at (" << iFirst % MAIN_WIDTH << ", " << iFirst / MAIN_WIDTH << ")";

      ASSERT_TRUE(w.mouse(WM_LBUTTONUP, RASTER_LEFT + 138, RASTER_TOP + 106, MK_SHIFT));

      ASSERT_TRUE(w.key(VK_SHIFT, 0x2A, false));

   }


} // namespace


// The outline of a Shift-drag whose bottom edge crosses a tool window: each step's frame draws
// only the edges, and where they cross the unchanged window its kept pixels are put back. The
// window then shows what the whole window drawn again shows.
TEST(MainScreenHostWindow, ADragAcrossAToolWindowLeavesThePixelsOfTheWholeWindowDrawnAgain)
{

   // The layer's bottom edge lies at window y 326 and goes down a pixel a step: across the
   // window's body, and across its top corners, which show what lies under them.
   for (const int y : { 250, 328 })
   {

      SCOPED_TRACE(y);

      drag_across_power_window_at(y);

   }

}


// A partial frame across a tool window puts back the pixels kept of it while nothing in the
// window asked to be drawn again and what it is drawn from stayed; otherwise it draws the
// window anew. The kept pixels are marked to tell the two apart.
TEST(MainScreenHostWindow, APartialFrameAcrossAToolWindowPutsBackItsKeptPixelsUntilTheWindowChanges)
{

   constexpr unsigned int MARK_RGB = 0xFF00FF;

   struct change { const char * m_pszName; void (* m_pfunction)(::nanoui::Window * pwindow); bool m_bKeptShown; };

   const change changea[] =
   {
      { "nothing", [](::nanoui::Window *) {}, true },
      { "the window asked to be drawn again", [](::nanoui::Window * pwindow) { pwindow->set_need_redraw(); }, false },
      { "a widget in it asked to be drawn again", [](::nanoui::Window * pwindow) { pwindow->m_children.last()->set_need_redraw(); }, false },
      { "the pointer came over it", [](::nanoui::Window * pwindow) { pwindow->m_bHover = !pwindow->m_bHover; }, false },
      { "a widget in it was hidden", [](::nanoui::Window * pwindow) { pwindow->m_children.last()->m_bVisible = false; }, false },
   };

   for (const auto & c : changea)
   {

      main_screen_host_window w;

      ASSERT_TRUE(w.show());

      auto pwindow = w.only_power_window_at({ 400, 250 });

      ASSERT_TRUE(pwindow);

      auto & pixels = pwindow->m_keptpicture.m_pixels;

      ASSERT_FALSE(pixels.empty()) << c.m_pszName;

      std::fill(pixels.begin(), pixels.end(), 0xFF000000u | MARK_RGB);

      c.m_pfunction(pwindow);

      // A band across the window's middle, wider than the window: its corners stay out.
      const int y = pwindow->m_point.y + pwindow->m_size.cy / 2;

      const int x = pwindow->m_point.x + pwindow->m_size.cx / 2;

      ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, { { pwindow->m_point.x - 20, y - 4, pwindow->m_point.x + pwindow->m_size.cx + 20, y + 4 } }));

      EXPECT_EQ(w.colour(x, y) == MARK_RGB, c.m_bKeptShown) << c.m_pszName;

      EXPECT_NE(w.colour(x, y - 10), MARK_RGB) << c.m_pszName << ": outside the band";

   }

}


namespace
{


   void leave_hovered_row(::Halvern_VestrelPro::ScrollList * plist)
   {

      ASSERT_FALSE(plist->m_children.is_empty());

      plist->m_prowHover = dynamic_cast < ::Halvern_VestrelPro::WidgetWithBackground * >(plist->m_children[0].get());

      ASSERT_TRUE(plist->m_prowHover);

      plist->mouse_enter_event({ 0, 0 }, false, 0);

   }


} // namespace


// What changes the shown widgets brings its frame by itself, with no other message to the
// window; what changes nothing leaves the window undrawn.
TEST(MainScreenHostWindow, AChangeOfTheShownWidgetsBringsItsOwnFrame)
{

   struct change { const char * m_pszName; void (* m_pfunction)(::Halvern_VestrelPro::MainScreen * pscreen); bool m_bFrame; };

   const change changea[] =
   {
      { "nothing", [](::Halvern_VestrelPro::MainScreen *) {}, false },
      { "the whole screen asked to be drawn again", [](::Halvern_VestrelPro::MainScreen * pscreen) { pscreen->redraw_whole_screen(); }, true },
      { "a layer changed", [](::Halvern_VestrelPro::MainScreen * pscreen) { pscreen->refresh_after_layer_change(); }, true },
      { "a box shows a new text", [](::Halvern_VestrelPro::MainScreen * pscreen) { ::show_box_text(pscreen->m_psettingsboxes->m_pfloatboxWeight, "7"); }, true },
      { "a box shows new units", [](::Halvern_VestrelPro::MainScreen * pscreen) { ::show_units(pscreen->m_psettingsboxes->m_pfloatboxWeight, "g"); }, true },
      { "the power total is written again", [](::Halvern_VestrelPro::MainScreen * pscreen) { pscreen->m_psettingspower->update_amperes(); }, true },
      { "a tool window is hidden", [](::Halvern_VestrelPro::MainScreen * pscreen) { pscreen->m_psettingspower->toggle_shown(); }, true },
      { "the pointer leaves a list from over its row", [](::Halvern_VestrelPro::MainScreen * pscreen) { leave_hovered_row(pscreen->m_prightpanel->m_playerlist->m_plist); }, true },
      { "the add-layer menu opens", [](::Halvern_VestrelPro::MainScreen * pscreen) { pscreen->m_paddlayermenu->open_at({ 200, 400 }); }, true },
   };

   main_screen_host_window w;

   w.screen()->create_right_panel();

   ASSERT_TRUE(w.show());

   for (const auto & c : changea)
   {

      EXPECT_EQ(w.brings_frame([&]() { c.m_pfunction(w.screen()); }), c.m_bFrame) << c.m_pszName;

      // The request left waiting is drawn before the next change.
      ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {})) << c.m_pszName;

   }

}


// The question before a shrink that cuts custom paths is a long text: it is broken into rows
// that keep the dialog narrow, and the dialog's body hides the canvas under it.
TEST(MainScreenHostWindow, ALongQuestionIsBrokenIntoRowsOnAnOpaqueDialog)
{

   main_screen_host_window w;

   w.m_player->m_iRows = 5;

   w.m_player->m_descriptionData.m_bCustomPath = true;

   w.m_player->m_descriptionData.m_customPaths.assign(1, { ::cabinet_key(3, 0) });

   ASSERT_TRUE(w.show());

   ASSERT_TRUE(w.type_into(w.screen()->m_psettingsboxes->m_ptextboxColumns, "2"));

   auto pdialog = w.message_box();

   ASSERT_NE(pdialog, nullptr);

   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {}));

   auto plabel = pdialog->m_plabelMessage;

   EXPECT_EQ(plabel->m_size.cx, ::nanoui::MESSAGE_DIALOG_TEXT_WIDTH);

   EXPECT_GT(plabel->m_size.cy, 3 * plabel->m_iFontSize) << "several rows";

   EXPECT_LT(pdialog->m_size.cx, MAIN_WIDTH / 2 + 200);

   // Right of the buttons, below the message: the body over the canvas's cabinets.
   const auto point = pdialog->absolute_position();

   const int xBody = point.x + pdialog->m_size.cx - 8;

   const int yBody = point.y + pdialog->m_size.cy - 8;

   ASSERT_LT(xBody, RASTER_LEFT + 512);

   const unsigned int uBody = w.colour(xBody, yBody);

   EXPECT_TRUE(uBody == 0x2B2B2B || uBody == 0x2D2D2D) << std::hex << uBody;

   ASSERT_TRUE(w.click_button(pdialog, "No"));

   EXPECT_EQ(w.m_player->m_iColumns, 4);

}


namespace
{


   // Counts the requests to close the application that reach the host.
   class close_request_counter :
      virtual public ::particle
   {
   public:


      int m_iCount = 0;
      unsigned long long m_wparam = 1;
      long long m_lparam = 1;


      void on_close_application(::message::message * pmessage)
      {

         m_iCount++;

         m_wparam = pmessage->m_wparam;

         m_lparam = pmessage->m_lparam;

      }


   };


} // namespace


TEST(MainScreenHostWindow, TheTopPanelLiesUnderTheMenuBarOnItsGreyAndTakesATypedRasterSize)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto ppanel = w.screen()->m_ptoppanel;

   auto pimpact = w.screen()->m_pmainimpact;

   EXPECT_EQ(ppanel->m_point.x, 0);

   EXPECT_EQ(ppanel->m_point.y, 20);

   EXPECT_EQ(ppanel->m_size.cx, MAIN_WIDTH);

   EXPECT_EQ(ppanel->m_size.cy, 40);

   EXPECT_EQ(pimpact->m_point.y, 70);

   EXPECT_EQ(pimpact->m_size.cx, MAIN_WIDTH);

   EXPECT_EQ(pimpact->m_size.cy, MAIN_HEIGHT - 70);

   // Its margin, where no child lies, shows the panel's own grey.
   EXPECT_EQ(w.colour(3, 23), 0x3F3F3Fu);

   EXPECT_EQ(w.colour(MAIN_WIDTH - 3, 56), 0x3F3F3Fu);

   // Its children are drawn over it: the raster width's box shows its own background.
   const auto pointBox = ppanel->m_ptextboxRasterWidth->absolute_position();

   EXPECT_NE(w.colour(pointBox.x + 3, pointBox.y + ppanel->m_ptextboxRasterWidth->m_size.cy / 2), 0x3F3F3Fu);

   EXPECT_EQ(ppanel->m_ptextboxRasterWidth->m_strValue, "1280") << "filled from the project";

   ASSERT_TRUE(w.type_into(ppanel->m_ptextboxRasterWidth, "1280*2"));

   EXPECT_EQ(w.screen()->m_pglobal->m_pproject->m_iWidth, 2560);

   EXPECT_EQ(ppanel->m_ptextboxRasterWidth->m_strValue, "2560");

   ASSERT_TRUE(w.type_into(ppanel->m_ptextboxRasterHeight, "-5"));

   EXPECT_EQ(w.screen()->m_pglobal->m_pproject->m_iHeight, 0);

   EXPECT_EQ(ppanel->m_ptextboxRasterHeight->m_strValue, "0");

}


TEST(MainScreenHostWindow, TheQuitQuestionAsksTheHostToCloseTheApplicationOnlyOnYes)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto pcounter = ::pointer < close_request_counter >::adopt(new close_request_counter());

   w.m_system.m_phost->add_message_handler((::enum_message) 0x85A4, ::message::dispatcher(pcounter.get(), &close_request_counter::on_close_application));

   for (const char * pszAnswer : { "No", "Yes" })
   {

      w.screen()->on_close();

      ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, {}));

      auto pdialog = w.message_box();

      ASSERT_TRUE(pdialog);

      EXPECT_EQ(pdialog->title(), "Quit");

      ASSERT_TRUE(w.click_button(pdialog, pszAnswer)) << pszAnswer;

      ::draw2d_gdiplus_test::pump_window_messages();

      EXPECT_FALSE(w.message_box()) << "the answer takes the question away";

      EXPECT_EQ(pcounter->m_iCount, pszAnswer[0] == 'Y' ? 1 : 0) << pszAnswer;

   }

   EXPECT_EQ(pcounter->m_wparam, 0u);

   EXPECT_EQ(pcounter->m_lparam, 0);

   w.m_system.m_phost->erase_receiver_message_handlers(pcounter.get());

}


TEST(MainScreenHostWindow, AToolWindowDraggedByItsTitleIsWrittenToTheLayoutWhereItWasDropped)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto pwindow = w.screen()->m_psettingsRasterLabel;

   ASSERT_NE(::led_design_test::file_text_if_any(w.m_folderData.m_path / "settings_layout.network_payload").value_or("").find("raster_x = 875\nraster_y = 665\n"), std::string::npos) << "a first start writes the defaults";

   // Shown, it was moved inside the canvas area, which ends 280 pixels left of the window's edge.
   const auto pointShown = pwindow->m_point;

   ASSERT_LE(pointShown.x + pwindow->m_size.cx, MAIN_WIDTH - 280);

   ASSERT_LE(pointShown.y + pwindow->m_size.cy, MAIN_HEIGHT);

   // Through the screen's input entry points, with the held left button in the modifiers as
   // the toolkit's windows expect it.
   const long long iLeft = ::appearance::e_button_kind_left;

   auto pscreen = w.screen();

   // On its title bar; the display's pointer is put there first, as for the messages: the
   // moves the display reports itself then agree with these.
   const ::point_type < int > pointTitle{ pointShown.x + 25, pointShown.y + 10 };

   w.point_to(pointTitle.x, pointTitle.y);

   pscreen->on_mouse_move(pointTitle, false, 0);

   pscreen->on_button_down(iLeft, pointTitle, iLeft, false);

   for (const ::point_type < int > point : { ::point_type < int >{ pointTitle.x - 100, pointTitle.y - 75 }, ::point_type < int >{ pointTitle.x - 200, pointTitle.y - 275 } })
   {

      w.point_to(point.x, point.y);

      pscreen->on_mouse_move(point, true, iLeft);

   }

   pscreen->on_button_up(iLeft, { pointTitle.x - 200, pointTitle.y - 275 }, 0);

   EXPECT_EQ(pwindow->m_point.x, pointShown.x - 200);

   EXPECT_EQ(pwindow->m_point.y, pointShown.y - 275);

   const std::string strDropped = "raster_x = " + std::to_string(pointShown.x - 200) + "\nraster_y = " + std::to_string(pointShown.y - 275) + "\n";

   EXPECT_NE(::led_design_test::file_text_if_any(w.m_folderData.m_path / "settings_layout.network_payload").value_or("").find(strDropped), std::string::npos) << ::led_design_test::file_text_if_any(w.m_folderData.m_path / "settings_layout.network_payload").value_or("");

}


// Real mouse and key messages to the window: a title opens its drop-down at the pointer, a row
// runs its command and closes it, a press beside it closes it, and shortcuts work while
// every drop-down is closed.
TEST(MainScreenHostWindow, TheMenuBarsDropDownsAndShortcutsRunTheirCommands)
{

   main_screen_host_window w;

   ASSERT_TRUE(w.show());

   auto ptopmenu = w.screen()->m_ptopmenu;

   auto pview = ptopmenu->m_mapSubmenu[2].get();

   EXPECT_EQ(w.colour(MAIN_WIDTH - 3, 3), 0x262626u) << "the bar's grey";

   auto ptitle = ptopmenu->m_ptopmenumain->m_itema[2];

   auto pointTitle = ptitle->absolute_position();

   const int xTitle = pointTitle.x + ptitle->m_size.cx / 2;

   // The "Window" title beside it: the pointer over it opens nothing while every drop-down
   // is closed, and switches to it while one is open.
   auto ptitleWindow = ptopmenu->m_ptopmenumain->m_itema[3];

   auto pwindowmenu = ptopmenu->m_mapSubmenu[3].get();

   const int xTitleWindow = ptitleWindow->absolute_position().x + ptitleWindow->m_size.cx / 2;

   const int yTitle = pointTitle.y + ptitle->m_size.cy / 2;

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, xTitleWindow, yTitle, 0));

   EXPECT_FALSE(pwindowmenu->visible()) << "hovering opens nothing while all are closed";

   w.click(xTitle, yTitle);

   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, { { 0, 0, 1, 1 } }));

   ASSERT_TRUE(pview->visible());

   EXPECT_EQ(pview->m_point.x, xTitle);

   EXPECT_EQ(pview->m_point.y, 20);

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, xTitleWindow, yTitle, 0));

   EXPECT_FALSE(pview->visible()) << "the pointer on another title switches drop-downs";

   EXPECT_TRUE(pwindowmenu->visible());

   EXPECT_EQ(pwindowmenu->m_point.x, xTitleWindow) << "under the pointer";

   ASSERT_TRUE(w.mouse(WM_MOUSEMOVE, xTitle, yTitle, 0));

   ASSERT_TRUE(pview->visible()) << "and back";

   EXPECT_FALSE(pwindowmenu->visible());

   EXPECT_EQ(pview->m_point.x, xTitle);

   auto prowOutline = pview->m_rowa[1];

   ASSERT_STREQ(prowOutline->m_strCaption.c_str(), "Outline");

   auto pointRow = prowOutline->absolute_position();

   EXPECT_EQ(w.colour(pointRow.x + prowOutline->m_size.cx - 2, pointRow.y + 1), 0x262626u) << "a row in the menu's grey";

   {

      // Its caption is drawn over that grey: bright pixels of the text lie in the row.
      const auto pixels = w.client_pixels();

      int iBright = 0;

      for (int y = pointRow.y; y < pointRow.y + prowOutline->m_size.cy; y++)
      {

         for (int x = pointRow.x; x < pointRow.x + prowOutline->m_size.cx; x++)
         {

            iBright += (pixels[(size_t) (y * MAIN_WIDTH + x)] & 0xFF) > 0x80 ? 1 : 0;

         }

      }

      EXPECT_GT(iBright, 10) << "the row's caption";

   }

   const int bGrid = w.m_player->m_bDrawGrid;

   w.click(pointRow.x + 5, pointRow.y + prowOutline->m_size.cy / 2);


   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, { { 0, 0, 1, 1 } }));

   EXPECT_NE(w.m_player->m_bDrawGrid, bGrid);

   EXPECT_FALSE(pview->visible());

   for (auto bDown : { true, false })
   {

      // Control, Shift and O pressed in order, let go in the opposite order.
      const std::pair < WPARAM, unsigned int > keya[] = { { VK_CONTROL, 0x1D }, { VK_SHIFT, 0x2A }, { 'O', 0x18 } };

      for (int i = 0; i < 3; i++)
      {

         auto & key = keya[bDown ? i : 2 - i];

         ASSERT_TRUE(w.key(key.first, key.second, bDown));

      }

   }

   EXPECT_EQ(w.m_player->m_bDrawGrid, bGrid) << "Control+Shift+O with every drop-down closed";

   auto iLayers = w.screen()->m_pglobal->m_pproject->m_layera.get_count();


   ASSERT_TRUE(w.key(VK_CONTROL, 0x1D, true));

   ASSERT_TRUE(w.key(VK_ADD, 0x4E, true));

   ASSERT_TRUE(w.key(VK_ADD, 0x4E, false));

   ASSERT_TRUE(w.key(VK_CONTROL, 0x1D, false));

   EXPECT_EQ(w.screen()->m_pglobal->m_pproject->m_layera.get_count(), iLayers + 1) << "Control and the plus key";

   // Control with the main keyboard's keys that type "+" and "-", and with the keypad's "-".
   struct sign_t { std::vector < std::pair < WPARAM, unsigned int > > m_keya; long long m_iLayers; const char * m_pszKeys; };

   const sign_t signa[] =
   {
      { { { VK_CONTROL, 0x1D }, { VK_SHIFT, 0x2A }, { VK_OEM_PLUS, 0x0D } }, 1, "Control+Shift and the = key" },
      { { { VK_CONTROL, 0x1D }, { VK_OEM_PLUS, 0x0D } }, 1, "Control and the = key" },
      { { { VK_CONTROL, 0x1D }, { VK_OEM_MINUS, 0x0C } }, -1, "Control and the - key" },
      { { { VK_CONTROL, 0x1D }, { VK_SUBTRACT, 0x4A } }, -1, "Control and the keypad's -" },
   };

   for (auto & sign : signa)
   {

      auto iBefore = w.screen()->m_pglobal->m_pproject->m_layera.get_count();

      for (auto & key : sign.m_keya)
      {

         ASSERT_TRUE(w.key(key.first, key.second, true));

      }

      for (auto it = sign.m_keya.rbegin(); it != sign.m_keya.rend(); ++it)
      {

         ASSERT_TRUE(w.key(it->first, it->second, false));

      }

      EXPECT_EQ(w.screen()->m_pglobal->m_pproject->m_layera.get_count(), iBefore + sign.m_iLayers) << sign.m_pszKeys;

   }

   w.click(xTitle, pointTitle.y + ptitle->m_size.cy / 2);

   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, { { 0, 0, 1, 1 } }));

   ASSERT_TRUE(pview->visible());

   w.click(MAIN_WIDTH - 50, MAIN_HEIGHT - 50);

   ASSERT_TRUE(::draw2d_gdiplus_test::redraw_and_wait(w.m_system.m_phost, { { 0, 0, 1, 1 } }));

   EXPECT_FALSE(pview->visible());

   EXPECT_EQ(w.screen()->m_pglobal->m_pproject->m_layera.get_count(), iLayers + 1) << "the press reached nothing else";

}


// Runs for real only on the two monitors side by side of its CTest step: the Live Output
// rows are the monitors other than the one that holds the main window.
TEST(LiveOutputMonitors, TheMainWindowsOwnMonitorIsLeftOutOfTheLiveOutputRows)
{

   if (!::GetEnvironmentVariableW(L"VESTREL_TWO_MONITORS", nullptr, 0))
   {

      GTEST_SKIP() << "only under the two-screen server";

   }

   struct case_t { int m_xLeft; const char * m_pszRow; };

   const case_t cases[] = { { 1920 + 100, "Live Output to Screen 1" }, { 100, "Live Output to Screen 2" } };

   for (auto & c : cases)
   {

      main_screen_host_window w;

      ASSERT_TRUE(w.show({ c.m_xLeft, 100, c.m_xLeft + MAIN_WIDTH, 100 + MAIN_HEIGHT })) << c.m_xLeft;

      auto ptopmenu = w.screen()->m_ptopmenu;

      auto plive = ptopmenu->m_mapSubmenu[::Halvern_VestrelPro::TopMenu::LIVE_OUTPUT_SECTION].get();

      ptopmenu->setSubmenu(::Halvern_VestrelPro::TopMenu::LIVE_OUTPUT_SECTION);

      ASSERT_EQ(plive->m_labela.size(), 1u) << c.m_xLeft << ": one other monitor";

      EXPECT_EQ(std::string(plive->m_labela[0]->m_strCaption.c_str()), c.m_pszRow) << c.m_xLeft;

      ptopmenu->closeSubmenus();

   }

}


#endif
