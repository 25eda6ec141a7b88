#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/W_Image.h"
#include "led_design/settings/WiringLayoutSelector.h"
#include "led_design/settings/tool_controls.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"
#include "veru/nanoui/popup_button.h"
#include "veru/property/property_set.h"
#include "veru/user/input/enum_key.h"

#include "../shell/main_screen_design.h"

#include "../../veru/nanoui/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>


namespace
{


   // The main screen with all its tool windows over a selected screen layer (index 0) and a
   // picture (index 1).
   class tool_windows : public ::led_design_test::main_screen_design
   {
   public:


      ::boxes_layer * layer() { return m_pscreenlayer; }
      ::Halvern_VestrelPro::MainScreen * screen() { return m_pscreen; }
      ::SettingsPower * power() { return m_pscreen->m_psettingspower; }
      ::SettingsPower::MainParameters * power_parameters() { return power()->m_pparameters; }
      ::SettingsDataDiagram::MainParameters * data_parameters() { return m_pscreen->m_psettingsdatadiagram->m_pparameters; }
      ::SettingsLabels * labels() { return m_pscreen->m_psettingslabels; }
      ::SettingsBoxesColors * colors() { return m_pscreen->m_psettingsboxescolors; }


      void select_picture() { global()->m_pproject->set_selected(1); }
      void select_screen() { global()->m_pproject->set_selected(0); }


      // The layer unmarked and no redraw pending, to see what one action does.
      void settle()
      {

         m_pscreenlayer->m_bChanged = false;

         global()->m_bProjectChanged = false;

      }


      bool changed_and_redrawn() { return m_pscreenlayer->m_bChanged && global()->m_bProjectChanged.load(); }
      bool untouched() { return !m_pscreenlayer->m_bChanged && !global()->m_bProjectChanged.load(); }


      // 10 x 5 cabinets of 200 W on one phase of 208 V, none excluded: 48.08 A.
      static void power_screen(::boxes_layer * player, int iSkipBlank)
      {

         player->m_iColumns = 10;

         player->m_iRows = 5;

         player->m_iPowerWatts = 200;

         player->m_iPowerVolts = 208;

         player->m_iPowerPhases = 1;

         player->m_bSkipBlankBoxes = iSkipBlank;

         player->m_setExcludeBoxes.clear();

      }


      // What a click does to a check box: the inverse state with its callback.
      static void click(::CheckboxWithFocus * pcheckbox) { pcheckbox->set_checked(!pcheckbox->m_bChecked, user_action()); }
      // What choosing a list entry does: the entry selected, then the list's callback.
      static void choose(::nanoui::ComboBox * pcombo, long long iIndex)
      {

         pcombo->set_selected_index(iIndex, silent_action());

         pcombo->m_callback(iIndex);

      }


      // A pick in the picker's pop-up: the wheel reports it, then the picker takes it.
      static void pick(::nanoui::ColorPicker * ppicker, const ::color::color & color)
      {

         auto hls = hls_from_color(color);

         ppicker->update_color(hls, true, true, true);

         ppicker->set_color(hls);

      }


      static bool commit(::nanoui::TextBox * ptextbox, const char * psz) { return ptextbox->m_callbackCommit(psz); }


   };


   ::std::string caption(::nanoui::Label * plabel) { return plabel->m_strCaption.c_str(); }


   // A colour as a picker holds it: through hue, lightness and saturation.
   ::color::color shown_color_for_test(const ::color::color & color)
   {

      auto colorShown = opaque_color_from_hls(hls_from_color(color));

      colorShown.m_uchAlpha = color.m_uchAlpha;

      return colorShown;

   }


   std::string tool_rgba(const ::color::color & color)
   {

      return std::to_string(color.m_uchRed) + "," + std::to_string(color.m_uchGreen) + "," + std::to_string(color.m_uchBlue) + "," + std::to_string(color.m_uchAlpha);

   }


   std::string tool_rgba(int r, int g, int b, int a) { return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a); }


   // "box <orientation> <alignment> <margins> <spacing>" or "grid <columns> <alignment> <margin> <spacings>".
   std::string layout_text(::nanoui::Layout * playout)
   {

      if (auto pbox = dynamic_cast < ::nanoui::BoxLayout * >(playout))
      {

         const auto & r = pbox->m_rectangleMargin;

         return "box " + std::to_string(pbox->m_iOrientation) + " " + std::to_string((int) pbox->m_ealignment) + " " + std::to_string(r.left) + "," + std::to_string(r.top) + ","
            + std::to_string(r.right) + "," + std::to_string(r.bottom) + " " + std::to_string(pbox->m_iSpacing);

      }

      if (auto pgrid = dynamic_cast < ::nanoui::GridLayout * >(playout))
      {

         return "grid " + std::to_string(pgrid->m_iResolution) + " " + std::to_string((int) pgrid->m_ealignmentDefault[0]) + "," + std::to_string((int) pgrid->m_ealignmentDefault[1]) + " "
            + std::to_string(pgrid->m_iMargin) + " " + std::to_string(pgrid->m_iaSpacing[0]) + "," + std::to_string(pgrid->m_iaSpacing[1]);

      }

      return "none";

   }


} // namespace


TEST(CheckboxWithFocus, SpaceKeyDownTogglesAsAUserActionAndOtherKeysPassOn)
{

   tool_windows w;

   int iCalls = 0;

   auto pcheckbox = ::pointer < ::CheckboxWithFocus >::adopt(new ::CheckboxWithFocus(w.labels(), "", ::function_of < void(bool) >([&](bool) { iCalls++; })));

   EXPECT_EQ(pcheckbox->m_iFontSize, 14);

   struct case_t { long long key; int action; bool handled; bool checked; int calls; };

   const case_t cases[] =
   {
      { ::user::e_key_space, 256, true, true, 1 },
      { ::user::e_key_space, 257, false, true, 1 },
      // An auto-repeated key down toggles again.
      { ::user::e_key_space, 256, true, false, 2 },
      { ::user::e_key_tab, 256, false, false, 2 },
      { ::user::e_key_return, 256, false, false, 2 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pcheckbox->keyboard_event(c.key, 0, c.action, 0, {}), c.handled) << "key " << c.key << " action " << c.action;

      EXPECT_EQ(pcheckbox->m_bChecked, c.checked) << "key " << c.key << " action " << c.action;

      EXPECT_EQ(iCalls, c.calls) << "key " << c.key << " action " << c.action;

   }

}


namespace
{


   // Counts the frames it asks for, its own or those of widgets inside it, and those it posts.
   class redraw_counting_checkbox :
      public ::CheckboxWithFocus
   {
   public:


      int m_iRedrawsAsked = 0;
      int m_iRedrawsPosted = 0;


      using ::CheckboxWithFocus::CheckboxWithFocus;


      void on_redraw_asked() override { m_iRedrawsAsked++; }
      void post_redraw() override { m_iRedrawsPosted++; ::CheckboxWithFocus::post_redraw(); }


   };


} // namespace


TEST(CheckboxWithFocus, TheRedFocusSquareStandsOneInsideTheBoxOnlyWhileFocused)
{

   tool_windows w;

   auto pcheckbox = ::pointer < redraw_counting_checkbox >::adopt(new redraw_counting_checkbox(w.labels(), "", ::function_of < void(bool) >([](bool) {})));

   pcheckbox->m_point = { 10, 20 };

   pcheckbox->m_size = { 100, 16 };

   // The square's line is one pixel wide.
   class width_recording_context :
      public ::nanoui_test::recording_context
   {
   public:
      void stroke_width(float fWidth) override { m_calla.push_back("stroke_width " + std::to_string(fWidth)); }
   };

   auto drawn_square = [&]()
   {
      width_recording_context context;
      pcheckbox->draw(&context);
      // A path of its own: the box's own paths are not stroked red with it.
      auto it = std::find(context.m_calla.begin(), context.m_calla.end(), "stroke_color ffff0000");
      // Over the plain box, drawn first.
      auto itBox = std::find(context.m_calla.begin(), context.m_calla.end(), "rounded_rect 11 21 14 14 3");
      return itBox < it && it != context.m_calla.end() && *(it - 1) == "begin_path" && it + 1 != context.m_calla.end() && *(it + 1) == "stroke_width 1.000000"
         && std::find(it, context.m_calla.end(), "rect 11 21 14 14") != context.m_calla.end();
   };

   EXPECT_FALSE(drawn_square()) << "not focused";

   // The square shows and goes with the focus: each change asks for the box's frame.
   for (bool bFocused : { true, false })
   {

      pcheckbox->m_iRedrawsAsked = 0;

      pcheckbox->m_iRedrawsPosted = 0;

      if (bFocused)
      {

         pcheckbox->request_focus();

      }
      else
      {

         w.screen()->update_focus(w.labels());

      }

      ASSERT_EQ(pcheckbox->focused(), bFocused);

      EXPECT_EQ(drawn_square(), bFocused);

      EXPECT_GT(pcheckbox->m_iRedrawsAsked, 0) << bFocused;

      EXPECT_GT(pcheckbox->m_iRedrawsPosted, 0) << "and posts it: " << bFocused;

   }

}


