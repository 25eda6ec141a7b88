#include "led_design/format/layers_text.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/canvas/live_output_window.h"
#include "led_design/layer/image_layer.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "led_design/settings/About.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/W_Image.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "led_design/shell/TopPanel.h"
#include "led_design/screen/cabinet_key_set.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/check_box.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/theme.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing.h"

#include "../led_design_test_support.h"
#include "../../veru/nanoui/recording_context.h"
#include "main_screen_design.h"

#include <gtest/gtest.h>

#include <mutex>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::MainScreen;
   using ::led_design_test::main_screen_design;


   constexpr int KEY_DOWN = 256;
   constexpr int KEY_UP = 257;


} // namespace


TEST(MainScreen, ModifierKeysSetAndClearTheirPairInTheHeldKeys)
{

   struct step { long long m_iKey; int m_iAction; unsigned long long m_uKeysDown; };

   const step stepa[] =
   {
      { ::user::e_key_left_shift, KEY_DOWN, 0x300000000ull },
      { ::user::e_key_right_control, KEY_DOWN, 0xF00000000ull },
      { ::user::e_key_right_control, 300, 0xF00000000ull },
      { ::user::e_key_a, KEY_DOWN, 0xF00000000ull },
      { ::user::e_key_right_shift, KEY_UP, 0xC00000000ull },
      { ::user::e_key_left_alt, KEY_DOWN, 0x3C00000000ull },
      { ::user::e_key_left_control, KEY_UP, 0x3000000000ull },
      { ::user::e_key_left_command, KEY_DOWN, 0x3C00000000ull },
      { ::user::e_key_right_alt, KEY_UP, 0xC00000000ull },
      { ::user::e_key_left_command, KEY_UP, 0 },
   };

   main_screen_design d;

   for (const auto & s : stepa)
   {

      d.key(s.m_iKey, s.m_iAction);

      EXPECT_EQ(d.global()->m_uKeysDown, s.m_uKeysDown) << std::hex << s.m_iKey << " " << std::dec << s.m_iAction;

   }

}


TEST(MainScreen, ReleasingTheKeyOfAMoveCancelsItOnlyForItsLayerKind)
{

   struct row { long long m_iLayer; long long m_iKey; bool m_bCancelled; };

   const row rowa[] =
   {
      { 0, ::user::e_key_left_shift, true },
      { 0, ::user::e_key_right_control, false },
      { 1, ::user::e_key_left_control, true },
      { 1, ::user::e_key_right_shift, false },
      { 1, ::user::e_key_left_alt, false },
   };

   for (const auto & r : rowa)
   {

      main_screen_design d;

      d.global()->m_pproject->set_selected(r.m_iLayer);

      auto pimpact = d.m_pscreen->m_pmainimpact;

      pimpact->m_pointMoveDelta = { 5, 6 };

      pimpact->m_pointResizeDelta = { 7, 8 };

      pimpact->m_iResizeEdge = e_resize_edge_left;

      d.key(r.m_iKey, KEY_DOWN);

      EXPECT_TRUE(is_point_set(pimpact->m_pointMoveDelta)) << "pressing cancels nothing";

      d.key(r.m_iKey, KEY_UP);

      EXPECT_EQ(!is_point_set(pimpact->m_pointMoveDelta), r.m_bCancelled) << r.m_iLayer << " " << std::hex << r.m_iKey;

      EXPECT_EQ(!is_point_set(pimpact->m_pointResizeDelta), r.m_bCancelled);

      EXPECT_EQ(pimpact->m_iResizeEdge == e_resize_edge_none, r.m_bCancelled);

   }

}


TEST(MainScreen, SpaceBeginsAPortOnTheEditedCustomPathOnlyAfterTwoCabinets)
{

   struct row { bool m_bCustomData; bool m_bCustomPower; bool m_bEditData; int m_iCabinets; int m_iDataPaths; int m_iPowerPaths; };

   const row rowa[] =
   {
      { true, false, true, 2, 2, 1 },
      { true, false, true, 1, 1, 1 },
      { false, true, false, 2, 1, 2 },
      { false, true, false, 1, 1, 1 },
      { true, true, false, 2, 1, 2 },
      // The data tool is not editing, and the power path is not custom: nothing.
      { true, false, false, 2, 1, 1 },
      { false, false, true, 2, 1, 1 },
   };

   for (const auto & r : rowa)
   {

      main_screen_design d;

      auto player = d.m_pscreenlayer;

      player->m_descriptionData.m_bCustomPath = r.m_bCustomData;

      player->m_descriptionPower.m_bCustomPath = r.m_bCustomPower;

      player->m_bEditDataPath = r.m_bEditData;

      for (auto pdescription : { &player->m_descriptionData, &player->m_descriptionPower })
      {

         pdescription->m_customPaths.assign(1, {});

         for (int i = 0; i < r.m_iCabinets; i++)
         {

            pdescription->m_customPaths.back().push_back(::cabinet_key(i, 0));

         }

      }

      d.global()->m_bProjectChanged = false;

      d.press_and_release(::user::e_key_space);

      EXPECT_EQ((int) player->m_descriptionData.m_customPaths.size(), r.m_iDataPaths) << r.m_bCustomData << r.m_bCustomPower << r.m_bEditData << r.m_iCabinets;

      EXPECT_EQ((int) player->m_descriptionPower.m_customPaths.size(), r.m_iPowerPaths);

      EXPECT_EQ(d.global()->m_bProjectChanged.load(), r.m_iDataPaths + r.m_iPowerPaths == 3) << "a new port redraws";

   }

   main_screen_design d;

   d.m_pscreenlayer->m_descriptionData.m_bCustomPath = true;

   d.m_pscreenlayer->m_descriptionData.m_customPaths.assign(1, { ::cabinet_key(0, 0), ::cabinet_key(1, 0) });

   d.global()->m_pproject->set_selected(1);

   d.press_and_release(::user::e_key_space);

   EXPECT_EQ(d.m_pscreenlayer->m_descriptionData.m_customPaths.size(), 1u) << "a picture layer is selected";

}


