#include "led_design/canvas/MainImpact.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/About.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "led_design/shell/TopPanel.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/nanoui/text_box.h"
#include "veru/user/interaction/interaction.h"

#include "../../veru/nanoui/recording_context.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::MainScreen;


   // The main screen over a project of a screen layer (selected) and a picture, with its data
   // folder (and so its tool layout file) in a folder of the test's own; the layout file, when
   // given, is there before the screen is built.
   class layout_design
   {
   public:


      // Named after the test: the suites run side by side, each in its own process.
      led_design_test::temporary_folder m_folder{ (std::string("vestrel_tool_layout_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str() };
      led_design_test::design m_design;
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < MainScreen > m_pscreen;
      ::pointer < ::image_layer > m_ppicture;
      std::filesystem::path m_pathLayout = m_folder.m_path / "settings_layout.network_payload";


      explicit layout_design(const char * pszLayout = nullptr)
      {

         if (pszLayout)
         {

            std::ofstream(m_pathLayout, std::ios::binary) << pszLayout;

         }

         m_phost->m_pcontext = m_design.m_papplication.m_p;

         m_pscreen = ::pointer < MainScreen >::adopt(new MainScreen(m_phost));

         m_phost->set_appearance(m_pscreen.get());

         global()->set_data_folder(::file::path(m_folder.path_text("").c_str()));

         auto pproject = ::pointer < ::project >::adopt(new ::project(global()));

         pproject->m_layera.clear();

         global()->m_pproject = pproject;

         m_ppicture = pproject->add_image_layer();

         pproject->add_screen_layer();

         pproject->set_selected(0);

         m_pscreen->create_main_screen();

      }


      ~layout_design()
      {

         m_pscreen->dispose();

         m_phost->m_pappearance.release();

         global()->m_pproject.release();

      }


      ::Global * global() { return m_pscreen->m_pglobal; }


      std::vector < ::nanoui::MessageDialog * > dialogs()
      {

         std::vector < ::nanoui::MessageDialog * > dialoga;

         for (auto & pwidget : m_pscreen->m_children)
         {

            if (auto p = dynamic_cast < ::nanoui::MessageDialog * >(pwidget.get()))
            {

               dialoga.push_back(p);

            }

         }

         return dialoga;

      }


   };


   // The caption of each button of the dialog, in child order.
   std::vector < std::string > button_captions(::nanoui::Widget * pwidget)
   {

      std::vector < std::string > stra;

      if (auto pbutton = dynamic_cast < ::nanoui::Button * >(pwidget))
      {

         stra.push_back(pbutton->m_strCaption.c_str());

      }

      for (auto & pchild : pwidget->m_children)
      {

         for (auto & str : button_captions(pchild.get()))
         {

            stra.push_back(str);

         }

      }

      return stra;

   }


} // namespace


TEST(MainScreenLayout, AFirstStartPutsTheToolWindowsAtTheirDefaultsShownAndWritesThem)
{

   layout_design d;

   auto pscreen = d.m_pscreen;

   EXPECT_EQ(pscreen->m_psettingsboxes->m_point.x, 10);

   EXPECT_EQ(pscreen->m_psettingsboxes->m_point.y, 70);

   EXPECT_EQ(pscreen->m_psettingsRasterLabel->m_point.x, 875);

   EXPECT_EQ(pscreen->m_psettingsRasterLabel->m_point.y, 665);

   for (auto pwindow : pscreen->m_settingsbasewindowa)
   {

      EXPECT_TRUE(pwindow->m_bShown);

      EXPECT_TRUE(pwindow->visible());

   }

   EXPECT_FALSE(pscreen->m_pabout->visible());

   EXPECT_EQ(::led_design_test::file_text_if_any(d.m_pathLayout).value_or("none"), "boxes_x = 10\nboxes_y = 70\nboxes_visible = 1\nlabels_x = 10\nlabels_y = 540\nlabels_visible = 1\ncolors_x = 170\ncolors_y = 540\ncolors_visible = 1\n"
      "power_x = 500\npower_y = 612\npower_visible = 1\nsnake_x = 170\nsnake_y = 675\nsnake_visible = 1\nraster_x = 875\nraster_y = 665\nraster_visible = 1");

}


TEST(MainScreenLayout, TheLayoutFileIsReadInBothFormsAsFarAsItCanBeAndReadingWritesNothing)
{

   struct row { const char * m_pszText; int m_iBoxesX; int m_iBoxesY; bool m_bBoxesShown; int m_iRasterX; int m_iRasterY; bool m_bRasterShown; };

   const row rowa[] =
   {
      { "boxes_x = 11\nboxes_y = 12\nboxes_visible = true\nraster_x = 13\nraster_y = 14\nraster_visible = false", 11, 12, true, 13, 14, false },
      { "  {\"boxes_x\":21,\"boxes_y\":22,\"boxes_visible\":false,\"raster_x\":23,\"raster_y\":24,\"raster_visible\":true}\r\n", 21, 22, false, 23, 24, true },
      // Missing keys read as 0 or false.
      { "boxes_y = 32\nraster_x = 33\nraster_y = 34\nraster_visible = true", 0, 32, false, 33, 34, true },
      { "boxes_x = 1\nboxes_y = 2\nboxes_visible = 1\nraster_x = 3\nraster_y = 4\nraster_visible = 0", 1, 2, true, 3, 4, false },
      // A syntax error partway: what was read before it counts.
      { "{\"boxes_x\":41,\"boxes_y\":42,\"boxes_visible\":true,\"raster_x\":43 43 \"raster_y\":44}", 41, 42, true, 43, 0, false },
      // No screen has a place past the 16 bits of a window coordinate: a damaged number is
      // held to them, and the windows' rectangles stay in an int.
      { "boxes_x = 99999999999\nboxes_y = 2147483647\nboxes_visible = 1\nraster_x = -2147483648\nraster_y = -99999999999\nraster_visible = 1", 32767, 32767, true, -32768, -32768, true },
      { "boxes_x = 32767\nboxes_y = -32768\nboxes_visible = 1\nraster_x = 32768\nraster_y = -32769\nraster_visible = 1", 32767, -32768, true, 32767, -32768, true },
   };

   for (const auto & r : rowa)
   {

      layout_design d(r.m_pszText);

      auto pscreen = d.m_pscreen;

      EXPECT_EQ(pscreen->m_psettingsboxes->m_point.x, r.m_iBoxesX) << r.m_pszText;

      EXPECT_EQ(pscreen->m_psettingsboxes->m_point.y, r.m_iBoxesY) << r.m_pszText;

      EXPECT_EQ(pscreen->m_psettingsboxes->m_bShown, r.m_bBoxesShown) << r.m_pszText;

      EXPECT_EQ(pscreen->m_psettingsRasterLabel->m_point.x, r.m_iRasterX) << r.m_pszText;

      EXPECT_EQ(pscreen->m_psettingsRasterLabel->m_point.y, r.m_iRasterY) << r.m_pszText;

      EXPECT_EQ(pscreen->m_psettingsRasterLabel->m_bShown, r.m_bRasterShown) << r.m_pszText;

      EXPECT_EQ(::led_design_test::file_text_if_any(d.m_pathLayout).value_or("none"), r.m_pszText) << "reading wrote the file";

      // The shown flags decide while a screen layer is selected.
      pscreen->update_tool_windows();

      EXPECT_EQ(pscreen->m_psettingsboxes->visible(), r.m_bBoxesShown);

      EXPECT_EQ(pscreen->m_psettingsRasterLabel->visible(), r.m_bRasterShown);

   }

   for (const char * pszEmpty : { "", " \t\r\n " })
   {

      layout_design d(pszEmpty);

      EXPECT_EQ(d.m_pscreen->m_psettingsRasterLabel->m_point.x, 875) << "an empty file: the defaults";

      EXPECT_EQ(::led_design_test::file_text_if_any(d.m_pathLayout).value_or("none").substr(0, 13), "boxes_x = 10\n");

   }

}


TEST(MainScreenLayout, APictureHidesEveryFloatingWindowAndShowsTheAspectControls)
{

   layout_design d;

   auto pscreen = d.m_pscreen;

   auto ppanel = pscreen->m_ptoppanel;

   pscreen->m_psettingsRasterLabel->m_bShown = false;

   pscreen->m_pabout->m_bShown = true;

   struct row { long long m_iLayer; bool m_bBoxes; bool m_bAspect; };

   const row rowa[] = { { 1, false, true }, { 0, true, false }, { -1, true, false } };

   for (const auto & r : rowa)
   {

      pscreen->set_current_layer(r.m_iLayer);

      if (r.m_iLayer < 0)
      {

         d.global()->m_pproject->m_layera.clear();

         pscreen->update_tool_windows();

      }

      EXPECT_EQ(pscreen->m_psettingsboxes->visible(), r.m_bBoxes) << r.m_iLayer;

      EXPECT_FALSE(pscreen->m_psettingsRasterLabel->visible()) << "its shown flag is off";

      EXPECT_EQ(pscreen->m_pabout->visible(), r.m_bBoxes) << "About follows its flag, or hides for a picture";

      EXPECT_EQ(ppanel->m_plabelAspectRatio->visible(), r.m_bAspect);

      EXPECT_EQ(ppanel->m_pcheckboxAspectRatio->visible(), r.m_bAspect);

   }

   pscreen->m_pabout->m_bShown = false;

   pscreen->update_tool_windows();

   EXPECT_FALSE(pscreen->m_pabout->visible());

   // A screen whose widgets are not built yet passes over them.
   auto phostBare = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   phostBare->m_pcontext = d.m_design.m_papplication.m_p;

   auto pscreenBare = ::pointer < MainScreen >::adopt(new MainScreen(phostBare));

   auto pprojectBare = ::pointer < ::project >::adopt(new ::project(pscreenBare->m_pglobal));

   pprojectBare->m_layera.clear();

   pprojectBare->add_image_layer();

   pprojectBare->set_selected(0);

   pscreenBare->m_pglobal->m_pproject = pprojectBare;

   pscreenBare->update_tool_windows();

   EXPECT_FALSE(pscreenBare->m_ptoppanel);

   pscreenBare->dispose();

   pscreenBare->m_pglobal->m_pproject.release();

}


TEST(MainScreenLayout, TheFixedWidgetsArePlacedOnTheSizeAndLeftAloneWhenInPlace)
{

   layout_design d;

   auto pscreen = d.m_pscreen;

   auto ppanel = pscreen->m_ptoppanel;

   auto pimpact = pscreen->m_pmainimpact;

   EXPECT_TRUE(pscreen->on_resize({ 1000, 700 }));

   EXPECT_EQ(ppanel->m_point.x, 0);

   EXPECT_EQ(ppanel->m_point.y, 20);

   EXPECT_EQ(ppanel->m_sizeFixed.cx, 1000);

   EXPECT_EQ(ppanel->m_sizeFixed.cy, 40);

   EXPECT_EQ(pimpact->m_point.x, 0);

   EXPECT_EQ(pimpact->m_point.y, 70);

   EXPECT_EQ(pimpact->m_sizeFixed.cx, 1000);

   EXPECT_EQ(pimpact->m_sizeFixed.cy, 630);

   EXPECT_TRUE(ppanel->m_bNeedLayout);

   // Laid out at that size, the same size again places nothing.
   for (auto pwidget : { (::nanoui::Widget *) ppanel, (::nanoui::Widget *) pimpact })
   {

      pwidget->m_size = pwidget->m_sizeFixed;

      pwidget->m_bNeedLayout = false;

   }

   pscreen->place_main_widgets(1000, 700);

   EXPECT_FALSE(ppanel->m_bNeedLayout);

   EXPECT_FALSE(pimpact->m_bNeedLayout);

   pscreen->place_main_widgets(1000, 701);

   EXPECT_FALSE(ppanel->m_bNeedLayout) << "its place did not change";

   EXPECT_TRUE(pimpact->m_bNeedLayout);

   EXPECT_EQ(pimpact->m_sizeFixed.cy, 631);

}


// At each size, and again after a reset, every shown tool window lies inside the canvas area:
// under the top panel and left of the right panel's 280 pixels.
TEST(MainScreenLayout, EveryShownToolWindowIsMovedInsideTheCanvasArea)
{

   layout_design d;

   auto pscreen = d.m_pscreen;

   ::nanoui_test::recording_context context;

   auto expect_inside = [&](const ::size_type < int > & size, const char * pszWhen)
   {

      const ::rectangle_type < int > rectangleCanvas{ 0, 70, size.cx - 280, size.cy };

      for (auto pwindow : pscreen->m_settingsbasewindowa)
      {

         ASSERT_TRUE(pwindow->m_bShown);

         ASSERT_GT(pwindow->m_size.cx, 0) << pwindow->m_strTitle.c_str();

         const ::rectangle_type < int > rectangle{ pwindow->m_point.x, pwindow->m_point.y, pwindow->m_point.x + pwindow->m_size.cx, pwindow->m_point.y + pwindow->m_size.cy };

         EXPECT_TRUE(rectangle.left >= rectangleCanvas.left && rectangle.top >= rectangleCanvas.top && rectangle.right <= rectangleCanvas.right && rectangle.bottom <= rectangleCanvas.bottom)
            << pwindow->m_strTitle.c_str() << " at " << rectangle.left << ", " << rectangle.top << " to " << rectangle.right << ", " << rectangle.bottom
            << " " << pszWhen << " at " << size.cx << " x " << size.cy;

      }

   };

   for (const ::size_type < int > size : { ::size_type < int >{ 1604, 880 }, ::size_type < int >{ 1400, 820 }, ::size_type < int >{ 1000, 700 } })
   {

      pscreen->m_size = size;

      EXPECT_TRUE(pscreen->on_resize(size));

      pscreen->perform_layout(&context, true);

      expect_inside(size, "after a resize");

      // A window the user closed is shown again by the reset.
      auto pwindowClosed = pscreen->m_settingsbasewindowa[0];

      pwindowClosed->m_bShown = false;

      pwindowClosed->set_visible(false);

      pscreen->reset_tool_layout();

      pscreen->perform_layout(&context, true);

      EXPECT_TRUE(pwindowClosed->visible()) << pwindowClosed->m_strTitle.c_str();

      expect_inside(size, "after a reset");

   }

   // A window dropped inside stays where it is.
   auto pboxes = pscreen->m_psettingsboxes;

   pboxes->m_point = { 30, 90 };

   pboxes->m_callbackMoved();

   EXPECT_TRUE(pscreen->on_resize({ 1000, 700 }));

   pscreen->perform_layout(&context, true);

   EXPECT_EQ(pboxes->m_point, (::point_type < int >{ 30, 90 }));

   // The canvas area begins at the window's left edge.
   pboxes->m_point = { 0, 90 };

   pboxes->m_callbackMoved();

   EXPECT_TRUE(pscreen->on_resize({ 1000, 700 }));

   pscreen->perform_layout(&context, true);

   EXPECT_EQ(pboxes->m_point, (::point_type < int >{ 0, 90 }));

   // Narrower than the right panel the canvas has no room: nothing is moved into it.
   pboxes->m_point = { 30, 90 };

   pboxes->m_callbackMoved();

   pscreen->m_size = { 200, 700 };

   pscreen->on_resize({ 200, 700 });

   pscreen->perform_layout(&context, true);

   EXPECT_EQ(pboxes->m_point, (::point_type < int >{ 30, 90 }));

   // Laid out again, no window moves or takes another size: no frame is posted, which with
   // nothing asked would draw the whole window.
   pscreen->perform_layout(&context, true);

   d.m_phost->m_bRedrawAll = false;

   d.m_phost->m_rectanglesRedraw.clear();

   pscreen->perform_layout(&context, true);

   EXPECT_FALSE(d.m_phost->m_bRedrawAll);

}


// Shrunk and grown again, each tool window goes back toward its own place as far as the
// canvas allows: the layout's place, or where the user dropped it; the layout written while
// the window is small keeps those places.
TEST(MainScreenLayout, AfterTheWindowGrowsAgainEachToolWindowGoesBackTowardItsOwnPlace)
{

   layout_design d;

   auto pscreen = d.m_pscreen;

   ::nanoui_test::recording_context context;

   auto resize = [&](const ::size_type < int > & size)
   {
      pscreen->m_size = size;
      EXPECT_TRUE(pscreen->on_resize(size));
      pscreen->perform_layout(&context, true);
   };

   auto places = [&]()
   {
      std::vector < ::point_type < int > > pointa;
      for (auto pwindow : pscreen->m_settingsbasewindowa)
      {
         pointa.push_back(pwindow->m_point);
      }
      return pointa;
   };

   resize({ 1604, 880 });

   pscreen->m_psettingspower->m_point = { 700, 300 };

   pscreen->m_psettingspower->m_callbackMoved();

   const auto pointaOwn = places();

   auto prasterlabel = pscreen->m_psettingsRasterLabel;

   const ::point_type < int > pointRasterLabelOwn = prasterlabel->m_pointOwn;

   // (size, the places are those the window had at 1604 x 880)
   const struct { ::size_type < int > m_size; bool m_bOwnPlaces; } casea[] =
   {
      { { 1000, 700 }, false },
      { { 1604, 880 }, true },
      { { 900, 600 }, false },
      { { 1200, 820 }, false },
      { { 1604, 880 }, true },
   };

   for (auto & c : casea)
   {

      resize(c.m_size);

      const auto pointa = places();

      EXPECT_EQ(pointa == pointaOwn, c.m_bOwnPlaces) << c.m_size.cx << " x " << c.m_size.cy;

      // Nearer its own place than the small window's edge allows it: its right edge or its
      // bottom edge on the canvas's.
      const ::rectangle_type < int > rectangleCanvas{ 0, 70, c.m_size.cx - 280, c.m_size.cy };

      EXPECT_TRUE(prasterlabel->m_point.x == pointRasterLabelOwn.x || prasterlabel->m_point.x + prasterlabel->m_size.cx == rectangleCanvas.right) << c.m_size.cx;

      EXPECT_TRUE(prasterlabel->m_point.y == pointRasterLabelOwn.y || prasterlabel->m_point.y + prasterlabel->m_size.cy == rectangleCanvas.bottom) << c.m_size.cy;

   }

   resize({ 1000, 700 });

   pscreen->save_tool_layout();

   std::ifstream stream(d.m_pathLayout);

   std::stringstream text;

   text << stream.rdbuf();

   EXPECT_NE(text.str().find("power_x = 700"), std::string::npos) << text.str();

   EXPECT_NE(text.str().find("power_y = 300"), std::string::npos) << text.str();

   EXPECT_NE(text.str().find("raster_x = " + std::to_string(pointRasterLabelOwn.x)), std::string::npos) << text.str();

}


TEST(MainScreenLayout, ReloadAllWritesTheCountsOnTheTopPanelAndItsRasterSize)
{

   layout_design d;

   auto pproject = d.global()->m_pproject;

   pproject->add_screen_layer();

   pproject->m_iWidth = 0;

   pproject->m_iHeight = 720;

   d.m_pscreen->m_size = { 1000, 700 };

   d.m_phost->m_bRedrawAll = false;

   d.m_phost->m_rectanglesRedraw.clear();

   d.m_pscreen->reload_all();

   const auto & rectangles = d.m_phost->m_rectanglesRedraw;

   EXPECT_TRUE(d.m_phost->m_bRedrawAll || std::find(rectangles.begin(), rectangles.end(), ::rectangle_type < int >{ 0, 0, 1000, 700 }) != rectangles.end()) << "the whole screen is asked for";

   EXPECT_FALSE(d.m_pscreen->m_bRedrawRequested) << "the whole screen's frame is posted";

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_plabelStatus->m_strCaption, "Layers Added: 3, Presets Loaded: 9");

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_ptextboxRasterWidth->m_strValue, "1");

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_ptextboxRasterHeight->m_strValue, "720");

}


