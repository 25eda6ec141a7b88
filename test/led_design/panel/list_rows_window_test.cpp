#ifdef _WIN32


#include "../../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "../led_design_test_support.h"
#include "../shell/main_screen_system.h"
#include "led_design/document/Global.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/panel/LayerRow.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/PresetRow.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/shell/MainScreen.h"
#include "veru/image/image.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/check_box.h"
#include "veru/nanoui/vscroll_panel.h"
#include "veru/task/task.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>


void windowing_win32_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   using ::Halvern_VestrelPro::LayerRow;
   using ::Halvern_VestrelPro::PresetRow;
   using ::Halvern_VestrelPro::ScrollList;


   // Tall enough for the three rows of the layer list to show whole.
   constexpr int ROWS_WINDOW_WIDTH = 1200;
   constexpr int ROWS_WINDOW_HEIGHT = 1060;


   // One plain colour per layer, so that a row's preview tells which layer it shows.
   const ::color::color g_colorLayerA[] =
   {
      { 200, 30, 10, 255 }, { 10, 160, 30, 255 }, { 20, 40, 200, 255 }, { 220, 200, 20, 255 },
      { 150, 20, 170, 255 }, { 20, 190, 200, 255 }, { 240, 120, 20, 255 }, { 120, 120, 120, 255 },
   };


   // The main screen with its right panel in the Win32 back-end's own window, as the program
   // opens it, over screen layers L0, L1, ... (three unless asked) of 2 x 1 cabinets of 128
   // pixels in their own plain colour, L0 at the raster's top left and each next one 300
   // pixels to the right; L0 is current.
   class list_rows_window
   {
   public:


      ::draw2d_gdiplus_test::pointer_lock m_pointerlock;
      ::led_design_test::temporary_folder m_folderData{ ("vestrel_list_rows_window_" + std::to_string(GetCurrentProcessId()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str() };
      ::led_design_test::main_screen_system m_system;


      explicit list_rows_window(int iLayers = 3)
      {

         ::windowing_win32_factory(m_system.m_psystem->m_pfactoryProcess);

         ::write_text_win32_factory(m_system.m_psystem->m_pfactoryProcess);

         ::draw2d_gdiplus_test::provide_program_faces();

         auto pglobal = global();

         pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

         auto pproject = pglobal->m_pproject;

         pproject->m_pcontext = pglobal->m_pcontext;

         pproject->m_layera.clear();

         pproject->m_iWidth = 1280;

         pproject->m_iHeight = 400;

         for (int i = 0; i < iLayers; i++)
         {

            pproject->add_screen_layer();

         }

         for (int i = 0; i < iLayers; i++)
         {

            auto player = dynamic_cast < ::boxes_layer * >(pproject->m_layera[i].get());

            player->m_strName = ("L" + std::to_string(i)).c_str();

            player->m_iColumns = 2;

            player->m_iRows = 1;

            player->m_iOffsetX = 300 * i;

            player->m_bDrawGrid = 0;

            player->m_bDrawCircle = 0;

            const auto & color = g_colorLayerA[i % std::size(g_colorLayerA)];

            player->m_coloraBox.clear();

            player->m_coloraBox.add(color);

            player->m_coloraBoxTint.clear();

            player->m_coloraBoxTint.add(color);

         }

         pproject->set_selected(0);

         pglobal->set_data_folder(::file::path(m_folderData.path_text("").c_str()));

         m_system.m_pscreen->create_main_screen();

         m_system.m_pscreen->create_right_panel();

      }


      ~list_rows_window()
      {

         m_system.m_phost->destroy_host_window();

      }


      ::Global * global() { return m_system.m_pscreen->m_pglobal; }
      ::Halvern_VestrelPro::MainScreen * screen() { return m_system.m_pscreen; }
      ScrollList * layer_list() { return screen()->m_prightpanel->m_playerlist->m_plist; }
      ScrollList * preset_list() { return screen()->m_prightpanel->m_ppresetlist->m_plist; }
      HWND hwnd() const { return (HWND) m_system.m_phost->m_pwindow->native_handle(); }


      bool show()
      {

         point_to(ROWS_WINDOW_WIDTH + 100, ROWS_WINDOW_HEIGHT + 100);

         if (!m_system.m_phost->create_host_window({ 0, 0, ROWS_WINDOW_WIDTH, ROWS_WINDOW_HEIGHT }))
         {

            return false;

         }

         m_system.m_phost->m_pwindow->display(::e_display_normal);

         // The first frame fills the lists; the next one lays out what they hold.
         return frames();

      }


      bool frames()
      {

         return ::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, {}) && ::draw2d_gdiplus_test::redraw_and_wait(m_system.m_phost, {});

      }


      static void point_to(int x, int y)
      {

         SetCursorPos(x, y);

         ::draw2d_gdiplus_test::pump_window_messages();

      }


      void mouse(UINT uMessage, const ::point_type < int > & point, WPARAM wparam)
      {

         point_to(point.x, point.y);

         SendMessageW(hwnd(), uMessage, wparam, MAKELPARAM(point.x, point.y));

      }


      // The middle of the widget in the window; the row must show there whole.
      ::point_type < int > middle(::nanoui::Widget * pwidget)
      {

         auto point = pwidget->absolute_position();

         return { point.x + pwidget->m_size.cx / 2, point.y + pwidget->m_size.cy / 2 };

      }


      // A press and a release on the widget, then the frames that asks for.
      bool click(::nanoui::Widget * pwidget)
      {

         return click_at(middle(pwidget));

      }


      bool click_at(const ::point_type < int > & point)
      {

         mouse(WM_MOUSEMOVE, point, 0);

         mouse(WM_LBUTTONDOWN, point, MK_LBUTTON);

         mouse(WM_LBUTTONUP, point, 0);

         return frames();

      }


      // A press on one widget, the held button moved over the other, the release there.
      bool drag(::nanoui::Widget * pwidgetFrom, ::nanoui::Widget * pwidgetTo)
      {

         auto pointFrom = middle(pwidgetFrom);

         auto pointTo = middle(pwidgetTo);

         mouse(WM_MOUSEMOVE, pointFrom, 0);

         mouse(WM_LBUTTONDOWN, pointFrom, MK_LBUTTON);

         mouse(WM_MOUSEMOVE, { pointFrom.x, (pointFrom.y + pointTo.y) / 2 }, MK_LBUTTON);

         mouse(WM_MOUSEMOVE, pointTo, MK_LBUTTON);

         mouse(WM_LBUTTONUP, pointTo, 0);

         return frames();

      }


      // One notch of the wheel turned towards the user at the point, then the frames once the
      // panel's eased scroll has run to its end.
      bool wheel_down(::nanoui::VScrollPanel * ppanel, const ::point_type < int > & point)
      {

         point_to(point.x, point.y);

         SendMessageW(hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD) (short) -WHEEL_DELTA), MAKELPARAM(point.x, point.y));

         auto ptask = ppanel->m_ptaskWheel;

         for (int i = 0; i < 3000 && ptask && ptask->has_running_thread(); i++)
         {

            ::draw2d_gdiplus_test::pump_window_messages();

         }

         return (!ptask || !ptask->has_running_thread()) && frames();

      }


      // The layer whose colour the window shows at the point; -1 for none.
      long long layer_drawn_at(const ::point_type < int > & point)
      {

         const auto uRgb = ::draw2d_gdiplus_test::native_window_colour(hwnd(), point.x, point.y);

         for (long long i = 0; i < global()->m_pproject->m_layera.get_count(); i++)
         {

            const auto & color = g_colorLayerA[i % std::size(g_colorLayerA)];

            if (uRgb == (((unsigned int) color.m_uchRed << 16) | ((unsigned int) color.m_uchGreen << 8) | color.m_uchBlue))
            {

               return i;

            }

         }

         return -1;

      }


      // The list's row of the project's layer at the index, as the list shows it now.
      LayerRow * layer_row(long long iIndex)
      {

         ::pointer < ScrollList::list_item > pitem;

         layer_list()->m_mapItem.lookup(global()->m_pproject->m_layera[iIndex].get(), pitem);

         return pitem ? dynamic_cast < LayerRow * >(pitem->m_prow) : nullptr;

      }


      std::string names()
      {

         std::string str;

         for (auto & player : global()->m_pproject->m_layera)
         {

            str += std::string(player->m_strName.c_str()) + (player->m_bHidden ? "(hidden) " : " ");

         }

         return str;

      }


      // The names in the order the list shows its rows, top first.
      std::string shown_names()
      {

         std::string str;

         for (auto & pchild : layer_list()->m_children)
         {

            auto prow = dynamic_cast < LayerRow * >(pchild.get());

            str += prow && prow->m_pitem->m_ppreview->m_player ? std::string(prow->m_pitem->m_ppreview->m_player->m_strName.c_str()) + " " : "? ";

         }

         return str;

      }


      long long current() { return global()->m_pproject->m_iSelected.load(); }


      std::string autosave_text() { return file_text("autosaved.hvnx_presets"); }


      std::string file_text(const char * pszName)
      {

         std::ifstream stream(m_folderData.m_path / pszName, std::ios::binary);

         std::ostringstream ss;

         ss << stream.rdbuf();

         return ss.str();

      }


      // The frame picture's pixel: what the canvas shows of the raster there.
      unsigned int frame_pixel(int x, int y)
      {

         auto pimage = global()->m_pimageFrame;

         if (!pimage)
         {

            return 0xDEADu;

         }

         pimage->map();

         return *pimage->pixel_address(x, y);

      }


   };


} // namespace