TEST(MainScreen, TabWalksTheShownToolWindowsFieldsAndWrapsBothWays)
{

   main_screen_design d;

   auto & widgeta = d.global()->m_widgetaTabOrder;

   const auto n = (long long) widgeta.size();

   ASSERT_GT(n, 10) << "the tool windows joined the order";

   // Entries of the screen window first, then the labels window's.
   const auto iFirstLabelEntry = (long long) (std::find(widgeta.begin(), widgeta.end(), (::nanoui::Widget *) d.m_pscreen->m_psettingslabels->m_pcheckboxaCorner[0]) - widgeta.begin());

   ASSERT_LT(iFirstLabelEntry, n);

   auto is_in = [](::nanoui::Widget * pwidget, ::nanoui::Widget * pwindow)
   {
      for (; pwidget; pwidget = pwidget->m_pwidgetParent.get())
      {
         if (pwidget == pwindow)
         {
            return true;
         }
      }
      return false;
   };

   // The last shown entry of a window; the fields inside closed colour pickers are not shown,
   // and Tab passes over them.
   auto last_shown_in = [&](::nanoui::Widget * pwindow)
   {
      for (long long i = n - 1; i >= 0; i--)
      {
         if (is_in(widgeta[i], pwindow) && widgeta[i]->visible_recursive())
         {
            return i;
         }
      }
      return -1LL;
   };

   ::nanoui::Widget * pwindowScreen = d.m_pscreen->m_psettingsboxes;

   ::nanoui::Widget * pwindowLabels = d.m_pscreen->m_psettingslabels;

   const auto iLastScreenEntry = last_shown_in(pwindowScreen);

   const auto iLastLabelEntry = last_shown_in(pwindowLabels);

   ASSERT_GT(iLastScreenEntry, 0);

   ASSERT_GT(iLastLabelEntry, iFirstLabelEntry);

   EXPECT_EQ(d.focused_entry(), -1);

   {

      // Shift+Tab with no field focused: the last field, a button, takes the focus and not the
      // key, which is then not taken at all.
      main_screen_design dBackward;

      EXPECT_FALSE(dBackward.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift));

      EXPECT_EQ(dBackward.focused_entry(), (long long) dBackward.global()->m_widgetaTabOrder.size() - 1);

   }

   // The first field, a text box, takes the Tab it was focused by.
   EXPECT_TRUE(d.key(::user::e_key_tab, KEY_DOWN));

   d.key(::user::e_key_tab, 257);

   EXPECT_EQ(d.focused_entry(), 0) << "no field had the focus: the first takes it";

   auto ptextbox = dynamic_cast < ::nanoui::TextBox * >(widgeta[0]);

   ASSERT_TRUE(ptextbox);

   EXPECT_EQ(ptextbox->m_iSelectionAnchor, 0) << "its text is selected";

   EXPECT_EQ(ptextbox->m_iCaret, (long long) ptextbox->m_strEdit.length());

   // A box that takes no typing (the power window's custom volts while a listed value is
   // chosen) is given the selection too: its focus does not select.
   auto ptextboxFixed = d.m_pscreen->m_psettingspower->m_pparameters->m_ptextboxCustomVolts;

   ASSERT_FALSE(ptextboxFixed->m_bEditable);

   d.m_pscreen->focus_widget(ptextboxFixed);

   EXPECT_EQ(ptextboxFixed->m_iSelectionAnchor, 0);

   EXPECT_EQ(ptextboxFixed->m_iCaret, (long long) ptextboxFixed->m_strEdit.length());

   d.m_pscreen->focus_widget(ptextbox);

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), 1);

   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), 0);

   // Both ways the walk stays in the window that has the focus, round within it.
   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), iLastScreenEntry) << "backwards from the window's first wraps to its last shown";

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), 0) << "forwards from the window's last wraps to its first";

   // From the rotation box backwards: the screen window's entry before it, never another window's.
   const auto iRotation = (long long) (std::find(widgeta.begin(), widgeta.end(), (::nanoui::Widget *) d.m_pscreen->m_psettingsboxes->m_pfloatboxRotation) - widgeta.begin());

   ASSERT_LT(iRotation, n);

   d.m_pscreen->focus_widget(widgeta[iRotation]);

   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), iRotation - 1) << "Shift+Tab from Rotation";

   // Buttons are stops in the window's order too: the weight box, its two unit buttons, then
   // the Screen Weight box; the diagonal's unit list after its box; a colour picker after its
   // width. The title bar's close button is no stop.
   auto index_of = [&](::nanoui::Widget * pwidget) { return (long long) (std::find(widgeta.begin(), widgeta.end(), pwidget) - widgeta.begin()); };

   auto psettingsboxes = d.m_pscreen->m_psettingsboxes;

   const auto iWeight = index_of(psettingsboxes->m_pfloatboxWeight);

   ASSERT_LT(iWeight, n);

   EXPECT_EQ(index_of(psettingsboxes->m_pbuttonKilograms), iWeight + 1);

   EXPECT_EQ(index_of(psettingsboxes->m_pbuttonPounds), iWeight + 2);

   EXPECT_EQ(index_of(psettingsboxes->m_pcheckboxShowWeight), iWeight + 3);

   EXPECT_EQ(index_of(psettingsboxes->m_pcomboDiagonalUnit), index_of(psettingsboxes->m_pcheckboxShowDiagonal) + 1);

   EXPECT_GT(index_of(psettingsboxes->m_pcolorpickerBorder), index_of(psettingsboxes->m_pcheckboxDrawGrid));

   EXPECT_LT(index_of(psettingsboxes->m_pcolorpickerBorder), index_of(psettingsboxes->m_pintboxCircleWidth));

   ASSERT_EQ(psettingsboxes->button_panel()->m_children.get_count(), 1);

   EXPECT_EQ(index_of(psettingsboxes->button_panel()->m_children[0].get()), n);

   d.m_pscreen->focus_widget(psettingsboxes->m_pfloatboxWeight);

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), iWeight + 1) << "Tab from the weight box: kg";

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), iWeight + 2) << "then lb";

   d.press_and_release(::user::e_key_tab);

   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), iWeight + 2) << "Shift+Tab from Screen Weight: lb";

   // A disabled button is no stop.
   psettingsboxes->m_pbuttonPounds->m_bEnabled = false;

   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), iWeight + 1) << "Shift+Tab from lb: kg";

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), iWeight + 3) << "Tab from kg passes the disabled lb";

   psettingsboxes->m_pbuttonPounds->m_bEnabled = true;

   // Space opens the colour picker; the pop-up takes the focus and stands for its button: Tab
   // goes on to the pop-up's buttons, then to the next row of the window.
   auto ppicker = psettingsboxes->m_pcolorpickerBorder;

   d.m_pscreen->focus_widget(ppicker);

   d.press_and_release(::user::e_key_space);

   ASSERT_TRUE(ppicker->m_ppopup->visible());

   ASSERT_TRUE(ppicker->m_ppopup->focused());

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), index_of(ppicker->m_pPickButton)) << "Tab from the open pop-up";

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), index_of(ppicker->m_pResetButton));

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), index_of(psettingsboxes->m_pintboxCircleWidth));

   d.m_pscreen->focus_widget(ppicker);

   d.press_and_release(::user::e_key_space);

   EXPECT_FALSE(ppicker->m_ppopup->visible()) << "Space again closes it";

   d.m_pscreen->focus_widget(widgeta[iFirstLabelEntry]);

   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), iLastLabelEntry) << "the labels window's own last";

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), iFirstLabelEntry) << "the labels window's own first";

   // A window hidden while one of its fields has the focus: the walk goes on to the next
   // window's fields.
   d.m_pscreen->focus_widget(widgeta[0]);

   d.m_pscreen->m_psettingsboxes->set_visible(false);

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), iFirstLabelEntry);

   d.key(::user::e_key_tab, KEY_DOWN, ::user::e_key_shift);

   EXPECT_EQ(d.focused_entry(), iLastLabelEntry);

}


TEST(MainScreen, ReloadAllShowsTheCountsMarksTheRightPanelAndRefillsTheToolWindows)
{

   main_screen_design d;

   d.m_pscreenlayer->m_iColumns = 13;

   d.m_pscreen->m_bRefreshRightPanel = false;

   d.m_pscreen->reload_all();

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_plabelStatus->m_strCaption, "Layers Added: 2, Presets Loaded: 9");

   EXPECT_TRUE(d.m_pscreen->m_bRefreshRightPanel.load());

   EXPECT_EQ(d.m_pscreen->m_psettingsboxes->m_ptextboxColumns->m_strValue, "13");

   // Without a selected screen layer the tool windows keep what they show.
   d.m_pscreenlayer->m_iColumns = 14;

   d.m_pscreen->set_current_layer(1);

   EXPECT_EQ(d.m_pscreen->m_psettingsboxes->m_ptextboxColumns->m_strValue, "13");

   d.global()->m_pproject->m_layera.clear();

   d.global()->m_pproject->set_selected(-1);

   d.m_pscreen->reload_all();

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_plabelStatus->m_strCaption, "Layers Added: 0, Presets Loaded: 9");

}