TEST(SettingsBaseWindow, AWindowMissingFromAnOlderLayoutFileTakesItsDefaultPlaceShown)
{

   tool_windows w;

   ::led_design_test::temporary_folder folder{ "vestrel_tool_window_old_layout" };

   w.global()->set_data_folder(::file::path(folder.path_text("").c_str()));

   // The defaults, as a reset gives them.
   w.screen()->reset_tool_layout();

   std::vector < ::point_type < int > > pointaDefault;

   for (auto pwindow : w.screen()->m_settingsbasewindowa)
   {

      pointaDefault.push_back(pwindow->m_point);

      pwindow->m_point = { 1, 2 };

      pwindow->m_bShown = false;

   }

   // A file from before the four newer windows: rows for the cabinet and label windows only.
   ::property_set set;

   set.set_property("boxes_x", 33);

   set.set_property("boxes_y", 44);

   set.set_property("boxes_visible", false);

   set.set_property("labels_x", 55);

   set.set_property("labels_y", 66);

   set.set_property("labels_visible", true);

   auto path = w.screen()->tool_layout_path();

   w.m_design.m_papplication->get_file_context()->put_text(path, set.to_text());

   ASSERT_TRUE(w.screen()->read_tool_layout(path));

   EXPECT_EQ(w.screen()->m_psettingsboxes->m_point, (::point_type < int > { 33, 44 }));

   EXPECT_FALSE(w.screen()->m_psettingsboxes->m_bShown);

   EXPECT_EQ(w.labels()->m_point, (::point_type < int > { 55, 66 }));

   EXPECT_TRUE(w.labels()->m_bShown);

   auto & windowa = w.screen()->m_settingsbasewindowa;

   for (size_t i = 0; i < windowa.size(); i++)
   {

      auto pwindow = windowa[i];

      if (pwindow == w.screen()->m_psettingsboxes.get() || pwindow == w.labels())
      {

         continue;

      }

      EXPECT_EQ(pwindow->m_point, pointaDefault[i]) << pwindow->title().c_str();

      EXPECT_TRUE(pwindow->m_bShown) << pwindow->title().c_str();

   }

}


TEST(SettingsBaseWindow, ToggleShownSavesTheLayoutAndShowsOrHidesUnderTheMainScreenOnly)
{

   tool_windows w;

   auto plabels = w.labels();

   ASSERT_TRUE(plabels->m_bShown);

   ASSERT_TRUE(plabels->m_bVisible);

   plabels->toggle_shown();

   EXPECT_FALSE(plabels->m_bShown);

   EXPECT_FALSE(plabels->m_bVisible) << "applied at once";

   ::led_design_test::temporary_folder folder{ "vestrel_tool_window_toggle" };

   w.global()->set_data_folder(::file::path(folder.path_text("").c_str()));

   plabels->toggle_shown();

   plabels->toggle_shown();

   auto path = w.screen()->tool_layout_path();

   ASSERT_FALSE(path.is_empty());

   auto strLayout = w.m_design.file_text(path);

   EXPECT_NE(strLayout.find("labels_visible"), std::string::npos) << strLayout;

   ASSERT_TRUE(w.screen()->read_tool_layout(path));

   EXPECT_FALSE(plabels->m_bShown) << "the saved shown setting";

   EXPECT_TRUE(w.power()->m_bShown);

   // The close button is the same toggle.
   auto pbuttonClose = dynamic_cast < ::nanoui::Button * >(plabels->button_panel()->m_children.first().get());

   ASSERT_NE(pbuttonClose, nullptr);

   EXPECT_EQ(pbuttonClose->m_strCaption, "x");

   pbuttonClose->m_callback();

   EXPECT_TRUE(plabels->m_bShown);

   EXPECT_TRUE(plabels->m_bVisible);

   // A picture hides every tool window whatever it is set to; a screen layer brings back those shown.
   w.power()->toggle_shown();

   w.screen()->set_current_layer(1);

   for (auto pwindow : w.screen()->m_settingsbasewindowa)
   {

      EXPECT_FALSE(pwindow->m_bVisible) << pwindow->title().c_str();

   }

   w.screen()->set_current_layer(0);

   for (auto pwindow : w.screen()->m_settingsbasewindowa)
   {

      EXPECT_EQ(pwindow->m_bVisible, pwindow->m_bShown) << pwindow->title().c_str();

   }

   EXPECT_FALSE(w.power()->m_bVisible);

   // Outside a screen only the setting flips.
   auto pwindowAlone = ::pointer < ::SettingsLabels >::adopt(new ::SettingsLabels(nullptr, w.global()));

   pwindowAlone->toggle_shown();

   EXPECT_TRUE(pwindowAlone->m_bShown);

   EXPECT_TRUE(pwindowAlone->m_bVisible) << "nothing applied it";

   pwindowAlone->dispose();

}


TEST(SettingsBaseWindow, FixedSizeTextBoxesAreOnlyTheDirectChildren)
{

   tool_windows w;

   auto ppower = w.power();

   auto ptextboxDirect = new_child < ::nanoui::TextBox >(ppower, "");

   const auto sizeSelector = ppower->m_pwiringselector->m_sizeFixed;

   ppower->set_text_boxes_fixed_size(11, 12);

   EXPECT_EQ(ptextboxDirect->m_sizeFixed, (::size_type < int >{ 11, 12 }));

   EXPECT_EQ(ppower->m_pwiringselector->m_sizeFixed, sizeSelector) << "a direct child that is no text box keeps its size";

   EXPECT_EQ(w.power_parameters()->m_pintboxWatts->m_sizeFixed, (::size_type < int >{ 70, 22 })) << "a grandchild keeps its size";

   EXPECT_EQ(w.power_parameters()->m_pintboxLineWidth->m_sizeFixed, (::size_type < int >{ 0, 0 }));

}


TEST(WiringLayoutSelector, IdsChoicesAndReloadsOfTheDataAndPowerSelectors)
{

   tool_windows w;

   auto pselectorData = w.screen()->m_psettingsdatadiagram->m_pwiringselector;

   auto pselectorPower = w.power()->m_pwiringselector;

   ASSERT_EQ(pselectorData->m_checkboxa.size(), 8u);

   ASSERT_EQ(pselectorPower->m_checkboxa.size(), 4u);

   // The data patterns stand in one row of 8, the power ones in a row of 4.
   for (auto pselector : { pselectorData, pselectorPower })
   {

      auto playout = dynamic_cast < ::nanoui::GridLayout * >(pselector->m_playout.get());

      ASSERT_TRUE(playout);

      EXPECT_EQ((size_t) playout->m_iResolution, pselector->m_checkboxa.size());

   }

   for (size_t i = 0; i < 8; i++)
   {

      EXPECT_EQ(std::string(pselectorData->m_checkboxa[i]->m_strId.c_str()), "SnakeCheckbox" + std::to_string(i));

      if (i < 4)
      {

         EXPECT_EQ(std::string(pselectorPower->m_checkboxa[i]->m_strId.c_str()), "SnakeCheckbox" + std::to_string(i));

      }

   }

   struct choice_t { bool power; int box; int stored; };

   const choice_t choices[] = { { true, 0, 0 }, { true, 1, 1 }, { true, 2, 4 }, { true, 3, 6 }, { false, 4, 4 }, { false, 7, 7 }, { false, 0, 0 } };

   for (const auto & c : choices)
   {

      auto pselector = c.power ? pselectorPower : pselectorData;

      w.settle();

      w.click(pselector->m_checkboxa[c.box]);

      EXPECT_EQ(c.power ? w.layer()->m_descriptionPower.m_iMode : w.layer()->m_descriptionData.m_iMode, c.stored) << "box " << c.box;

      EXPECT_TRUE(w.changed_and_redrawn()) << "box " << c.box;

      for (size_t i = 0; i < pselector->m_checkboxa.size(); i++)
      {

         EXPECT_EQ(pselector->m_checkboxa[i]->m_bChecked, (int) i == c.box) << "box " << c.box << " shows " << i;

      }

   }

   // The checked box clicked again stays checked and stores its pattern again.
   w.settle();

   w.click(pselectorData->m_checkboxa[0]);

   EXPECT_TRUE(pselectorData->m_checkboxa[0]->m_bChecked);

   EXPECT_TRUE(w.changed_and_redrawn());

   struct reload_t { bool power; int mode; int checked; };

   const reload_t reloads[] = { { true, 2, 0 }, { true, 4, 2 }, { true, 6, 3 }, { true, 1, 1 }, { false, 9, -1 }, { false, 5, 5 }, { false, -1, -1 } };

   for (const auto & c : reloads)
   {

      auto pselector = c.power ? pselectorPower : pselectorData;

      (c.power ? w.layer()->m_descriptionPower : w.layer()->m_descriptionData).m_iMode = c.mode;

      w.settle();

      // Reloaded by its window, as a change of current layer reloads it.
      if (c.power)
      {

         w.power()->update_from_layer(w.layer());

      }
      else
      {

         w.screen()->m_psettingsdatadiagram->update_from_layer(w.layer());

      }

      EXPECT_TRUE(w.untouched()) << "mode " << c.mode;

      for (size_t i = 0; i < pselector->m_checkboxa.size(); i++)
      {

         EXPECT_EQ(pselector->m_checkboxa[i]->m_bChecked, (int) i == c.checked) << "mode " << c.mode << " box " << i;

      }

   }

   // Without a screen layer only the clicked box changes.
   w.select_picture();

   w.layer()->m_descriptionData.m_iMode = 5;

   pselectorData->update_from_layer(w.layer());

   w.settle();

   w.click(pselectorData->m_checkboxa[2]);

   EXPECT_TRUE(pselectorData->m_checkboxa[2]->m_bChecked);

   EXPECT_TRUE(pselectorData->m_checkboxa[5]->m_bChecked);

   EXPECT_EQ(w.layer()->m_descriptionData.m_iMode, 5);

   EXPECT_TRUE(w.untouched());

}