TEST(LayerListWindow, RealClicksSelectHideAndMoveAndADragReordersTheProject)
{

   list_rows_window w;

   ASSERT_TRUE(w.show());

   ASSERT_EQ(w.shown_names(), "L2 L1 L0 ") << "the last layer on top";

   auto pscroll = w.screen()->m_prightpanel->m_playerlist->m_pscrollpanel;

   const int yScrollBottom = pscroll->absolute_position().y + pscroll->m_size.cy;

   ASSERT_LE(w.layer_row(0)->absolute_position().y + w.layer_row(0)->m_size.cy, yScrollBottom) << "every row shows whole";

   // The row's arrow pictures are loaded from the program's resources.
   auto pitem = w.layer_row(0)->m_pitem;

   EXPECT_GT(pitem->m_pbuttonFirst->m_iIcon, 0);

   EXPECT_GT(pitem->m_pbuttonSecond->m_iIcon, 0);

   EXPECT_NE(pitem->m_pbuttonFirst->m_iIcon, pitem->m_pbuttonSecond->m_iIcon);

   // A click on the figures, and one on the picture, selects.
   ASSERT_TRUE(w.click(w.layer_row(2)->m_pitem->m_pinfo));

   EXPECT_EQ(w.current(), 2);

   ASSERT_TRUE(w.click(w.layer_row(1)->m_pitem->m_ppreview));

   EXPECT_EQ(w.current(), 1);

   EXPECT_EQ(w.layer_list()->current_item(), (::nanoui::Widget *) w.layer_row(1));

   // The box hides its layer.
   ASSERT_TRUE(w.click(w.layer_row(2)->m_pitem->m_pcheckboxVisible));

   EXPECT_EQ(w.names(), "L0 L1 L2(hidden) ");

   EXPECT_FALSE(w.layer_row(2)->m_pitem->m_pcheckboxVisible->m_bChecked);

   // Up is a higher index; the list follows at once.
   ASSERT_TRUE(w.click(w.layer_row(1)->m_pitem->m_pbuttonFirst));

   EXPECT_EQ(w.names(), "L0 L2(hidden) L1 ");

   EXPECT_EQ(w.current(), 2);

   EXPECT_EQ(w.shown_names(), "L1 L2 L0 ");

   ASSERT_TRUE(w.click(w.layer_row(2)->m_pitem->m_pbuttonSecond));

   EXPECT_EQ(w.names(), "L0 L1 L2(hidden) ");

   EXPECT_EQ(w.current(), 1);

   // Up at the top row and down at the bottom row do nothing.
   ASSERT_TRUE(w.click(w.layer_row(2)->m_pitem->m_pbuttonFirst));

   ASSERT_TRUE(w.click(w.layer_row(0)->m_pitem->m_pbuttonSecond));

   EXPECT_EQ(w.names(), "L0 L1 L2(hidden) ");

   EXPECT_EQ(w.current(), 1);

   // A drag of L0's row over L2's moves L0 there while the button is held.
   ASSERT_TRUE(w.drag(w.layer_row(0)->m_pitem->m_pinfo, w.layer_row(2)->m_pitem->m_pinfo));

   EXPECT_EQ(w.names(), "L1 L2(hidden) L0 ");

   EXPECT_EQ(w.current(), 2);

   EXPECT_EQ(w.shown_names(), "L0 L2 L1 ");

   // The project as it is saved.
   w.global()->m_pproject->save_project_file(::file::path(w.m_folderData.path_text("plan.hvnx").c_str()));

   auto strText = w.file_text("plan.hvnx");

   auto iL1 = strText.find("L1");

   auto iL2 = strText.find("L2");

   auto iL0 = strText.find("L0");

   ASSERT_NE(iL0, std::string::npos);

   EXPECT_LT(iL1, iL2);

   EXPECT_LT(iL2, iL0);

}