TEST(MainScreen, SelectingShowsToolWindowsForScreenLayers)
{

   main_screen_design d;

   auto pglobal = d.global();

   // The canvas's pick (auto-select) goes through the main screen too.
   struct row { long long m_iIndex; bool m_bToolWindows; bool m_bByCanvas; };

   const row rowa[] =
   {
      { 0, true, false },
      { 1, false, false },
      { 1, false, false },
      { 0, true, false },
      { 1, false, true },
      { 0, true, true },
   };

   for (const auto & r : rowa)
   {

      if (r.m_bByCanvas)
      {

         d.m_pscreen->m_pmainimpact->select_layer(r.m_iIndex);

      }
      else
      {

         d.m_pscreen->set_current_layer(r.m_iIndex);

      }

      EXPECT_EQ(pglobal->m_pproject->m_iSelected.load(), r.m_iIndex);

      EXPECT_EQ(d.m_pscreen->m_psettingsboxes->visible(), r.m_bToolWindows);

      EXPECT_EQ(d.m_pscreen->m_psettingsRasterLabel->visible(), r.m_bToolWindows);

   }

}


// Without a windowing there is no monitor to show the live output on: the choice makes nothing.
TEST(MainScreen, WithoutAWindowingAMonitorChoiceMakesNoLiveOutput)
{

   class owning_application :
      public ::platform::application,
      public ::live_output_owner
   {
   };

   if (::veru::windowing::system_windowing_if_any())
   {

      GTEST_SKIP() << "a test before loaded the windowing";

   }

   main_screen_design d;

   auto papplication = ::pointer < owning_application >::adopt(new owning_application());

   auto pcontext = d.global()->m_pcontext;

   d.global()->m_pcontext = papplication.m_p;

   d.m_pscreen->m_pmainimpact->set_live_output_screen(0);

   d.global()->m_pcontext = pcontext;

   EXPECT_FALSE(papplication->m_pliveoutputwindow);

}


namespace
{


   // The main screen with its right panel at the first-start size, with the places its first
   // frame gives the right panel, its lists, the canvas and the geometry window.
   class placed_main_screen :
      public main_screen_design
   {
   public:


      placed_main_screen()
      {

         m_pscreen->create_right_panel();

         m_pscreen->on_resize({ 1604, 880 });

         place(m_pscreen.get(), { 0, 0, 1604, 880 });

         auto ppanel = m_pscreen->m_prightpanel;

         place(ppanel.get(), { 1324, 60, 1604, 880 });

         place(ppanel->m_ppresetlist, { 0, 0, 280, 405 });

         place(ppanel->m_playerlist, { 0, 410, 280, 815 });

         place(m_pscreen->m_pmainimpact.get(), { 0, 70, 1604, 880 });

         place(m_pscreen->m_psettingsboxes.get(), { 10, 70, 262, 537 });

      }


      static void place(::nanoui::Widget * pwidget, const ::rectangle_type < int > & rectangle)
      {

         pwidget->m_point = { rectangle.left, rectangle.top };

         pwidget->m_size = { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };

      }


      // The widget's rectangle in the host's pixels.
      static ::rectangle_type < int > host_rectangle(::nanoui::Widget * pwidget)
      {

         auto point = pwidget->absolute_position();

         return { point.x, point.y, point.x + pwidget->m_size.cx, point.y + pwidget->m_size.cy };

      }


      // What the host was asked to draw since the last call: whole, or these rectangles.
      bool take_redraw(std::vector < ::rectangle_type < int > > & rectangles)
      {

         std::lock_guard lock(m_phost->m_mutexRedraw);

         const bool bAll = m_phost->m_bRedrawAll;

         rectangles = m_phost->m_rectanglesRedraw;

         m_phost->m_rectanglesRedraw.clear();

         m_phost->m_bRedrawAll = false;

         return bAll;

      }


   };


   bool intersect(const ::rectangle_type < int > & a, const ::rectangle_type < int > & b)
   {

      return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

   }


   ::testing::AssertionResult covered(const std::vector < ::rectangle_type < int > > & rectangles, const ::rectangle_type < int > & rectangle)
   {

      if (std::any_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_type < int > & r) { return r.left <= rectangle.left && r.top <= rectangle.top && r.right >= rectangle.right && r.bottom >= rectangle.bottom; }))
      {

         return ::testing::AssertionSuccess();

      }

      auto result = ::testing::AssertionFailure();

      result << "(" << rectangle.left << ", " << rectangle.top << ", " << rectangle.right << ", " << rectangle.bottom << ") in none of";

      for (const auto & r : rectangles)
      {

         result << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";

      }

      return result;

   }


} // namespace


// The design the canvas built shows every layer whichever is current: a change of current
// layer builds it again only when it shows the current layer alone, and marks no change of
// the layer list (which would hold the next frame's build back).
TEST(MainScreen, AChangeOfCurrentLayerBuildsTheDesignOnlyWhenItShowsTheCurrentLayerAlone)
{

   placed_main_screen d;

   auto pglobal = d.global();

   auto pcheckbox = d.m_pscreen->m_prightpanel->m_playerlist->m_pcheckboxDrawCurrentOnly;

   ASSERT_TRUE(pcheckbox);

   // Asked again for the layer already current, nothing changes but the mark.
   struct row { long long m_iIndex; bool m_bCurrentOnly; bool m_bBuilt; bool m_bMarked; };

   const row rowa[] =
   {
      { 0, false, false, true },
      { 1, false, false, false },
      { 0, true, true, true },
      { 0, true, false, true },
      { 1, true, true, true },
   };

   for (const auto & r : rowa)
   {

      pcheckbox->m_bChecked = r.m_bCurrentOnly;

      pglobal->m_bProjectChanged = false;

      d.m_pscreen->m_bLayersChanged = false;

      d.m_pscreen->set_current_layer(r.m_iIndex);

      EXPECT_EQ(pglobal->m_pproject->m_iSelected.load(), r.m_iIndex);

      EXPECT_EQ(pglobal->m_bProjectChanged.load(), r.m_bBuilt) << r.m_iIndex << (r.m_bCurrentOnly ? " current only" : "");

      EXPECT_EQ(d.m_pscreen->m_bLayersChanged.load(), r.m_bMarked) << r.m_iIndex << (r.m_bCurrentOnly ? " current only" : "");

   }

}