TEST(SettingsDataDiagram, TheStylePairKeepsOneCheckedAndWritesTheType)
{

   tool_windows w;

   auto pparameters = w.data_parameters();

   auto pnovastar = pparameters->m_pcheckboxNovastar;

   auto pother = pparameters->m_pcheckboxOtherType;

   struct case_t { ::CheckboxWithFocus * clicked; bool before; int type; bool novastar; };

   const case_t cases[] = { { pnovastar, false, 0, true }, { pnovastar, true, 1, false }, { pother, false, 1, false }, { pother, true, 0, true } };

   for (const auto & c : cases)
   {

      c.clicked->set_checked(c.before, silent_action());

      w.settle();

      w.click(c.clicked);

      EXPECT_EQ(w.layer()->m_iDataDiagramType, c.type) << (c.clicked == pnovastar ? "Novastar" : "Other Type") << " from " << c.before;

      EXPECT_EQ(pnovastar->m_bChecked, c.novastar);

      EXPECT_EQ(pother->m_bChecked, !c.novastar);

      EXPECT_TRUE(w.changed_and_redrawn());

   }

   for (int iType : { 0, 1, 7 })
   {

      w.layer()->m_iDataDiagramType = iType;

      w.settle();

      pparameters->update_from_layer(w.layer());

      EXPECT_EQ(pnovastar->m_bChecked, iType == 0) << iType;

      EXPECT_EQ(pother->m_bChecked, iType != 0) << iType;

      EXPECT_TRUE(w.untouched());

   }

   // The partner flips also without a layer; nothing is written.
   w.select_picture();

   w.layer()->m_iDataDiagramType = 7;

   w.settle();

   w.click(pnovastar);

   EXPECT_TRUE(pnovastar->m_bChecked);

   EXPECT_FALSE(pother->m_bChecked);

   EXPECT_EQ(w.layer()->m_iDataDiagramType, 7);

   EXPECT_TRUE(w.untouched());

}


TEST(SettingsDataDiagram, TheCustomPathButtonAndBoxSwitchTheCanvasToTheDataPath)
{

   tool_windows w;

   auto pparameters = w.data_parameters();

   auto player = w.layer();

   player->m_descriptionData.m_bCustomPath = 0;

   player->m_bDrawSnake = 0;

   player->m_bEditDataPath = false;

   pparameters->update_from_layer(player);

   w.settle();

   pparameters->m_pbuttonCustomPath->m_callback();

   EXPECT_TRUE(pparameters->m_pcheckboxCustomPath->m_bChecked);

   EXPECT_EQ(player->m_descriptionData.m_bCustomPath, 1);

   EXPECT_TRUE(player->m_bEditDataPath);

   EXPECT_EQ(player->m_bDrawSnake, 1);

   EXPECT_TRUE(pparameters->m_pcheckboxVisible->m_bChecked);

   // Again: only the canvas target, no change mark and no redraw.
   player->m_bEditDataPath = false;

   w.settle();

   pparameters->m_pbuttonCustomPath->m_callback();

   EXPECT_TRUE(player->m_bEditDataPath);

   EXPECT_TRUE(w.untouched());

   // Unchecking keeps the path visible and the target where it is.
   player->m_bEditDataPath = false;

   w.click(pparameters->m_pcheckboxCustomPath);

   EXPECT_EQ(player->m_descriptionData.m_bCustomPath, 0);

   EXPECT_EQ(player->m_bDrawSnake, 1);

   EXPECT_FALSE(player->m_bEditDataPath);

   // The power window's button sends canvas clicks to the power path; this one brings them back.
   w.power_parameters()->m_pbuttonCustomPath->m_callback();

   EXPECT_FALSE(player->m_bEditDataPath);

   EXPECT_EQ(player->m_descriptionPower.m_bCustomPath, 1);

   pparameters->m_pbuttonCustomPath->m_callback();

   EXPECT_TRUE(player->m_bEditDataPath);

   EXPECT_EQ(player->m_descriptionPower.m_bCustomPath, 1);

}


TEST(SettingsDataDiagram, SkipBlankRefreshesThePowerTotalAndAnyPixelLimitIsWritten)
{

   tool_windows w;

   auto player = w.layer();

   w.power_screen(player, 0);

   for (unsigned int u : { 0u, 1u, 2u, 3u })
   {

      player->m_setExcludeBoxes.add(u);

   }

   auto plabelTotal = w.power_parameters()->m_plabelTotal;

   w.data_parameters()->update_from_layer(player);

   w.power()->update_amperes();

   EXPECT_EQ(caption(plabelTotal), "Total Power 48.08 A");

   w.click(w.data_parameters()->m_pcheckboxSkipBlank);

   EXPECT_EQ(player->m_bSkipBlankBoxes, 1);

   EXPECT_EQ(caption(plabelTotal), "Total Power 44.23 A");

   // Without a layer nothing happens, the total included.
   w.select_picture();

   plabelTotal->m_strCaption = "unchanged";

   w.settle();

   w.click(w.data_parameters()->m_pcheckboxSkipBlank);

   EXPECT_EQ(player->m_bSkipBlankBoxes, 1);

   EXPECT_EQ(caption(plabelTotal), "unchanged");

   EXPECT_TRUE(w.untouched());

   w.select_screen();

   for (auto c : { std::pair{ "-5", -5 }, std::pair{ "0", 0 }, std::pair{ "2147483647", INT_MAX } })
   {

      w.settle();

      EXPECT_TRUE(w.commit(w.data_parameters()->m_pintboxPixelLimit, c.first)) << c.first;

      EXPECT_EQ(player->m_descriptionData.m_iLimit, c.second) << c.first;

      EXPECT_TRUE(w.changed_and_redrawn());

   }

   // The two number boxes have one fixed size; every other control keeps its preferred one.
   for (auto & pwidget : w.data_parameters()->m_children)
   {

      const bool bNumberBox = dynamic_cast < ::nanoui::TextBox * >(pwidget.get()) != nullptr;

      EXPECT_EQ(pwidget->m_sizeFixed, bNumberBox ? (::size_type < int >{ 60, 22 }) : (::size_type < int >{ 0, 0 }));

   }

}


TEST(SettingsDataDiagram, EachCheckBoxWritesItsFieldBothWaysAndNothingWithAPictureCurrent)
{

   tool_windows w;

   auto pparameters = w.data_parameters();

   auto player = w.layer();

   struct row { const char * m_pszBox; ::CheckboxWithFocus * m_pcheckbox; std::function < int() > m_functionField; };

   const row rowa[] =
   {
      { "Random Colors", pparameters->m_pcheckboxRandomColors, [&] { return (int) player->m_descriptionData.m_bRandomColor; } },
      { "Visible", pparameters->m_pcheckboxVisible, [&] { return (int) player->m_bDrawSnake; } },
      { "Skip Blank", pparameters->m_pcheckboxSkipBlank, [&] { return (int) player->m_bSkipBlankBoxes; } },
   };

   for (const auto & r : rowa)
   {

      for (bool bChecked : { true, false })
      {

         w.select_screen();

         r.m_pcheckbox->set_checked(!bChecked, silent_action());

         w.settle();

         w.click(r.m_pcheckbox);

         EXPECT_EQ(r.m_functionField(), bChecked ? 1 : 0) << r.m_pszBox << " clicked " << (bChecked ? "on" : "off");

         EXPECT_TRUE(w.changed_and_redrawn()) << r.m_pszBox;

         // With the picture current the same click writes nothing.
         w.select_picture();

         r.m_pcheckbox->set_checked(!bChecked, silent_action());

         w.settle();

         w.click(r.m_pcheckbox);

         EXPECT_EQ(r.m_functionField(), bChecked ? 1 : 0) << r.m_pszBox << " with the picture current";

         EXPECT_TRUE(w.untouched()) << r.m_pszBox << " with the picture current";

      }

   }

   w.select_screen();

   for (int iOn : { 1, 0 })
   {

      player->m_bSkipBlankBoxes = iOn;

      player->m_descriptionData.m_bCustomPath = iOn;

      player->m_descriptionData.m_iLimit = iOn ? 655360 : -3;

      w.settle();

      pparameters->update_from_layer(player);

      EXPECT_EQ(pparameters->m_pcheckboxSkipBlank->m_bChecked, iOn != 0);

      EXPECT_EQ(pparameters->m_pcheckboxCustomPath->m_bChecked, iOn != 0);

      EXPECT_EQ(pparameters->m_pintboxPixelLimit->m_strValue, iOn ? "655360" : "-3");

      EXPECT_TRUE(w.untouched()) << "a reload writes nothing";

   }

}