// A standard library failure while the screen paints its own background is written out and
// the widgets are still drawn; the next frame tries again.
TEST(MainScreenLayout, AStandardFailureInTheScreensOwnDrawingIsWrittenOutAndTheWidgetsStillDraw)
{

   class failing_fill_context :
      public ::nanoui_test::recording_context
   {
   public:

      int m_iFailures = 1;

      void fill() override
      {

         if (m_iFailures > 0)
         {

            m_iFailures--;

            throw std::length_error("the background cannot be filled");

         }

         ::nanoui_test::recording_context::fill();

      }

   };

   layout_design d;

   failing_fill_context context;

   ::testing::internal::CaptureStdout();

   EXPECT_NO_THROW(d.m_pscreen->draw_all(&context));

   const auto strOutput = ::testing::internal::GetCapturedStdout();

   EXPECT_NE(strOutput.find("the background cannot be filled\n"), std::string::npos) << strOutput;

   EXPECT_FALSE(context.m_calla.empty()) << "the widgets are drawn after it";

   context.m_calla.clear();

   EXPECT_NO_THROW(d.m_pscreen->draw_all(&context));

   EXPECT_FALSE(context.m_calla.empty());

}


TEST(MainScreenQuit, EveryCloseAsksAndNeitherAnswerWritesTheLayout)
{

   layout_design d;

   std::ofstream(d.m_pathLayout, std::ios::binary) << "boxes_x = 5";

   d.m_pscreen->on_close();

   d.m_pscreen->on_close();

   auto dialoga = d.dialogs();

   ASSERT_EQ(dialoga.size(), 2u) << "two close requests, two questions";

   EXPECT_EQ(dialoga[0]->title(), "Quit");

   EXPECT_EQ(dialoga[0]->m_plabelMessage->m_strCaption, "Are you sure ?");

   EXPECT_EQ(button_captions(dialoga[0]), (std::vector < std::string >{ "No", "Yes" }));

   // "No": the question goes, nothing else happens.
   dialoga[1]->close_with(1);

   EXPECT_EQ(d.dialogs().size(), 1u);

   EXPECT_EQ(::led_design_test::file_text_if_any(d.m_pathLayout).value_or("none"), "boxes_x = 5");

}