// Over a design already drawn, the canvas draws the current layer's marks only: a change of
// current layer asks for the outlines of the layer left and of the one made current while
// the outline's key is held, the raster while the pointer's custom path marks lie on it, and
// nothing of the canvas otherwise.
TEST(MainScreen, AChangeOfCurrentLayerOverADrawnDesignAsksForTheMarksItMoves)
{

   struct row { const char * m_pszName; unsigned long long m_uKeys; ::point_i32 m_pointMouse; bool m_bCustomPath; bool m_bOutlines; bool m_bRaster; };

   const row rowa[] =
   {
      { "no key, pointer off the canvas", 0, { INT_MIN, INT_MIN }, false, false, false },
      { "Shift held: the outlines", e_key_word_shift, { INT_MIN, INT_MIN }, false, true, false },
      { "pointer on the canvas", 0, { 700, 300 }, false, false, false },
      { "pointer on the canvas editing a custom path", 0, { 700, 300 }, true, false, true },
   };

   for (const auto & r : rowa)
   {

      placed_main_screen d;

      auto pproject = d.global()->m_pproject;

      auto playerMadeCurrent = pproject->add_screen_layer();

      pproject->set_selected(0);

      d.m_pscreen->update_tool_windows();

      auto pimpact = d.m_pscreen->m_pmainimpact;

      // At zoom 1 and pan (500, 0): the first layer at canvas (600, 100), the second at (800, 100).
      pimpact->m_fZoom = 1.0f;

      pimpact->m_fScale = 1.0f;

      pimpact->m_pointPan = { 500, 0 };

      pproject->m_layera[0]->m_iOffsetX = 100;

      pproject->m_layera[0]->m_iOffsetY = 100;

      pproject->m_layera[1]->m_iOffsetX = 300;

      pproject->m_layera[1]->m_iOffsetY = 100;

      playerMadeCurrent->m_descriptionData.m_bCustomPath = r.m_bCustomPath;

      pimpact->m_rectangleDesignDrawn = { 498, -2, 1400, 810 };

      pimpact->m_pointMouse = r.m_pointMouse;

      d.global()->m_uKeysDown = r.m_uKeys;

      std::vector < ::rectangle_type < int > > rectangles;

      d.take_redraw(rectangles);

      d.m_pscreen->set_current_layer(1);

      ASSERT_FALSE(d.take_redraw(rectangles)) << r.m_pszName << ": the whole window";

      EXPECT_FALSE(d.m_pscreen->m_bRedrawRequested) << r.m_pszName << ": what it asks for is posted";

      // The left edges in the host's pixels (the canvas lies 70 below its top).
      EXPECT_EQ(covered(rectangles, { 590, 160, 610, 820 }), r.m_bOutlines || r.m_bRaster) << r.m_pszName << ": the left layer's left edge";

      EXPECT_EQ(covered(rectangles, { 790, 160, 810, 820 }), r.m_bOutlines || r.m_bRaster) << r.m_pszName << ": the current layer's left edge";

      // A point of the raster on neither outline.
      const ::rectangle_type < int > rectangleInside{ 1000, 500, 1001, 501 };

      EXPECT_EQ(std::any_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_type < int > & rectangle) { return intersect(rectangle, rectangleInside); }), r.m_bRaster) << r.m_pszName;

   }

}


// Another screen layer made current changes what the tool windows, the layer list and the
// canvas show: only those are asked for, never the whole window or the preset list.
TEST(MainScreen, AChangeOfCurrentScreenLayerAsksForItsViewsAndNotThePresetList)
{

   placed_main_screen d;

   d.global()->m_pproject->add_screen_layer();

   d.global()->m_pproject->set_selected(0);

   // As at the start: the tool windows and the top panel's controls shown for the layer kind.
   d.m_pscreen->update_tool_windows();

   std::vector < ::rectangle_type < int > > rectangles;

   d.take_redraw(rectangles);

   d.m_pscreen->set_current_layer(1);

   ASSERT_FALSE(d.take_redraw(rectangles)) << "the whole window";

   ASSERT_FALSE(rectangles.empty());

   const auto rectanglePresets = d.host_rectangle(d.m_pscreen->m_prightpanel->m_ppresetlist);

   for (const auto & rectangle : rectangles)
   {

      EXPECT_FALSE(intersect(rectangle, rectanglePresets)) << rectangle.left << ", " << rectangle.top << ", " << rectangle.right << ", " << rectangle.bottom;

   }

   EXPECT_TRUE(covered(rectangles, d.host_rectangle(d.m_pscreen->m_psettingsboxes.get()))) << "the geometry window";

   EXPECT_TRUE(covered(rectangles, d.host_rectangle(d.m_pscreen->m_prightpanel->m_playerlist))) << "the layer list";

   EXPECT_TRUE(covered(rectangles, { 0, 70, 1324, 880 })) << "the canvas beside the right panel, before its first frame";

   // The controller's redraw request asks for the canvas.
   d.take_redraw(rectangles);

   d.global()->redraw_views();

   EXPECT_FALSE(d.take_redraw(rectangles)) << "the whole window";

   EXPECT_TRUE(covered(rectangles, d.host_rectangle(d.m_pscreen->m_pmainimpact))) << "the canvas";

}


// The tool windows show the selected layer already: showing it again draws nothing, neither a
// box nor a window.
TEST(MainScreen, AReloadOfTheSameValuesAsksForNothing)
{

   placed_main_screen d;

   auto player = d.m_pscreenlayer;

   player->m_iColumns = 13;

   player->m_iOffsetX = 700;

   player->m_fWeightPerPanel = 9.5f;

   player->m_strWeightPerPanelUnit = "lb";

   player->m_colorBoxBorder = ::color::color(10, 200, 30, 255);

   player->m_iPowerVolts = 230;

   player->m_descriptionData.m_color = ::color::color(200, 20, 30, 255);

   ::nanoui_test::recording_context context;

   d.m_pscreen->perform_layout(&context, true);

   d.m_pscreen->update_tool_windows();

   std::vector < ::rectangle_type < int > > rectangles;

   d.take_redraw(rectangles);

   d.m_pscreen->show_layer_in_tool_windows();

   EXPECT_FALSE(d.take_redraw(rectangles)) << "the whole window";

   EXPECT_TRUE(rectangles.empty()) << rectangles.size() << " rectangles";

   // Not a reload that shows nothing: another value asks for the control showing it, the
   // window is not asked for whole.
   auto pboxes = d.m_pscreen->m_psettingsboxes;

   struct case_t { const char * pszName; std::function < void() > edit; ::nanoui::Widget * pwidget; };

   const case_t cases[] =
   {
      { "offset", [&]() { player->m_iOffsetX = 710; }, pboxes->m_ptextboxOffsetX },
      { "border colour", [&]() { player->m_colorBoxBorder = ::color::color(10, 20, 230, 255); }, pboxes->m_pcolorpickerBorder },
      { "diagonal unit", [&]() { player->m_strScreenDiagonalUnit = "meter"; }, pboxes->m_pcomboDiagonalUnit },
      { "weight unit", [&]() { player->m_strWeightPerPanelUnit = "kg"; }, pboxes->m_pfloatboxWeight },
   };

   for (const auto & c : cases)
   {

      c.edit();

      d.m_pscreen->show_layer_in_tool_windows();

      EXPECT_FALSE(d.take_redraw(rectangles)) << c.pszName;

      EXPECT_NE(std::find(rectangles.begin(), rectangles.end(), c.pwidget->host_rectangle()), rectangles.end()) << c.pszName;

      EXPECT_EQ(std::find(rectangles.begin(), rectangles.end(), d.host_rectangle(pboxes.get())), rectangles.end()) << c.pszName;

   }

}