TEST(SettingsDataDiagram, ReloadWritesNothingAndTabRunsSelectorThenParameters)
{

   tool_windows w;

   auto pparameters = w.data_parameters();

   auto player = w.layer();

   player->m_descriptionData.m_color = { 10, 200, 30, 128 };

   player->m_descriptionData.m_iWidth = 7;

   player->m_bDrawSnake = 0;

   player->m_descriptionData.m_bRandomColor = 1;

   w.settle();

   w.screen()->m_psettingsdatadiagram->update_from_layer(player);

   EXPECT_TRUE(w.untouched());

   EXPECT_EQ(tool_rgba(player->m_descriptionData.m_color), tool_rgba(10, 200, 30, 128)) << "the stored alpha stays until a pick";

   EXPECT_EQ(pparameters->m_pintboxLineWidth->m_strValue, "7");

   EXPECT_FALSE(pparameters->m_pcheckboxVisible->m_bChecked);

   EXPECT_TRUE(pparameters->m_pcheckboxRandomColors->m_bChecked);

   w.pick(pparameters->m_pcolorpicker, { 10, 200, 30, 255 });

   EXPECT_EQ(player->m_descriptionData.m_color.m_uchAlpha, 255);

   std::vector < ::nanoui::Widget * > expected;

   for (auto pcheckbox : w.screen()->m_psettingsdatadiagram->m_pwiringselector->m_checkboxa)
   {

      expected.push_back(pcheckbox);

   }

   // Buttons too: the colour picker, the two of its pop-up, and the custom path's.
   auto ppicker = pparameters->m_pcolorpicker;

   for (::nanoui::Widget * pwidget : std::initializer_list < ::nanoui::Widget * >{ pparameters->m_pcheckboxRandomColors, ppicker, ppicker->m_pPickButton, ppicker->m_pResetButton,
      pparameters->m_pcheckboxVisible, pparameters->m_pintboxLineWidth, pparameters->m_pbuttonCustomPath, pparameters->m_pcheckboxCustomPath,
      pparameters->m_pcheckboxSkipBlank, pparameters->m_pcheckboxNovastar, pparameters->m_pcheckboxOtherType, pparameters->m_pintboxPixelLimit })
   {

      expected.push_back(pwidget);

   }

   auto & taborder = w.global()->m_widgetaTabOrder;

   auto itFirst = std::find(taborder.begin(), taborder.end(), expected.front());

   ASSERT_NE(itFirst, taborder.end());

   ASSERT_GE(taborder.end() - itFirst, (long) expected.size());

   EXPECT_EQ(std::vector < ::nanoui::Widget * >(itFirst, itFirst + (long) expected.size()), expected);

}


TEST(SettingsLabels, CornerBitsColourNameAndAQuietReload)
{

   tool_windows w;

   auto plabels = w.labels();

   auto player = w.layer();

   player->m_iCornersMode = 1;

   plabels->update_from_layer(player);

   w.settle();

   w.click(plabels->m_pcheckboxaCorner[3]);

   EXPECT_EQ(player->m_iCornersMode, 9);

   EXPECT_TRUE(w.changed_and_redrawn());

   w.click(plabels->m_pcheckboxaCorner[0]);

   EXPECT_EQ(player->m_iCornersMode, 8);

   struct flag_t { ::CheckboxWithFocus * checkbox; int * field; };

   const flag_t flags[] = { { plabels->m_pcheckboxLayerName, &player->m_bDrawLayerName }, { plabels->m_pcheckboxScreenSize, &player->m_bDrawScreenSize }, { plabels->m_pcheckboxShowMM, &player->m_bShowMM },
      { plabels->m_pcheckboxShowFT, &player->m_bShowFT }, { plabels->m_pcheckboxPower, &player->m_bDrawPower }, { plabels->m_pcheckboxInfo, &player->m_bDrawInfoLine } };

   for (const auto & f : flags)
   {

      *f.field = 0;

      f.checkbox->set_checked(false, silent_action());

      w.click(f.checkbox);

      EXPECT_EQ(*f.field, 1);

      w.click(f.checkbox);

      EXPECT_EQ(*f.field, 0) << "unchecked again";

   }

   // A half-transparent colour is stored opaque.
   player->m_colorLabelFont = { 1, 2, 3, 128 };

   w.pick(plabels->m_pcolorpicker, { 0, 255, 0, 128 });

   EXPECT_EQ(tool_rgba(player->m_colorLabelFont), tool_rgba(0, 255, 0, 255));

   EXPECT_TRUE(w.commit(plabels->m_pintboxLabelFontSize, "3"));

   EXPECT_EQ(player->m_iLabelFontSize.m_iValue, 3) << "stored as typed";

   // Reloading shows red and the flags set and writes nothing back.
   player->m_colorLabelFont = { 255, 0, 0, 255 };

   for (const auto & f : flags)
   {

      *f.field = 1;

   }

   w.settle();

   plabels->update_from_layer(player);

   EXPECT_EQ(tool_rgba(plabels->m_pcolorpicker->m_colorBackground), tool_rgba(255, 0, 0, 255));

   for (const auto & f : flags)
   {

      EXPECT_TRUE(f.checkbox->m_bChecked) << f.checkbox->m_strCaption.c_str();

   }

   EXPECT_EQ(plabels->m_pintboxLabelFontSize->m_strValue, "5") << "the effective size";

   EXPECT_EQ(player->m_iLabelFontSize.m_iValue, 3);

   EXPECT_TRUE(w.untouched());

   EXPECT_TRUE(w.commit(plabels->m_ptextboxName, "Hall A"));

   EXPECT_EQ(player->m_strName, "Hall A");

   // Without a selection the name goes nowhere.
   w.global()->m_pproject->set_selected(-1);

   w.settle();

   EXPECT_TRUE(w.commit(plabels->m_ptextboxName, "Nowhere"));

   EXPECT_EQ(player->m_strName, "Hall A");

   EXPECT_EQ(w.m_ppicture->m_strName == "Nowhere", false);

   EXPECT_TRUE(w.untouched());

}


TEST(SettingsPower, TotalCurrentOfTheSelectedLayer)
{

   tool_windows w;

   auto standalone = ::pointer < ::SettingsPower >::adopt(new ::SettingsPower(nullptr, w.global()));

   EXPECT_EQ(caption(standalone->m_pparameters->m_plabelTotal), "Total Power: 0 Amp");

   standalone->dispose();

   auto player = w.layer();

   player->m_iColumns = 10;

   player->m_iRows = 5;

   player->m_iPowerWatts = 200;

   player->m_iPowerVolts = 208;

   struct case_t { int phases; int skip; int excluded; int volts; const char * expected; };

   const case_t cases[] =
   {
      { 1, 0, 0, 208, "Total Power 48.08 A" },
      { 3, 0, 0, 208, "Total Power 27.76 A" },
      { 1, 1, 4, 208, "Total Power 44.23 A" },
      { 1, 0, 4, 208, "Total Power 48.08 A" },
      { 1, 0, 0, 1, "Total Power 10000.00 A" },
      // A divisor not above 0 would print inf or nan.
      { 1, 0, 0, 0, "Total Power 0.00 A" },
      { 1, 0, 0, -208, "Total Power 0.00 A" },
      { 0, 0, 0, 208, "Total Power 0.00 A" },
      { -3, 0, 0, 208, "Total Power 0.00 A" },
   };

   for (const auto & c : cases)
   {

      player->m_iPowerPhases = c.phases;

      player->m_bSkipBlankBoxes = c.skip;

      player->m_iPowerVolts = c.volts;

      player->m_setExcludeBoxes.clear();

      for (int i = 0; i < c.excluded; i++)
      {

         player->m_setExcludeBoxes.add((unsigned int) i);

      }

      w.settle();

      w.power()->m_bNeedLayout = false;

      w.power()->update_amperes();

      EXPECT_EQ(caption(w.power_parameters()->m_plabelTotal), c.expected) << c.phases << " phases, " << c.volts << " V, skip " << c.skip;

      EXPECT_TRUE(w.untouched()) << "the total writes nothing";

      EXPECT_FALSE(w.screen()->m_bRedrawRequested) << "the window's redraw is asked and posted";

      EXPECT_TRUE(w.power()->m_bNeedLayout) << "a new caption may take another width";

   }

   // The window's reload shows the reloaded layer's total.
   player->m_iPowerVolts = 208;

   player->m_iPowerPhases = 1;

   player->m_iPowerWatts = 100;

   w.power()->update_from_layer(player);

   EXPECT_EQ(caption(w.power_parameters()->m_plabelTotal), "Total Power 24.04 A");

   EXPECT_EQ(total_current_caption(1.0f / 0.0f), "Total Power 0.00 A");

   EXPECT_EQ(total_current_caption(12.5f), "Total Power 12.50 A");

}