TEST(LayerListWindow, AfterAWheelScrollAClickSelectsTheRowDrawnUnderThePointer)
{

   list_rows_window w(8);

   ASSERT_TRUE(w.show());

   auto pscroll = w.screen()->m_prightpanel->m_playerlist->m_pscrollpanel;

   ASSERT_TRUE(pscroll->is_content_taller()) << "more rows than the panel shows";

   // Down the column of the rows' pictures, inside the panel: the layer drawn at each point.
   auto ppreview = w.layer_row(0)->m_pitem->m_ppreview;

   const int x = ppreview->absolute_position().x + ppreview->m_size.cx / 2;

   const int yTop = pscroll->absolute_position().y;

   const int yBottom = yTop + pscroll->m_size.cy;

   auto column = [&]()
   {

      std::vector < long long > iaLayer;

      for (int y = yTop; y < yBottom; y++)
      {

         iaLayer.push_back(w.layer_drawn_at({ x, y }));

      }

      return iaLayer;

   };

   const auto iaBefore = column();

   for (int iNotch = 0; iNotch < 8; iNotch++)
   {

      ASSERT_TRUE(w.wheel_down(pscroll, { x, (yTop + yBottom) / 2 })) << "notch " << iNotch;

   }

   EXPECT_GT(pscroll->m_fScroll, 0.f);

   const auto iaAfter = column();

   // A point well inside a picture that shows another layer than before the scroll.
   const int iMargin = 10;

   int yClick = -1;

   for (int i = iMargin; i + iMargin < (int) iaAfter.size() && yClick < 0; i++)
   {

      if (iaAfter[i] >= 0 && iaAfter[i] != iaBefore[i] && iaAfter[i - iMargin] == iaAfter[i] && iaAfter[i + iMargin] == iaAfter[i])
      {

         yClick = yTop + i;

      }

   }

   ASSERT_GE(yClick, 0) << "the scroll moved the rows' pictures";

   const auto iDrawn = iaAfter[yClick - yTop];

   ASSERT_TRUE(w.click_at({ x, yClick }));

   EXPECT_EQ(w.current(), iDrawn) << "the row drawn under the pointer, at " << yClick;

}