// A frame lays out and draws holding the host's lock, on its own thread: a change of current
// layer made meanwhile waits for it, so that no frame shows some views of the layer before and
// some of the one after (the Screen Info window's offsets of one, its rows of the other).
TEST(MainScreen, AChangeOfCurrentLayerWaitsForTheFrameBeingDrawn)
{

   placed_main_screen d;

   // It goes to the front: the design's screen layer becomes the second.
   d.global()->m_pproject->add_screen_layer()->m_iOffsetX = 700;

   d.global()->m_pproject->set_selected(1);

   d.m_pscreen->update_tool_windows();

   auto ptextbox = d.m_pscreen->m_psettingsboxes->m_ptextboxOffsetX;

   const std::string strBefore = ptextbox->m_strValue.c_str();

   ASSERT_NE(strBefore, "700");

   std::atomic < bool > bChanged{ false };

   std::thread threadChange;

   {

      ::user::interaction_lock lockFrame(d.m_phost.get());

      threadChange = std::thread([&]() { d.m_pscreen->set_current_layer(0); bChanged = true; });

      // Far longer than the change takes when it does not wait.
      const auto timeEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);

      while (!bChanged && std::chrono::steady_clock::now() < timeEnd)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(5));

      }

      EXPECT_FALSE(bChanged) << "the change ran while the frame was being drawn";

      EXPECT_EQ(ptextbox->m_strValue.c_str(), strBefore);

   }

   threadChange.join();

   EXPECT_EQ(ptextbox->m_strValue, "700");

}


// The frame begun as the file dialog closed takes what it paints holding the host's lock, as it
// lays out and draws: an opened project made current meanwhile waits for it, and then asks the
// next frame for every view of it, instead of having its new rows laid out in a frame that
// paints only what the dialog uncovered.
TEST(MainScreen, AnOpenedProjectWaitsForTheFrameBeingDrawn)
{

   main_screen_design d;

   const auto strText = std::string("VESTREL_LED_PROJECT v2 1 22\nWidth:1920\nHeight:1080\n1 16\nName:Other Wall\n");

   const auto pprojectBefore = d.global()->m_pproject.get();

   std::atomic < bool > bHeld{ false };

   std::atomic < bool > bOpening{ false };

   std::atomic < bool > bSame{ false };

   std::thread threadFrame([&]()
   {

      ::user::interaction_lock lockFrame(d.m_phost.get());

      bHeld = true;

      while (!bOpening)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

      // Far longer than the open takes when it does not wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));

      bSame = d.global()->m_pproject.get() == pprojectBefore;

   });

   while (!bHeld)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(1));

   }

   bOpening = true;

   const bool bOpened = d.global()->open_project_text(strText.c_str());

   threadFrame.join();

   ASSERT_TRUE(bOpened);

   EXPECT_TRUE(bSame) << "the project changed while the frame was being drawn";

   EXPECT_NE(d.global()->m_pproject.get(), pprojectBefore);

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_plabelStatus->m_strCaption, "Layers Added: 1, Presets Loaded: 9");

}


// Another project changes the canvas where the last design lay and where its own will lie,
// the top panel, the layer list and the tool windows; the preset list, the menu and the rest
// of the canvas stand as they are.
TEST(MainScreen, AnOpenedProjectAsksForTheViewsItChanges)
{

   placed_main_screen d;

   auto pimpact = d.m_pscreen->m_pmainimpact;

   pimpact->m_fZoom = 0.5f;

   pimpact->m_pointPan = { 300, 20 };

   // The last design, 600 x 400 at zoom 0.5, as the last frame drew it.
   pimpact->m_rectangleDesignDrawn = { 298, 18, 602, 222 };

   // A project as the program writes it, which opens without a message over the window.
   const auto strText = d.global()->m_pproject->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true);

   std::vector < ::rectangle_type < int > > rectangles;

   d.take_redraw(rectangles);

   pimpact->m_bNeedLayout = false;

   ASSERT_TRUE(d.global()->open_project_text(strText));

   EXPECT_TRUE(pimpact->m_bNeedLayout) << "the canvas lays out for the new design";

   ASSERT_FALSE(d.take_redraw(rectangles)) << "the whole window";

   // In the host's pixels: the canvas lies 70 below its top; 1920 x 1080 at zoom 0.5.
   EXPECT_TRUE(covered(rectangles, { 298, 88, 602, 292 })) << "the last design";

   EXPECT_TRUE(covered(rectangles, { 300, 90, 1260, 630 })) << "the new design";

   EXPECT_TRUE(covered(rectangles, placed_main_screen::host_rectangle(d.m_pscreen->m_ptoppanel.get())));

   EXPECT_TRUE(covered(rectangles, placed_main_screen::host_rectangle(d.m_pscreen->m_prightpanel->m_playerlist)));

   EXPECT_TRUE(covered(rectangles, placed_main_screen::host_rectangle(d.m_pscreen->m_psettingsboxes.get())));

   const ::rectangle_type < int > rectangleStanding[] =
   {
      placed_main_screen::host_rectangle(d.m_pscreen->m_prightpanel->m_ppresetlist),
      { 1300, 700, 1301, 701 },
   };

   for (const auto & rectangle : rectangleStanding)
   {

      EXPECT_FALSE(std::any_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_type < int > & r) { return intersect(r, rectangle); })) << rectangle.left << ", " << rectangle.top;

   }

}


// A layout gives a tool window another size inside a frame that paints only what it was
// asked for: the window asks for where it lay and where it lies.
TEST(MainScreen, AToolWindowLaidOutToAnotherSizeAsksWhereItLayAndLies)
{

   placed_main_screen d;

   auto pwindow = d.m_pscreen->m_psettingsboxes.get();

   pwindow->set_visible(true);

   std::vector < ::rectangle_type < int > > rectanglesBefore;

   for (auto p : d.m_pscreen->m_settingsbasewindowa)
   {

      rectanglesBefore.push_back(p->host_rectangle());

   }

   std::vector < ::rectangle_type < int > > rectangles;

   d.take_redraw(rectangles);

   d.m_pscreen->redraw_resized_tool_windows(rectanglesBefore);

   d.take_redraw(rectangles);

   EXPECT_TRUE(rectangles.empty()) << "nothing changed";

   pwindow->m_size = { 300, 400 };

   d.m_pscreen->redraw_resized_tool_windows(rectanglesBefore);

   ASSERT_FALSE(d.take_redraw(rectangles));

   EXPECT_TRUE(covered(rectangles, { 10, 70, 262, 537 }));

   EXPECT_TRUE(covered(rectangles, { 10, 70, 310, 470 }));

   // Moved back toward its own place as far as the canvas allows, it asks for where it lay
   // and where it lies.
   pwindow->m_pointOwn = { 1200, 100 };

   EXPECT_TRUE(d.m_pscreen->fit_tool_windows());

   ASSERT_FALSE(d.take_redraw(rectangles));

   EXPECT_EQ(pwindow->m_point, (::point_type < int >{ 1024, 100 }));

   EXPECT_TRUE(covered(rectangles, { 10, 70, 310, 470 }));

   EXPECT_TRUE(covered(rectangles, { 1024, 100, 1324, 500 }));

}