TEST(SettingsPower, VoltsAndAmperesListsAndTheirCustomBoxes)
{

   tool_windows w;

   auto pparameters = w.power_parameters();

   auto player = w.layer();

   // Tab reaches into the pattern selector and the parameters' grid.
   auto & taborder = w.global()->m_widgetaTabOrder;

   for (::nanoui::Widget * pwidget : { (::nanoui::Widget *) w.power()->m_pwiringselector->m_checkboxa[0], (::nanoui::Widget *) pparameters->m_ptextboxCustomVolts })
   {

      EXPECT_NE(std::find(taborder.begin(), taborder.end(), pwidget), taborder.end());

   }

   for (auto pintbox : { pparameters->m_pintboxLineWidth, pparameters->m_pintboxWatts })
   {

      EXPECT_TRUE(pintbox->m_bEditable) << "the line width and the watts are typed";

      EXPECT_EQ(pintbox->m_iCursor, ::nanoui::e_cursor_text);

   }

   for (::nanoui::Widget * pwidget : { (::nanoui::Widget *) pparameters->m_pcomboVolts, (::nanoui::Widget *) pparameters->m_pintboxWatts, (::nanoui::Widget *) pparameters->m_pcomboPhases })
   {

      EXPECT_EQ(pwidget->m_sizeFixed, (::size_type < int >{ 70, 22 }));

   }

   w.choose(pparameters->m_pcomboVolts, 5);

   EXPECT_EQ(player->m_iPowerVolts, 120);

   EXPECT_EQ(pparameters->m_ptextboxCustomVolts->m_strValue, "120");

   EXPECT_TRUE(pparameters->m_ptextboxCustomVolts->m_bEditable);

   EXPECT_TRUE(w.commit(pparameters->m_ptextboxCustomVolts, "230"));

   EXPECT_EQ(pparameters->m_pcomboVolts->m_iSelectedIndex, 3);

   EXPECT_FALSE(pparameters->m_ptextboxCustomVolts->m_bEditable);

   EXPECT_EQ(player->m_iPowerVolts, 230);

   w.choose(pparameters->m_pcomboVolts, 0);

   EXPECT_EQ(player->m_iPowerVolts, 110) << "the first entry";

   w.choose(pparameters->m_pcomboVolts, 1);

   EXPECT_EQ(player->m_iPowerVolts, 208);

   EXPECT_EQ(pparameters->m_ptextboxCustomVolts->m_strValue, "208");

   // A choice outside the list, none or past Custom, changes nothing.
   for (long long iIndex : { -1LL, 6LL })
   {

      pparameters->m_pcomboVolts->m_callback(iIndex);

      EXPECT_EQ(player->m_iPowerVolts, 208) << iIndex;

      EXPECT_EQ(pparameters->m_ptextboxCustomVolts->m_strValue, "208") << iIndex;

   }

   w.choose(pparameters->m_pcomboPhases, 1);

   EXPECT_EQ(player->m_iPowerPhases, 3);

   w.choose(pparameters->m_pcomboPhases, 0);

   EXPECT_EQ(player->m_iPowerPhases, 1);

   w.choose(pparameters->m_pcomboAmperes, 2);

   EXPECT_EQ(player->m_iWireAmps, 25);

   EXPECT_TRUE(pparameters->m_ptextboxCustomAmperes->m_bEditable);

   EXPECT_TRUE(w.commit(pparameters->m_ptextboxCustomAmperes, "25"));

   EXPECT_EQ(pparameters->m_pcomboAmperes->m_iSelectedIndex, 2) << "still Custom";

   EXPECT_EQ(player->m_iWireAmps, 25);

   EXPECT_TRUE(w.commit(pparameters->m_ptextboxCustomAmperes, "15"));

   EXPECT_EQ(pparameters->m_pcomboAmperes->m_iSelectedIndex, 0);

   EXPECT_TRUE(w.commit(pparameters->m_ptextboxCustomAmperes, "20"));

   EXPECT_EQ(pparameters->m_pcomboAmperes->m_iSelectedIndex, 1);

   EXPECT_FALSE(pparameters->m_ptextboxCustomAmperes->m_bEditable);

   // Typed numbers: a decimal prefix, saturating instead of overflowing.
   struct typed_t { const char * text; int value; };

   const typed_t typed[] = { { "  -42V", -42 }, { "abc", 0 }, { "+7", 7 }, { "99999999999", INT_MAX }, { "-99999999999", INT_MIN }, { "2147483648", INT_MAX }, { "-2147483648", INT_MIN } };

   w.choose(pparameters->m_pcomboVolts, 5);

   for (const auto & c : typed)
   {

      EXPECT_EQ(parse_leading_int(c.text), c.value) << c.text;

      EXPECT_TRUE(w.commit(pparameters->m_ptextboxCustomVolts, c.text));

      EXPECT_EQ(player->m_iPowerVolts, c.value) << c.text;

      EXPECT_EQ(caption(pparameters->m_plabelTotal).find("inf"), std::string::npos) << c.text;

      EXPECT_EQ(caption(pparameters->m_plabelTotal).find("nan"), std::string::npos) << c.text;

   }

   // Reloading shows values outside the lists as Custom and keeps the boxes' editability.
   player->m_iWireAmps = 32;

   player->m_iPowerPhases = 2;

   player->m_iPowerVolts = 115;

   w.settle();

   pparameters->update_from_layer(player);

   EXPECT_EQ(pparameters->m_pcomboAmperes->m_iSelectedIndex, 2);

   EXPECT_EQ(pparameters->m_ptextboxCustomAmperes->m_strValue, "32");

   EXPECT_FALSE(pparameters->m_ptextboxCustomAmperes->m_bEditable);

   EXPECT_TRUE(pparameters->m_ptextboxCustomVolts->m_bEditable);

   EXPECT_EQ(pparameters->m_pcomboVolts->m_iSelectedIndex, 5);

   EXPECT_EQ(pparameters->m_pcomboPhases->m_iSelectedIndex, 1);

   EXPECT_TRUE(w.untouched());

   // The first entry of each list is one of the list too.
   player->m_iWireAmps = 15;

   player->m_iPowerVolts = 110;

   pparameters->update_from_layer(player);

   EXPECT_EQ(pparameters->m_pcomboAmperes->m_iSelectedIndex, 0);

   EXPECT_EQ(pparameters->m_pcomboVolts->m_iSelectedIndex, 0);

}


TEST(SettingsPower, ArrangementPairCustomPathAndWhatRecomputesTheTotal)
{

   tool_windows w;

   auto pparameters = w.power_parameters();

   auto player = w.layer();

   w.click(pparameters->m_pcheckboxOrganized);

   EXPECT_FALSE(pparameters->m_pcheckboxMaximize->m_bChecked);

   EXPECT_EQ(player->m_iPowerDiagramType, 1);

   w.click(pparameters->m_pcheckboxOrganized);

   EXPECT_TRUE(pparameters->m_pcheckboxMaximize->m_bChecked);

   EXPECT_EQ(player->m_iPowerDiagramType, 0);

   // A reload shows the layer's arrangement.
   for (int iType : { 1, 0 })
   {

      player->m_iPowerDiagramType = iType;

      pparameters->update_from_layer(player);

      EXPECT_EQ(pparameters->m_pcheckboxMaximize->m_bChecked, iType == 0) << iType;

      EXPECT_EQ(pparameters->m_pcheckboxOrganized->m_bChecked, iType != 0) << iType;

   }

   player->m_descriptionPower.m_bCustomPath = 0;

   player->m_bDrawPowerSnake = 0;

   pparameters->update_from_layer(player);

   pparameters->m_pbuttonCustomPath->m_callback();

   EXPECT_TRUE(pparameters->m_pcheckboxCustomPath->m_bChecked);

   EXPECT_EQ(player->m_descriptionPower.m_bCustomPath, 1);

   EXPECT_FALSE(player->m_bEditDataPath);

   EXPECT_EQ(player->m_bDrawPowerSnake, 1);

   w.click(pparameters->m_pcheckboxCustomPath);

   EXPECT_EQ(player->m_descriptionPower.m_bCustomPath, 0);

   EXPECT_EQ(player->m_bDrawPowerSnake, 1);

   auto plabelTotal = pparameters->m_plabelTotal;

   plabelTotal->m_strCaption = "kept";

   w.commit(pparameters->m_pintboxLineWidth, "4");

   w.pick(pparameters->m_pcolorpicker, { 1, 2, 3, 255 });

   w.click(pparameters->m_pcheckboxVisible);

   EXPECT_EQ(caption(plabelTotal), "kept") << "width, colour and visibility leave the total";

   EXPECT_EQ(player->m_descriptionPower.m_iWidth, 4);

   struct recompute_t { const char * what; std::function < void() > action; };

   const recompute_t recomputes[] =
   {
      { "watts", [&]() { w.commit(pparameters->m_pintboxWatts, "100"); } },
      { "phases", [&]() { w.choose(pparameters->m_pcomboPhases, 0); } },
      { "volts", [&]() { w.choose(pparameters->m_pcomboVolts, 0); } },
      { "amperes", [&]() { w.choose(pparameters->m_pcomboAmperes, 0); } },
   };

   for (const auto & r : recomputes)
   {

      w.select_screen();

      plabelTotal->m_strCaption = "kept";

      r.action();

      EXPECT_NE(caption(plabelTotal), "kept") << r.what;

      EXPECT_NE(caption(plabelTotal), "Total Power 0.00 A") << r.what;

      w.select_picture();

      r.action();

      EXPECT_EQ(caption(plabelTotal), "Total Power 0.00 A") << r.what << " without a layer";

   }

}