TEST(PresetListWindow, RealClicksAddCloneAndDeleteAndRewriteTheAutosave)
{

   list_rows_window w;

   w.global()->get_presets().clear();

   ASSERT_TRUE(w.show());

   EXPECT_EQ(w.preset_list()->m_children.size(), 0) << "no presets, no rows";

   auto ppresetlist = w.screen()->m_prightpanel->m_ppresetlist;

   ASSERT_TRUE(w.click(w.layer_row(2)->m_pitem->m_pinfo));

   ASSERT_TRUE(w.click(ppresetlist->m_pbuttonAdd));

   ASSERT_EQ(w.global()->get_presets().get_count(), 1);

   EXPECT_EQ(std::string(w.global()->get_presets()[0]->m_strName.c_str()), "L2");

   auto strOne = w.autosave_text();

   EXPECT_NE(strOne.find("L2"), std::string::npos) << "the autosave file holds the preset";

   ASSERT_EQ(w.preset_list()->m_children.size(), 1);

   auto prow = dynamic_cast < PresetRow * >(w.preset_list()->m_children[0].get());

   ASSERT_NE(prow, nullptr);

   // A click on the row's figures changes nothing.
   ASSERT_TRUE(w.click(prow->m_pitem->m_pinfo));

   EXPECT_EQ(w.names(), "L0 L1 L2 ");

   EXPECT_EQ(w.current(), 2);

   ASSERT_TRUE(w.click(prow->m_pitem->m_pbuttonClone));

   ASSERT_EQ(w.global()->m_pproject->m_layera.get_count(), 4);

   EXPECT_EQ(w.current(), 3) << "the copy on top, current";

   EXPECT_EQ(w.layer_list()->m_children.size(), 4) << "the list shows the copy";

   ASSERT_TRUE(w.click(prow->m_pitem->m_pbuttonFirst));

   EXPECT_EQ(w.global()->get_presets().get_count(), 0);

   EXPECT_EQ(w.preset_list()->m_children.size(), 0);

   auto strNone = w.autosave_text();

   EXPECT_NE(strNone, strOne) << "rewritten";

   EXPECT_EQ(strNone.find("L2"), std::string::npos);

}


TEST(LayerListWindow, DrawCurrentOnlyComposesTheCurrentLayerAlone)
{

   list_rows_window w;

   ASSERT_TRUE(w.show());

   ASSERT_TRUE(w.click(w.layer_row(1)->m_pitem->m_pinfo));

   ASSERT_EQ(w.current(), 1);

   // The middle of each layer's first cabinet.
   auto covered = [&w]()
   {

      std::string str;

      for (int i = 0; i < 3; i++)
      {

         str += (w.frame_pixel(300 * i + 64, 64) >> 24) != 0 ? "1" : "0";

      }

      return str;

   };

   EXPECT_EQ(covered(), "111");

   auto pcheckbox = w.screen()->m_prightpanel->m_playerlist->m_pcheckboxDrawCurrentOnly.get();

   ASSERT_TRUE(w.click(pcheckbox));

   ASSERT_TRUE(pcheckbox->m_bChecked);

   EXPECT_EQ(covered(), "010");

   ASSERT_TRUE(w.click(w.layer_row(2)->m_pitem->m_pinfo));

   EXPECT_EQ(covered(), "001") << "the new current layer";

   ASSERT_TRUE(w.click(pcheckbox));

   EXPECT_EQ(covered(), "111");

}


#endif