// Ctrl+Shift+4 to Ctrl+Shift+9 hide and show their tool windows: each chord asks for that
// window's rectangle (what lay under it is drawn there) and for the canvas's outline, which
// shows while Shift is held, and for nothing else: not the whole window, not the preset list,
// no other window's boxes; nothing is laid out or refreshed.
// The pointer leaving the window from over the canvas leaves the canvas too: what it draws
// under the mouse (the custom-path frame, the port marker) goes with it.
TEST(MainScreen, LeavingTheWindowOverTheCanvasTakesTheMouseOffIt)
{

   placed_main_screen d;

   auto pimpact = d.m_pscreen->m_pmainimpact;

   const ::point_type < int > point{ 700, 400 };

   d.m_pscreen->on_mouse_enter(point, 0);

   d.m_pscreen->on_mouse_move(point, false, 0);

   ASSERT_TRUE(pimpact->is_mouse_over());

   d.m_pscreen->on_mouse_leave();

   EXPECT_FALSE(pimpact->is_mouse_over());

}


TEST(MainScreen, AToolWindowsShortcutAsksForItsRectangleAndNotTheWholeWindow)
{

   placed_main_screen d;

   auto pscreen = d.m_pscreen;

   ::nanoui_test::recording_context context;

   pscreen->perform_layout(&context, true);

   pscreen->update_tool_windows();

   const auto rectanglePresets = d.host_rectangle(pscreen->m_prightpanel->m_ppresetlist);

   // The outline's strips in the host's pixels.
   std::vector < ::rectangle_type < int > > rectanglesOutline;

   const auto pointCanvas = pscreen->m_pmainimpact->absolute_position();

   for (const auto & rectangle : pscreen->m_pmainimpact->outline_rectangles())
   {

      rectanglesOutline.push_back({ rectangle.left + pointCanvas.x, rectangle.top + pointCanvas.y, rectangle.right + pointCanvas.x, rectangle.bottom + pointCanvas.y });

   }

   ASSERT_FALSE(rectanglesOutline.empty());

   std::vector < ::rectangle_type < int > > rectangles;

   d.take_redraw(rectangles);

   // Ctrl alone shows no outline over a screen layer: nothing changes.
   d.press_and_release(::user::e_key_left_control);

   EXPECT_FALSE(d.take_redraw(rectangles)) << "Ctrl: the whole window";

   EXPECT_TRUE(rectangles.empty()) << "Ctrl: " << rectangles.size() << " rectangles";

   struct row { long long m_iKey; ::SettingsBaseWindow * m_pwindow; };

   const row rowa[] =
   {
      { ::user::e_key_4, pscreen->m_psettingsboxes.get() },
      { ::user::e_key_5, pscreen->m_psettingslabels.get() },
      { ::user::e_key_6, pscreen->m_psettingsdatadiagram.get() },
      { ::user::e_key_7, pscreen->m_psettingspower.get() },
      { ::user::e_key_8, pscreen->m_psettingsboxescolors.get() },
      { ::user::e_key_9, pscreen->m_psettingsRasterLabel.get() },
   };

   for (const auto & r : rowa)
   {

      const auto rectangleWindow = d.host_rectangle(r.m_pwindow);

      ASSERT_GT(rectangleWindow.right - rectangleWindow.left, 0) << r.m_pwindow->m_strTitle.c_str();

      for (bool bShownAfter : { false, true })
      {

         d.take_redraw(rectangles);

         pscreen->m_bNeedLayout = false;

         pscreen->m_bRefreshRightPanel = false;

         pscreen->m_bRefreshLayerList = false;

         // The row the chord runs writes its id.
         testing::internal::CaptureStdout();

         for (auto iKey : { (long long) ::user::e_key_left_control, (long long) ::user::e_key_left_shift, r.m_iKey })
         {

            d.key(iKey, KEY_DOWN);

         }

         for (auto iKey : { r.m_iKey, (long long) ::user::e_key_left_shift, (long long) ::user::e_key_left_control })
         {

            d.key(iKey, KEY_UP);

         }

         testing::internal::GetCapturedStdout();

         const auto strWhat = std::string(r.m_pwindow->m_strTitle.c_str()) + (bShownAfter ? " shown" : " hidden");

         ASSERT_EQ(r.m_pwindow->visible(), bShownAfter) << strWhat;

         ASSERT_FALSE(d.take_redraw(rectangles)) << strWhat << ": the whole window";

         EXPECT_TRUE(covered(rectangles, rectangleWindow)) << strWhat;

         EXPECT_TRUE(covered(rectangles, rectanglesOutline.front())) << strWhat << ": the outline's top edge";

         for (const auto & rectangle : rectangles)
         {

            EXPECT_FALSE(intersect(rectangle, rectanglePresets)) << strWhat << ": " << rectangle.left << ", " << rectangle.top << ", " << rectangle.right << ", " << rectangle.bottom;

            auto rectanglesAllowed = rectanglesOutline;

            rectanglesAllowed.push_back(rectangleWindow);

            EXPECT_TRUE(covered(rectanglesAllowed, rectangle)) << strWhat << ": asked for more than the window and the outline";

         }

         EXPECT_FALSE(pscreen->m_bNeedLayout) << strWhat << ": laid out whole";

         EXPECT_FALSE(pscreen->m_bRefreshRightPanel.load()) << strWhat << ": the lists refreshed";

         EXPECT_FALSE(pscreen->m_bRefreshLayerList.load()) << strWhat << ": the layer list refreshed";

      }

   }

}


// A step of a Shift-drag on the canvas asks for the outline's edges, cut where the right panel
// lies over them.
TEST(MainScreen, AMoveStepAsksForTheOutlineBesideTheRightPanel)
{

   placed_main_screen d;

   auto pimpact = d.m_pscreen->m_pmainimpact;

   // 1024 by 640 at raster (100, 100), at zoom 1 and pan (500, 0): canvas (600, 100), its
   // right edge under the right panel.
   pimpact->m_fZoom = 1.0f;

   pimpact->m_fScale = 1.0f;

   pimpact->m_pointPan = { 500, 0 };

   d.m_pscreenlayer->m_iOffsetX = 100;

   d.m_pscreenlayer->m_iOffsetY = 100;

   std::vector < ::rectangle_type < int > > rectangles;

   d.global()->m_uKeysDown = e_key_word_shift;

   pimpact->on_mouse_button({ 700, 200 }, 1, true, 0, e_key_word_shift);

   d.take_redraw(rectangles);

   pimpact->on_mouse_motion({ 703, 200 }, { 3, 0 }, e_key_word_shift);

   ASSERT_FALSE(d.take_redraw(rectangles)) << "the whole window";

   // The left edges before and after, in the host's pixels (the canvas lies 70 below its top).
   EXPECT_TRUE(covered(rectangles, { 590, 160, 610, 820 })) << "the old left edge";

   EXPECT_TRUE(covered(rectangles, { 593, 160, 613, 820 })) << "the new left edge";

   const auto rectanglePanel = d.host_rectangle(d.m_pscreen->m_prightpanel.get());

   for (const auto & rectangle : rectangles)
   {

      EXPECT_FALSE(intersect(rectangle, rectanglePanel)) << rectangle.left << ", " << rectangle.top << ", " << rectangle.right << ", " << rectangle.bottom;

      EXPECT_TRUE(rectangle.right - rectangle.left <= 20 || rectangle.bottom - rectangle.top <= 20) << "a strip along an edge, not the outline's inside";

   }

   pimpact->on_mouse_button({ 703, 200 }, 1, false, 0, e_key_word_shift);

   EXPECT_EQ(d.m_pscreenlayer->m_iOffsetX, 103);

   EXPECT_EQ(d.m_pscreen->m_psettingsboxes->m_ptextboxOffsetX->m_strValue, "103") << "the geometry window shows where the drop left the layer";

   // Releasing Shift cancels the next move: the outline is drawn back where the layer lies.
   pimpact->on_mouse_button({ 703, 200 }, 1, true, 0, e_key_word_shift);

   pimpact->on_mouse_motion({ 706, 200 }, { 3, 0 }, e_key_word_shift);

   d.take_redraw(rectangles);

   d.key(::user::e_key_left_shift, KEY_UP);

   ASSERT_FALSE(d.take_redraw(rectangles));

   EXPECT_TRUE(covered(rectangles, { 596, 160, 616, 820 })) << "the outline's left edge where the move took it";

   EXPECT_TRUE(covered(rectangles, { 593, 160, 613, 820 })) << "and where the layer lies";

}