TEST(SettingsBoxesColors, AddDeleteAndPickingWriteBothListsOpaque)
{

   tool_windows w;

   // A window that has made no row yet.
   auto pcolorsNew = ::pointer < ::SettingsBoxesColors >::adopt(new ::SettingsBoxesColors(nullptr, w.global()));

   auto pcolors = pcolorsNew.get();

   auto player = w.layer();

   player->m_coloraBox.clear();

   player->m_coloraBoxTint.clear();

   // Before the first reload "Delete" is enabled and does nothing.
   EXPECT_TRUE(pcolors->m_pcontrolbox->m_pbuttonDelete->m_bEnabled);

   pcolors->m_pcontrolbox->m_pbuttonDelete->m_callback();

   EXPECT_EQ(pcolors->m_iColorCount, 0);

   pcolors->update_from_layer(player);

   ASSERT_EQ(pcolors->m_iColorCount, 0);

   EXPECT_FALSE(pcolors->m_pcontrolbox->m_pbuttonDelete->m_bEnabled);

   auto add = [&]() { pcolors->m_pcontrolbox->m_pbuttonAdd->m_callback(); };

   auto remove = [&]() { pcolors->m_pcontrolbox->m_pbuttonDelete->m_callback(); };

   add();

   ASSERT_EQ(player->m_coloraBox.get_count(), 1);

   ASSERT_EQ(player->m_coloraBoxTint.get_count(), 1);

   for (auto ppicker : { pcolors->m_pcolorgrid->m_pickera[0].first, pcolors->m_pcolorgrid->m_pickera[0].second })
   {

      EXPECT_EQ(ppicker->m_sizeFixed, (::size_type < int >{ 55, 22 }));

   }

   EXPECT_EQ(tool_rgba(player->m_coloraBox[0]), tool_rgba(64, 128, 128, 255));

   EXPECT_EQ(tool_rgba(player->m_coloraBoxTint[0]), tool_rgba(149, 185, 185, 255));

   add();

   EXPECT_EQ(tool_rgba(player->m_coloraBox[1]), tool_rgba(215, 1, 1, 255));

   EXPECT_EQ(tool_rgba(player->m_coloraBoxTint[1]), tool_rgba(233, 115, 115, 255));

   for (int i = 0; i < 5; i++)
   {

      add();

   }

   ASSERT_EQ(player->m_coloraBox.get_count(), 7);

   EXPECT_EQ(tool_rgba(player->m_coloraBox[6]), tool_rgba(64, 128, 128, 255)) << "the seventh starts the table again";

   // Each of the six default colours, its tint lightened by 0.45 in single precision.
   const int defaulta[6][3] = { { 64, 128, 128 }, { 215, 1, 1 }, { 160, 160, 48 }, { 64, 128, 64 }, { 128, 32, 128 }, { 32, 32, 128 } };

   auto lightened = [](int iByte)
   {

      const float f = (float) iByte / 255.0f;

      return (int) (std::min(1.0f, f + (1.0f - f) * 0.45f) * 255.0f);

   };

   for (int i = 0; i < 6; i++)
   {

      const auto & rgb = defaulta[i];

      EXPECT_EQ(tool_rgba(player->m_coloraBox[i]), tool_rgba(rgb[0], rgb[1], rgb[2], 255)) << "row " << i;

      EXPECT_EQ(tool_rgba(player->m_coloraBoxTint[i]), tool_rgba(lightened(rgb[0]), lightened(rgb[1]), lightened(rgb[2]), 255)) << "row " << i;

   }

   // Row 2's tint alone.
   const auto colorBox2 = player->m_coloraBox[2];

   w.pick(pcolors->m_pcolorgrid->m_pickera[2].second, { 0, 0, 255, 255 });

   EXPECT_EQ(tool_rgba(player->m_coloraBoxTint[2]), tool_rgba(0, 0, 255, 255));

   EXPECT_EQ(tool_rgba(player->m_coloraBox[2]), tool_rgba(colorBox2.m_uchRed, colorBox2.m_uchGreen, colorBox2.m_uchBlue, 255));

   EXPECT_EQ(tool_rgba(player->m_coloraBoxTint[1]), tool_rgba(233, 115, 115, 255));

   w.pick(pcolors->m_pcolorgrid->m_pickera[6].first, { 255, 255, 0, 255 });

   remove();

   ASSERT_EQ(player->m_coloraBox.get_count(), 6);

   EXPECT_EQ(player->m_coloraBoxTint.get_count(), 6);

   EXPECT_FALSE(pcolors->m_pcolorgrid->m_pickera[6].first->m_bVisible);

   add();

   EXPECT_TRUE(pcolors->m_pcolorgrid->m_pickera[6].first->m_bVisible);

   EXPECT_EQ(tool_rgba(player->m_coloraBox[6]), tool_rgba(255, 255, 0, 255)) << "the row comes back with its own colour";

   while (pcolors->m_iColorCount > 1)
   {

      remove();

   }

   EXPECT_TRUE(pcolors->m_pcontrolbox->m_pbuttonDelete->m_bEnabled);

   remove();

   EXPECT_EQ(player->m_coloraBox.get_count(), 0);

   EXPECT_EQ(player->m_coloraBoxTint.get_count(), 0);

   EXPECT_FALSE(pcolors->m_pcontrolbox->m_pbuttonDelete->m_bEnabled);

   // A press that still reaches "Delete" with no row left changes nothing.
   remove();

   EXPECT_EQ(pcolors->m_iColorCount, 0);

   EXPECT_THROW(pcolors->color_picker_pair(0), ::exception);

   pcolorsNew->dispose();

}


TEST(SettingsBoxesColors, ReloadRewritesTheListsMarkingOnlyAChangeAndRegistersFocusOnce)
{

   tool_windows w;

   auto pcolors = w.colors();

   auto player = w.layer();

   struct case_t { int colors; int tints; int alpha; bool changed; };

   const case_t cases[] =
   {
      { 3, 3, 128, true },
      // Already as the pickers write them: nothing to mark.
      { 3, 3, 255, false },
      { 5, 7, 255, true },
      // Rows without a stored tint take their default tint.
      { 5, 2, 255, true },
   };

   for (const auto & c : cases)
   {

      player->m_coloraBox.clear();

      player->m_coloraBoxTint.clear();

      for (int i = 0; i < c.colors; i++)
      {

         player->m_coloraBox.add(shown_color_for_test({ (unsigned char) (40 * i), 100, 20, (unsigned char) c.alpha }));

      }

      for (int i = 0; i < c.tints; i++)
      {

         player->m_coloraBoxTint.add(shown_color_for_test({ 200, (unsigned char) (30 * i), 60, (unsigned char) c.alpha }));

      }

      w.settle();

      pcolors->update_from_layer(player);

      EXPECT_EQ(pcolors->m_iColorCount, c.colors);

      EXPECT_TRUE(pcolors->m_pcontrolbox->m_pbuttonDelete->m_bEnabled);

      ASSERT_EQ(player->m_coloraBox.get_count(), c.colors);

      ASSERT_EQ(player->m_coloraBoxTint.get_count(), c.colors) << c.colors << "+" << c.tints;

      for (int i = 0; i < c.colors; i++)
      {

         EXPECT_EQ(player->m_coloraBox[i].m_uchAlpha, 255);

         EXPECT_EQ(player->m_coloraBoxTint[i].m_uchAlpha, 255);

         EXPECT_TRUE(pcolors->m_pcolorgrid->m_pickera[i].first->m_bVisible);

      }

      if (c.tints < c.colors)
      {

         const auto colorDefault = default_tint_color(player->m_coloraBox[c.colors - 1]);

         EXPECT_EQ(tool_rgba(player->m_coloraBoxTint[c.colors - 1]), tool_rgba(colorDefault.m_uchRed, colorDefault.m_uchGreen, colorDefault.m_uchBlue, 255));

      }

      EXPECT_EQ(player->m_bChanged, c.changed) << c.colors << "+" << c.tints << " alpha " << c.alpha;

      EXPECT_EQ(w.global()->m_bProjectChanged.load(), c.changed);

   }

   // A written cabinet colour or tint asks for the whole window's redraw and posts it.
   const ::rectangle_type < int > rectangleWindow{ pcolors->m_point.x, pcolors->m_point.y, pcolors->m_point.x + pcolors->m_size.cx, pcolors->m_point.y + pcolors->m_size.cy };

   for (bool bTint : { false, true })
   {

      w.m_phost->m_rectanglesRedraw.clear();

      if (bTint)
      {

         pcolors->write_tint_colors(0, { 1, 2, 3, 255 });

      }
      else
      {

         pcolors->write_box_colors(0, { 1, 2, 3, 255 });

      }

      EXPECT_EQ(tool_rgba((bTint ? player->m_coloraBoxTint : player->m_coloraBox)[0]), tool_rgba(1, 2, 3, 255)) << "tint " << bTint;

      EXPECT_FALSE(w.screen()->m_bRedrawRequested) << "tint " << bTint;

      auto & rectanglesAsked = w.m_phost->m_rectanglesRedraw;

      EXPECT_NE(std::find(rectanglesAsked.begin(), rectanglesAsked.end(), rectangleWindow), rectanglesAsked.end()) << "tint " << bTint;

   }

   const auto iRegistered = w.global()->m_widgetaTabOrder.size();

   pcolors->update_from_layer(player);

   pcolors->update_from_layer(player);

   EXPECT_EQ(w.global()->m_widgetaTabOrder.size(), iRegistered) << "each widget once";

   auto ppickerFirst = pcolors->m_pcolorgrid->m_pickera[0].first;

   auto & taborder = w.global()->m_widgetaTabOrder;

   EXPECT_NE(std::find(taborder.begin(), taborder.end(), (::nanoui::Widget *) ppickerFirst->m_pRedBox), taborder.end()) << "the picker's fields join";

   // The two buttons above the pickers come first: Tab from Add stays in the window.
   const auto itAdd = std::find(taborder.begin(), taborder.end(), (::nanoui::Widget *) pcolors->m_pcontrolbox->m_pbuttonAdd);

   ASSERT_NE(itAdd, taborder.end());

   EXPECT_EQ(itAdd + 1, std::find(taborder.begin(), taborder.end(), (::nanoui::Widget *) pcolors->m_pcontrolbox->m_pbuttonDelete));

   EXPECT_LT(itAdd, std::find(taborder.begin(), taborder.end(), (::nanoui::Widget *) ppickerFirst));

}