TEST(MainScreenEdit, TheEditedToolTextBoxGetsItsValueBackAndItsCommitRunsWithIt)
{

   layout_design d;

   auto pscreen = d.m_pscreen;

   auto ptextbox = pscreen->m_psettingsboxes->m_ptextboxColumns;

   ptextbox->set_value("16");

   std::vector < std::string > straCommitted;

   ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([&straCommitted](const ::scoped_string & scopedstr) { straCommitted.push_back(::string(scopedstr).c_str()); return true; });

   pscreen->update_focus(ptextbox);

   EXPECT_EQ(pscreen->m_ptextboxEdited.get(), ptextbox);

   EXPECT_EQ(pscreen->m_strEditedOriginal, "16");

   ptextbox->set_value("99");

   pscreen->restore_edited_text_box();

   EXPECT_EQ(ptextbox->m_strValue, "16");

   EXPECT_EQ(straCommitted, (std::vector < std::string >{ "16" }));

   EXPECT_FALSE(pscreen->m_ptextboxEdited);

   // A text box outside the tool windows is not remembered; losing the focus forgets.
   pscreen->update_focus(pscreen->m_ptoppanel->m_ptextboxRasterWidth);

   EXPECT_FALSE(pscreen->m_ptextboxEdited);

   pscreen->update_focus(ptextbox);

   pscreen->release_focus_path(ptextbox);

   EXPECT_FALSE(pscreen->m_ptextboxEdited);

   pscreen->update_focus(ptextbox);

   pscreen->release_focus_path(pscreen->m_psettingsboxes->m_ptextboxRows);

   EXPECT_EQ(pscreen->m_ptextboxEdited.get(), ptextbox) << "another box losing the focus forgets nothing";

   d.global()->m_pproject->m_layera.clear();

   d.global()->m_pproject->set_selected(-1);

   pscreen->restore_edited_text_box();

   EXPECT_TRUE(pscreen->m_ptextboxEdited) << "no selected layer: nothing restored";

   EXPECT_EQ(straCommitted.size(), 1u);

}