namespace
{


   // The screen layer's data-path marker at (10, 20, 60, 40) of the canvas, its editor opened
   // by a second click.
   ::pointer < ::connector > open_marker_editor(main_screen_design & d)
   {

      auto player = d.m_pscreenlayer;

      player->m_iOffsetX = 0;

      player->m_iOffsetY = 0;

      // The data path's markers are found where the path is drawn.
      player->m_bDrawSnake = 1;

      auto pconnector = player->get_connector(&player->m_snakeData, 3, true, false);

      pconnector->m_rectangle = { 10, 20, 60, 40 };

      d.click_canvas(30, 30);

      d.click_canvas(30, 30);

      return pconnector;

   }


} // namespace


TEST(MainScreen, ALayerCommandMarksTheScreenAndTheNextFrameBuildCommitsTheOpenEdit)
{

   main_screen_design d;

   auto pglobal = d.global();

   auto pconnector = open_marker_editor(d);

   ASSERT_TRUE(pconnector->m_ptextboxEditor) << "the marker's editor is open";

   pconnector->m_ptextboxEditor->m_strValue = "Main A";

   d.m_pscreen->m_bLayersChanged = false;

   // The copy goes after the screen layer and is selected.
   ASSERT_TRUE(pglobal->clone_current_layer());

   EXPECT_TRUE(d.m_pscreen->m_bLayersChanged.load());

   pglobal->m_bProjectChanged = false;

   // The build stops at the mark: it commits the edit and asks for the next frame.
   EXPECT_FALSE(pglobal->defer_build_frame(nullptr));

   EXPECT_FALSE(d.m_pscreen->m_bLayersChanged.load());

   EXPECT_FALSE(pconnector->m_ptextboxEditor);

   EXPECT_STREQ(pconnector->get_text().c_str(), "Main A");

   EXPECT_TRUE(pglobal->m_bProjectChanged.load());

   // Deleting marks it again; the status shows the counts.
   pglobal->delete_current_layer();

   EXPECT_TRUE(d.m_pscreen->m_bLayersChanged.load());

   EXPECT_EQ(d.m_pscreen->m_ptoppanel->m_plabelStatus->m_strCaption, "Layers Added: 2, Presets Loaded: 9");

}


// The marker editor open belongs to the layer left: a change of current layer commits it,
// though the design stands and no frame build takes the layer list's mark.
TEST(MainScreen, AChangeOfCurrentLayerCommitsTheOpenMarkerEdit)
{

   main_screen_design d;

   auto pconnector = open_marker_editor(d);

   ASSERT_TRUE(pconnector->m_ptextboxEditor) << "the marker's editor is open";

   pconnector->m_ptextboxEditor->m_strValue = "Main B";

   d.m_pscreen->set_current_layer(1);

   EXPECT_FALSE(pconnector->m_ptextboxEditor);

   EXPECT_STREQ(pconnector->get_text().c_str(), "Main B");

}


// Deleting the layer whose marker is being edited, or opening another project, ends the edit:
// the editor closes and the canvas keeps no current marker, whether a frame build comes
// between or not.
TEST(MainScreen, DeletingTheLayerOfAnOpenMarkerEditEndsTheEdit)
{

   for (bool bOpen : { false, true })
   for (bool bBuild : { false, true })
   {

      main_screen_design d;

      auto pglobal = d.global();

      auto pconnector = open_marker_editor(d);

      ASSERT_TRUE(pconnector->m_ptextboxEditor) << "the marker's editor is open";

      auto ptextboxEditor = pconnector->m_ptextboxEditor;

      ptextboxEditor->m_strValue = "Gone";

      ASSERT_TRUE(::led_design_test::select_layer(*pglobal->m_pproject, d.m_pscreenlayer));

      if (bOpen)
      {

         auto pprojectOther = ::pointer < ::project >::adopt(new ::project(pglobal));

         ASSERT_TRUE(pglobal->open_project_text(pprojectOther->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true)));

      }
      else
      {

         pglobal->delete_current_layer();

      }

      if (bBuild)
      {

         pglobal->defer_build_frame(nullptr);

      }

      EXPECT_FALSE(pconnector->m_ptextboxEditor) << bOpen << bBuild;

      EXPECT_FALSE(pconnector->is_edit_active()) << bOpen << bBuild;

      EXPECT_FALSE(d.m_pscreen->m_pmainimpact->m_pinplaceeditCurrent) << bOpen << bBuild;

      EXPECT_FALSE(ptextboxEditor->m_pwidgetParent) << bOpen << bBuild;

   }

}


TEST(MainScreen, TheErrorBoxIsAMessageDialogOnTheMainScreen)
{

   main_screen_design d;

   d.global()->show_error("Error loading image.");

   ::nanoui::MessageDialog * pdialog = nullptr;

   for (auto & pwidget : d.m_pscreen->m_children)
   {

      if (auto p = dynamic_cast < ::nanoui::MessageDialog * >(pwidget.get()))
      {

         pdialog = p;

      }

   }

   ASSERT_TRUE(pdialog);

   EXPECT_EQ(pdialog->title(), "Error");

   EXPECT_EQ(pdialog->m_plabelMessage->m_strCaption, "Error loading image.");

   // The main screen's theme gives its buttons, this dialog's among them, square corners and
   // 14-pixel captions.
   EXPECT_EQ(pdialog->m_ptheme.get(), d.m_pscreen->m_ptheme.get());

   EXPECT_EQ(d.m_pscreen->m_ptheme->m_iButtonFontSize, 14);

   std::function < ::nanoui::Button * (::nanoui::Widget *) > first_button = [&](::nanoui::Widget * pwidget) -> ::nanoui::Button *
   {
      if (auto pbutton = dynamic_cast < ::nanoui::Button * >(pwidget))
      {
         return pbutton;
      }
      for (auto & pchild : pwidget->m_children)
      {
         if (auto pbutton = first_button(pchild.get()))
         {
            return pbutton;
         }
      }
      return nullptr;
   };

   auto pbutton = first_button(pdialog);

   ASSERT_TRUE(pbutton);

   ::nanoui_test::recording_context context;

   pbutton->draw(&context);

   auto straCorner = context.calls("rounded_rect");

   ASSERT_FALSE(straCorner.empty());

   for (auto & str : straCorner)
   {

      auto strRadius = str.substr(str.rfind(' ') + 1);

      EXPECT_TRUE(strRadius == "0" || strRadius == "-1") << str;

   }

}