// While a row's pop-up is open its face keeps the colour it had: what the lists are written
// from is the colour the row was last given, by a reload or by the pop-up.
TEST(SettingsBoxesColors, ARowWithItsPopupOpenKeepsItsColourThroughOtherWrites)
{

   tool_windows w;

   auto pcolors = w.colors();

   auto playerA = w.layer();

   // At the front: the first layer is the second screen layer, the second the window's.
   ::boxes_layer * playerB = w.global()->m_pproject->add_screen_layer();

   auto fill = [](::boxes_layer * player, unsigned char uchRed)
   {

      player->m_coloraBox.clear();

      player->m_coloraBoxTint.clear();

      for (unsigned char i = 0; i < 2; i++)
      {

         player->m_coloraBox.add(shown_color_for_test({ uchRed, (unsigned char) (60 * i), 90, 255 }));

         player->m_coloraBoxTint.add(shown_color_for_test({ 90, uchRed, (unsigned char) (60 * i), 255 }));

      }

   };

   const auto colorPicked = shown_color_for_test({ 250, 240, 10, 255 });

   auto toggle_popup = [](::nanoui::ColorPicker * ppicker) { ppicker->mouse_button_event(ppicker->m_point, ::nanoui::e_mouse_button_left, true, false, 0); };

   // The wheel moved in the open pop-up of row 0's cabinet colour.
   auto choose_live = [&]() { pcolors->m_pcolorgrid->m_pickera[0].first->update_color(hls_from_color(colorPicked), true, true, true); };

   struct case_t { const char * what; std::function < void() > action; ::boxes_layer * layer; ::color::color first; };

   const case_t cases[] =
   {
      { "another layer selected", [&]() { w.global()->m_pproject->set_selected(0); pcolors->update_from_layer(playerB); }, playerB, shown_color_for_test({ 30, 0, 90, 255 }) },
      { "another layer selected after a colour was chosen", [&]() { choose_live(); w.global()->m_pproject->set_selected(0); pcolors->update_from_layer(playerB); }, playerB, shown_color_for_test({ 30, 0, 90, 255 }) },
      { "a colour chosen, then a row added", [&]() { choose_live(); pcolors->m_pcontrolbox->m_pbuttonAdd->m_callback(); }, playerA, colorPicked },
      { "a colour chosen, then another row's picked", [&]() { choose_live(); w.pick(pcolors->m_pcolorgrid->m_pickera[1].first, { 0, 0, 255, 255 }); }, playerA, colorPicked },
      { "a colour chosen, then the same layer reloaded", [&]() { choose_live(); pcolors->update_from_layer(playerA); }, playerA, colorPicked },
   };

   for (const auto & c : cases)
   {

      fill(playerA, 200);

      fill(playerB, 30);

      w.global()->m_pproject->set_selected(1);

      pcolors->update_from_layer(playerA);

      auto ppicker = pcolors->m_pcolorgrid->m_pickera[0].first;

      toggle_popup(ppicker);

      ASSERT_TRUE(ppicker->m_bPushed) << c.what;

      c.action();

      EXPECT_EQ(tool_rgba(c.layer->m_coloraBox[0]), tool_rgba(c.first)) << c.what;

      EXPECT_EQ(tool_rgba(c.layer->m_coloraBoxTint[0]), tool_rgba(shown_color_for_test({ 90, c.layer == playerB ? (unsigned char) 30 : (unsigned char) 200, 0, 255 }))) << c.what;

      EXPECT_EQ(tool_rgba(c.layer->m_coloraBoxTint[1]), tool_rgba(shown_color_for_test({ 90, c.layer == playerB ? (unsigned char) 30 : (unsigned char) 200, 60, 255 }))) << c.what;

      toggle_popup(ppicker);

      ASSERT_FALSE(ppicker->m_bPushed) << c.what;

      // The other layer's lists are untouched.
      auto playerOther = c.layer == playerB ? playerA : playerB;

      EXPECT_EQ(playerOther->m_coloraBox[1].m_uchGreen, 60) << c.what;

   }

}


// Each window and panel of the pattern, power, data-flow and colour windows: its layout, in
// the layout's own terms, and its first size.
TEST(ToolWindowLayouts, EachPanelLaysItsControlsOutWithItsOwnMarginsAndSpacing)
{

   tool_windows w;

   // Windows no reload has reached yet.
   auto ppower = ::pointer < ::SettingsPower >::adopt(new ::SettingsPower(nullptr, w.global()));

   auto pdata = ::pointer < ::SettingsDataDiagram >::adopt(new ::SettingsDataDiagram(nullptr, w.global()));

   auto pcolors = ::pointer < ::SettingsBoxesColors >::adopt(new ::SettingsBoxesColors(nullptr, w.global()));

   struct case_t { const char * what; ::nanoui::Widget * widget; const char * layout; ::size_type < int > size; const char * title; };

   const case_t cases[] =
   {
      { "power window", ppower.get(), "box 1 1 3,3,3,3 3", { 300, 500 }, "Power" },
      { "power pattern selector", ppower->m_pwiringselector, "grid 4 1,1 0 1,1", { 400, 500 }, nullptr },
      { "power parameters", ppower->m_pparameters, "box 1 1 10,10,10,10 1", { 400, 500 }, nullptr },
      { "power grid", ppower->m_pparameters->m_pgrid, "grid 4 3,3 0 4,4", { 280, 500 }, nullptr },
      { "data window", pdata.get(), "box 1 1 10,10,10,10 1", { 400, 500 }, "Data-Flow Diagram" },
      { "data pattern selector", pdata->m_pwiringselector, "grid 8 1,1 0 1,1", { 400, 500 }, nullptr },
      { "data parameters", pdata->m_pparameters, "grid 4 1,1 2 2,2", { 300, 500 }, nullptr },
      { "colours window", pcolors.get(), "box 1 1 0,0,0,0 5", { 250, 300 }, "Colors        " },
      { "colour buttons", pcolors->m_pcontrolbox, "box 1 1 0,0,0,0 3", { 0, 0 }, nullptr },
      { "colour rows", pcolors->m_pcolorgrid, "grid 2 3,3 0 0,0", { 0, 0 }, nullptr },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(layout_text(c.widget->m_playout.get()), c.layout) << c.what;

      EXPECT_EQ(c.widget->m_size, c.size) << c.what;

      if (c.title)
      {

         EXPECT_STREQ(dynamic_cast < ::nanoui::Window * >(c.widget)->m_strTitle.c_str(), c.title) << c.what;

      }

   }

   // The grids' captions and buttons row by row; "-" for any other control.
   auto captions = [](::nanoui::Widget * pwidget)
   {

      std::string str;

      for (auto & pchild : pwidget->m_children)
      {

         auto plabel = dynamic_cast < ::nanoui::Label * >(pchild.get());

         auto pbutton = dynamic_cast < ::nanoui::Button * >(pchild.get());

         const bool bText = plabel || (pbutton && !dynamic_cast < ::nanoui::PopupButton * >(pbutton));

         str += (bText ? std::string(plabel ? plabel->m_strCaption.c_str() : pbutton->m_strCaption.c_str()) : std::string("-")) + "|";

      }

      return str;

   };

   EXPECT_EQ(captions(ppower->m_pparameters->m_pgrid), "Visible|-|Color|-|Custom Power Path|-|Line Width|-|Volts (Line to Ground)|-|(Custom)|-|Amperes (Power Circuit)|-|(Custom)|-|"
      "Phases|-|Watts|-|Maximize Power Use|-|Organized|-|");

   EXPECT_EQ(captions(pdata->m_pparameters), "Random Colors|-|Color|-|Visible|-|Line Width|-|Custom Data Path|-|Skip Blank|-|Novastar|-|Other Type|-|Pixel Limit|-|");

   EXPECT_EQ(captions(pcolors->m_pcontrolbox), "Add|Delete|");

   const std::pair < ::nanoui::ComboBox *, const char * > lista[] =
   {
      { ppower->m_pparameters->m_pcomboVolts, "110V|208V|220V|230V|240V|Custom|" },
      { ppower->m_pparameters->m_pcomboAmperes, "15A|20A|Custom|" },
      { ppower->m_pparameters->m_pcomboPhases, "1 Phase|3 Phases|" },
   };

   for (const auto & [pcombo, pszItems] : lista)
   {

      std::string str;

      for (auto & strItem : pcombo->m_straItems)
      {

         str += std::string(strItem.c_str()) + "|";

      }

      EXPECT_EQ(str, pszItems);

      EXPECT_EQ(pcombo->m_iSelectedIndex, 0) << pszItems;

   }

   // Before the first reload: the custom boxes read-only with their placeholder, no box checked.
   for (auto ptextbox : { ppower->m_pparameters->m_ptextboxCustomVolts, ppower->m_pparameters->m_ptextboxCustomAmperes })
   {

      EXPECT_EQ(ptextbox->m_strValue, "Untitled");

      EXPECT_FALSE(ptextbox->m_bEditable);

   }

   for (auto & pchild : ppower->m_pparameters->m_pgrid->m_children)
   {

      if (auto pcheckbox = dynamic_cast < ::CheckboxWithFocus * >(pchild.get()))
      {

         EXPECT_FALSE(pcheckbox->m_bChecked);

      }

   }

   // The first two rows' check boxes are 18 square; the arrangement pair keeps its own size.
   auto pparameters = ppower->m_pparameters;

   for (auto pcheckbox : { pparameters->m_pcheckboxVisible, pparameters->m_pcheckboxCustomPath })
   {

      EXPECT_EQ(pcheckbox->m_sizeFixed, (::size_type < int >{ 18, 18 }));

   }

   for (auto pcheckbox : { pparameters->m_pcheckboxMaximize, pparameters->m_pcheckboxOrganized })
   {

      EXPECT_EQ(pcheckbox->m_sizeFixed, (::size_type < int >{ 0, 0 }));

   }

   for (auto pwindow : { (::nanoui::Widget *) ppower.get(), (::nanoui::Widget *) pdata.get(), (::nanoui::Widget *) pcolors.get() })
   {

      pwindow->dispose();

   }

}