// While a modal dialog shows, the main screen takes no key for itself: a shortcut, the Tab walk
// and the port key wait for the dialog; held modifiers are still followed.
TEST(MainScreen, AModalDialogHoldsTheKeysTheMainScreenWouldTakeItself)
{

   main_screen_design d;

   auto layer_count = [&]() { return d.global()->m_pproject->m_layera.get_count(); };

   auto clone_by_shortcut = [&]()
   {
      d.key(::user::e_key_left_control, 256);
      d.press_and_release(::user::e_key_d);
      d.key(::user::e_key_left_control, 257);
   };

   const auto iLayers = layer_count();

   ASSERT_GT(iLayers, 0);

   d.global()->show_error("Error loading image.");

   clone_by_shortcut();

   EXPECT_EQ(layer_count(), iLayers) << "Ctrl+D behind the dialog";

   d.press_and_release(::user::e_key_tab);

   EXPECT_EQ(d.focused_entry(), -1) << "Tab stays in the dialog";

   EXPECT_EQ(d.global()->m_uKeysDown, 0u) << "Ctrl was followed down and up";

   // Return closes the dialog; the shortcut acts again.
   d.press_and_release(::user::e_key_return);

   clone_by_shortcut();

   EXPECT_EQ(layer_count(), iLayers + 1);

}


TEST(MainScreen, TheBoxesOfOneFileAreShownOneAfterTheOtherEachReadable)
{

   // Reports a drawing error, as a screen whose path cannot be laid does.
   class failing_layer :
      public ::image_layer
   {
   public:

      void draw(::nano2d::context *, const ::layer_error_callback & callbackError) override { callbackError("The data path cannot be laid."); }

   };

   main_screen_design d;

   auto dialogs = [&d]()
   {
      std::vector < ::nanoui::MessageDialog * > dialoga;
      for (auto & pwidget : d.m_pscreen->m_children)
      {
         if (auto p = dynamic_cast < ::nanoui::MessageDialog * >(pwidget.get()))
         {
            dialoga.push_back(p);
         }
      }
      return dialoga;
   };

   // A file with a key no reader knows: a read finding; then its frame's drawing error.
   std::string strBlock = "Name:Wall\nDrauScreenSize:1\n";

   std::string strLabels = "Raster Label:0\nX:1920\nY:1080\nFontSize:20\n";

   auto strText = "VESTREL_LED_PROJECT v2 1 22\nWidth:1920\nHeight:1080\n1 " + std::to_string(strBlock.size()) + "\n" + strBlock
      + "100 " + std::to_string(strLabels.size()) + "\n" + strLabels;

   ASSERT_TRUE(d.global()->open_project_text(strText.c_str()));

   d.global()->m_pproject->m_layera[0]->m_bHidden = true;

   auto pfailing = ::pointer < failing_layer >::initialize_new(d.global()->m_pproject, new failing_layer());

   d.global()->m_pproject->m_layera.add(pfailing.m_p);

   d.global()->take_project_changed();

   pfailing->m_bChanged = true;

   d.global()->defer_build_frame(nullptr);

   auto dialoga = dialogs();

   ASSERT_EQ(dialoga.size(), 1u) << "the second box waits: two at one place read as a mix of both";

   EXPECT_EQ(dialoga[0]->title(), "Notice");

   EXPECT_STREQ(dialoga[0]->m_plabelMessage->m_strCaption.c_str(), "Layer 1 \"Wall\": keys it does not know were not read: DrauScreenSize.");

   dialoga[0]->close_with(0);

   dialoga = dialogs();

   ASSERT_EQ(dialoga.size(), 1u) << "shown when the first is closed";

   EXPECT_EQ(dialoga[0]->title(), "Error");

   EXPECT_STREQ(dialoga[0]->m_plabelMessage->m_strCaption.c_str(), "The data path cannot be laid.");

   dialoga[0]->close_with(0);

   EXPECT_TRUE(dialogs().empty());

}


TEST(MainScreen, TheAboutWindowIsMadeHiddenWithTheLogoAndSixWhiteLines)
{

   main_screen_design d;

   auto pabout = d.m_pscreen->m_pabout;

   ASSERT_TRUE(pabout);

   EXPECT_FALSE(pabout->visible());

   EXPECT_EQ(pabout->m_point.x, 300);

   EXPECT_EQ(pabout->m_point.y, 300);

   EXPECT_EQ(std::count(d.m_pscreen->m_settingsbasewindowa.begin(), d.m_pscreen->m_settingsbasewindowa.end(), pabout.get()), 0) << "not a tool window: no layout keys";

   EXPECT_EQ(pabout->title(), "About");

   ASSERT_EQ(pabout->m_children.get_count(), 8) << "the title bar's close button panel and seven";

   // A column filled across, five pixels between the rows, no margin.
   auto playout = dynamic_cast < ::nanoui::BoxLayout * >(pabout->m_playout.get());

   ASSERT_TRUE(playout);

   EXPECT_EQ(playout->m_iOrientation, 1);

   EXPECT_EQ(playout->m_ealignment, ::nanoui::e_alignment_fill);

   EXPECT_EQ(playout->m_iSpacing, 5);

   EXPECT_EQ(playout->m_rectangleMargin.left, 0);

   EXPECT_EQ(playout->m_rectangleMargin.bottom, 0);

   EXPECT_EQ(pabout->m_children[0].get(), pabout->button_panel());

   auto plogo = dynamic_cast < ::Halvern_VestrelPro::W_Image < 456, 256 > * >(pabout->m_children[1].get());

   ASSERT_TRUE(plogo) << "the logo first";

   EXPECT_EQ(plogo->m_image.m_strPath, "matter://res/logo.png");

   EXPECT_EQ(plogo->m_sizeFixed.cx, 456);

   EXPECT_EQ(plogo->m_sizeFixed.cy, 256);

   const char * pszProfile = std::getenv("USERPROFILE");

   const ::string straExpected[] =
   {
      "",
      ::Halvern_VestrelPro::MAKER_WEB_ADDRESS,
      "",
      ::string("User Dir: ") + (pszProfile ? pszProfile : ""),
      "Data Dir: " + ::string(d.global()->get_data_folder().c_str()),
      "",
   };

   for (int i = 0; i < 6; i++)
   {

      auto plabel = dynamic_cast < ::nanoui::Label * >(pabout->m_children[i + 2].get());

      ASSERT_TRUE(plabel) << i;

      if (i == 0)
      {

         EXPECT_EQ(std::string(plabel->m_strCaption.c_str()).rfind("Version ", 0), 0u) << plabel->m_strCaption.c_str();

      }
      else
      {

         EXPECT_EQ(plabel->m_strCaption, straExpected[i]) << i;

      }

      EXPECT_EQ(plabel->m_strFont, "sans");

      EXPECT_EQ(plabel->m_iFontSize, 14);

      EXPECT_EQ(::nano2d::argb_of(plabel->m_color), 0xFFFFFFFFu) << i;

   }

   EXPECT_EQ(std::string(::Halvern_VestrelPro::MAKER_WEB_ADDRESS).rfind("https://", 0), 0u) << "a fixed secure address";

}