TEST(SettingsPower, TheCanvasRefreshesTheTotalAfterCabinetsAreExcluded)
{

   tool_windows w;

   auto player = w.layer();

   w.power_screen(player, 1);

   w.power()->update_amperes();

   ASSERT_EQ(caption(w.power_parameters()->m_plabelTotal), "Total Power 48.08 A");

   for (unsigned int u : { 0u, 1u, 2u, 3u })
   {

      player->m_setExcludeBoxes.add(u);

   }

   w.screen()->m_pmainimpact->update_amperes();

   EXPECT_EQ(caption(w.power_parameters()->m_plabelTotal), "Total Power 44.23 A");

}


TEST(WiringLayoutSelector, EachChoiceShowsThePictureOfItsPattern)
{

   tool_windows w;

   struct case_t { bool power; std::vector < const char * > paths; };

   const case_t cases[] =
   {
      { false, { "matter://res/s00.png", "matter://res/s01.png", "matter://res/s02.png", "matter://res/s03.png", "matter://res/s04.png", "matter://res/s05.png", "matter://res/s06.png", "matter://res/s07.png" } },
      { true, { "matter://res/s00.png", "matter://res/s01.png", "matter://res/s04.png", "matter://res/s06.png" } },
   };

   for (const auto & c : cases)
   {

      auto pselector = c.power ? w.power()->m_pwiringselector : w.screen()->m_psettingsdatadiagram->m_pwiringselector;

      ASSERT_EQ(pselector->m_imagea.size(), c.paths.size());

      for (size_t i = 0; i < c.paths.size(); i++)
      {

         auto pimage = dynamic_cast < ::Halvern_VestrelPro::W_Image < 25, 25 > * >(pselector->m_imagea[i]);

         ASSERT_NE(pimage, nullptr);

         EXPECT_EQ(pimage->m_image.m_strPath, c.paths[i]) << (c.power ? "power " : "data ") << i;

         // Box, picture, box, picture: the picture follows its box.
         auto & children = pselector->m_children;

         EXPECT_EQ(children[2 * (long long) i].get(), (::nanoui::Widget *) pselector->m_checkboxa[i]);

         EXPECT_EQ(children[2 * (long long) i + 1].get(), (::nanoui::Widget *) pimage);

      }

   }

}


TEST(SettingsLabels, ANewNameAndNewColoursHaveTheLayersPreviewDrawnAgain)
{

   tool_windows w;

   auto ppreview = ::pointer < ::Halvern_VestrelPro::LayerPreviewImage >::adopt(new ::Halvern_VestrelPro::LayerPreviewImage(w.screen(), w.global()));

   ppreview->set_layer(w.layer());

   ppreview->m_bRenderAgain = false;

   EXPECT_TRUE(w.commit(w.labels()->m_ptextboxName, "Hall B"));

   EXPECT_TRUE(ppreview->m_bRenderAgain) << "the name";

   ppreview->m_bRenderAgain = false;

   w.colors()->update_from_layer(w.layer());

   ppreview->m_bRenderAgain = false;

   w.colors()->m_pcontrolbox->m_pbuttonAdd->m_callback();

   EXPECT_TRUE(ppreview->m_bRenderAgain) << "a new colour row";

   ppreview->drop_layer();

   EXPECT_EQ(w.layer()->m_ppreview, nullptr);

}


// Text typed into a box is meant for the layer the box showed: another layer shown before the
// focus leaves drops it, also where that layer's value equals the first one's.
TEST(ToolWindows, TextTypedForOneLayerIsNotCommittedIntoTheNextOneShown)
{

   tool_windows w;

   auto & project = *w.global()->m_pproject;

   auto playerTyped = w.layer();

   auto playerNext = project.add_screen_layer();

   auto select = [&project](::boxes_layer * player) { return ::led_design_test::select_layer(project, player); };

   struct case_t
   {
      const char * m_pszName;
      ::SettingsBaseWindow * m_pwindow;
      ::nanoui::TextBox * m_ptextbox;
      std::function < void(::boxes_layer *) > m_functionSet;
      std::function < std::string(::boxes_layer *) > m_functionRead;
   };

   auto power = w.power_parameters();

   auto data = w.data_parameters();

   auto labels = w.labels();

   const case_t casea[] =
   {
      { "labels: name", labels, labels->m_ptextboxName, [](::boxes_layer * p) { p->m_strName = "Hall"; }, [](::boxes_layer * p) { return std::string(p->m_strName.c_str()); } },
      { "labels: label font size", labels, labels->m_pintboxLabelFontSize, [](::boxes_layer * p) { p->m_iLabelFontSize.m_iValue = 12; }, [](::boxes_layer * p) { return std::to_string(p->m_iLabelFontSize.m_iValue); } },
      { "power: line width", w.power(), power->m_pintboxLineWidth, [](::boxes_layer * p) { p->m_descriptionPower.m_iWidth = 3; }, [](::boxes_layer * p) { return std::to_string(p->m_descriptionPower.m_iWidth); } },
      { "power: watts", w.power(), power->m_pintboxWatts, [](::boxes_layer * p) { p->m_iPowerWatts = 200; }, [](::boxes_layer * p) { return std::to_string(p->m_iPowerWatts); } },
      { "data: line width", w.m_pscreen->m_psettingsdatadiagram, data->m_pintboxLineWidth, [](::boxes_layer * p) { p->m_descriptionData.m_iWidth = 3; }, [](::boxes_layer * p) { return std::to_string(p->m_descriptionData.m_iWidth); } },
      { "data: pixel limit", w.m_pscreen->m_psettingsdatadiagram, data->m_pintboxPixelLimit, [](::boxes_layer * p) { p->m_descriptionData.m_iLimit = 40000; }, [](::boxes_layer * p) { return std::to_string(p->m_descriptionData.m_iLimit); } },
   };

   for (const auto & c : casea)
   {

      c.m_functionSet(playerTyped);

      c.m_functionSet(playerNext);

      const auto strValue = c.m_functionRead(playerNext);

      ASSERT_TRUE(select(playerTyped)) << c.m_pszName;

      c.m_pwindow->update_from_layer(playerTyped);

      c.m_ptextbox->request_focus();

      ASSERT_TRUE(c.m_ptextbox->focused()) << c.m_pszName;

      w.m_pscreen->on_character('5');

      w.m_pscreen->on_character('0');

      // A shortcut selects the other layer before the typing is committed.
      ASSERT_TRUE(select(playerNext)) << c.m_pszName;

      c.m_pwindow->update_from_layer(playerNext);

      c.m_ptextbox->release_focus();

      EXPECT_EQ(c.m_functionRead(playerNext), strValue) << c.m_pszName;

      EXPECT_EQ(c.m_functionRead(playerTyped), strValue) << c.m_pszName;

   }

   // Shown again, the same layer keeps what is being typed.
   power->m_pintboxWatts->request_focus();

   w.m_pscreen->on_character('4');

   w.power()->update_from_layer(playerNext);

   power->m_pintboxWatts->release_focus();

   EXPECT_EQ(playerNext->m_iPowerWatts, 4);

}
