#include "led_design/document/Global.h"
#include "led_design/layer/image_layer.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/panel/LayerRow.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/PresetRow.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/NOP.h"
#include "led_design/settings/SettingsBaseWindow.h"
#include "led_design/shell/MainScreen.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/vscroll_panel.h"

#include "../../veru/nanoui/recording_context.h"
#include "../frame_lock_holder.h"
#include "../shell/main_screen_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::LayerRow;
   using ::Halvern_VestrelPro::PresetRow;


   // Gives each arrow picture its own handle, so that a row showing the wrong one shows; the
   // up arrow has a context's first handle, 1, a loaded one.
   class arrow_context :
      public ::nanoui_test::recording_context
   {
   public:


      int m_iLoads = 0;


      int create_image(const ::string & strPath) override
      {

         m_iLoads++;

         return std::string(strPath.c_str()) == "matter://res/up.png" ? 1 : std::string(strPath.c_str()) == "matter://res/down.png" ? 9 : -1;

      }


   };


   // The main screen with its right panel over a project of four screen layers L0 to L3
   // (L3 last), refreshed as the program refreshes it: the layer list makes a row for each,
   // last layer first. A data folder per test holds the autosave file.
   class rows_design :
      public led_design_test::main_screen_design
   {
   public:


      // One folder per test: the suites run side by side.
      led_design_test::temporary_folder m_folder{ (std::string("vestrel_list_rows_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str() };
      // The rows of L0 to L3 as the first refresh made them.
      std::vector < LayerRow * > m_rowa;
      arrow_context m_context;


      rows_design()
      {

         m_pscreen->create_right_panel();

         global()->set_data_folder(::file::path(m_folder.path_text("").c_str()));

         auto pproject = global()->m_pproject;

         pproject->m_layera.clear();

         for (int i = 0; i < 4; i++)
         {

            pproject->add_screen_layer();

         }

         for (int i = 0; i < 4; i++)
         {

            pproject->m_layera[i]->m_strName = ("L" + std::to_string(i)).c_str();

         }

         pproject->set_selected(0);

         m_pscreen->place_main_widgets(1280, 1061);

         refresh();

         for (int i = 0; i < 4; i++)
         {

            m_rowa.push_back(dynamic_cast < LayerRow * >(item(layer_list(), pproject->m_layera[i].get())->m_prow));

         }

      }


      ::Halvern_VestrelPro::ScrollList * layer_list() { return m_pscreen->m_prightpanel->m_playerlist->m_plist; }
      ::Halvern_VestrelPro::ScrollList * preset_list() { return m_pscreen->m_prightpanel->m_ppresetlist->m_plist; }


      // The lists refilled at the screen's next layout, as after any command.
      void refresh()
      {

         m_pscreen->reload_all();

         m_pscreen->perform_layout(&m_context);

         m_pscreen->perform_layout(&m_context);

      }


      // The list's item of a layer object, without fetching it; null when it has none.
      static ::Halvern_VestrelPro::ScrollList::list_item * item(::Halvern_VestrelPro::ScrollList * plist, ::app_layer * player)
      {

         ::pointer < ::Halvern_VestrelPro::ScrollList::list_item > pitem;

         plist->m_mapItem.lookup(player, pitem);

         return pitem.get();

      }


      std::string names()
      {

         std::string str;

         for (auto & player : global()->m_pproject->m_layera)
         {

            str += std::string(player->m_strName.c_str()) + " ";

         }

         return str;

      }


      long long current() { return global()->m_pproject->m_iSelected.load(); }


      // The middle of the widget on the screen.
      ::point_type < int > middle(::nanoui::Widget * pwidget)
      {

         auto point = pwidget->absolute_position();

         return { point.x + pwidget->m_size.cx / 2, point.y + pwidget->m_size.cy / 2 };

      }


      void move_to(const ::point_type < int > & pointTo, bool bButton)
      {

         m_pscreen->on_mouse_move(pointTo, bButton, 0);

      }


      // A drag of one widget onto another through the screen's own motion dispatch. The
      // press's mouse capture needs a native window, which this host has not: the drag
      // starts as the press starts it, without the capture (the Wine test presses for real).
      void drag(::Halvern_VestrelPro::ClickableWidget * pwidgetFrom, ::nanoui::Widget * pwidgetTo)
      {

         auto pointFrom = middle(pwidgetFrom);

         auto pointTo = middle(pwidgetTo);

         move_to(pointFrom, false);

         m_pscreen->m_pwidgetDragSource = pwidgetFrom;

         m_pscreen->m_pwidgetDragGroup = pwidgetFrom->m_pwidgetDragGroup;

         move_to(pointTo, true);

         m_pscreen->m_pwidgetDragSource.release();

         m_pscreen->m_pwidgetDragGroup = nullptr;

      }


      void click(::nanoui::Widget * pwidget)
      {

         auto point = middle(pwidget);

         m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, true, false, 0);

         m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, false, false, 0);

      }


      std::string autosave_text()
      {

         std::ifstream stream(m_folder.m_path / "autosaved.hvnx_presets", std::ios::binary);

         std::ostringstream ss;

         ss << stream.rdbuf();

         return ss.str();

      }


   };


} // namespace


namespace
{


   enum enum_part { e_part_info, e_part_preview };


   ::Halvern_VestrelPro::ClickableWidget * part_of(LayerRow * prow, enum_part epart)
   {

      if (epart == e_part_info)
      {

         return prow->m_pitem->m_pinfo;

      }

      return (::Halvern_VestrelPro::ClickableWidget *) prow->m_pitem->m_ppreview;

   }


} // namespace


TEST(LayerRow, DraggingTheFirstLayersRowOverTheThirdsMovesItThereAndSelectsIt)
{

   struct case_t { enum_part epartFrom; enum_part epartTo; };

   const case_t cases[] = { { e_part_info, e_part_info }, { e_part_preview, e_part_info }, { e_part_info, e_part_preview }, { e_part_preview, e_part_preview } };

   for (const auto & c : cases)
   {

      rows_design d;

      auto pwidgetFrom = part_of(d.m_rowa[0], c.epartFrom);

      auto pwidgetTo = part_of(d.m_rowa[2], c.epartTo);

      ASSERT_GT(pwidgetFrom->m_size.cy, 0) << "laid out";

      ASSERT_NE(d.middle(pwidgetFrom), d.middle(pwidgetTo));

      d.drag(pwidgetFrom, pwidgetTo);

      EXPECT_EQ(d.names(), "L1 L2 L0 L3 ") << c.epartFrom << c.epartTo;

      EXPECT_EQ(d.current(), 2) << c.epartFrom << c.epartTo;

   }

   // A frame being built holds the move back until its lock is let go.
   rows_design d;

   std::string strWhileHeld;

   {

      led_design_test::frame_lock_holder holder(d.global(), [&]() { strWhileHeld = d.names(); });

      d.drag(part_of(d.m_rowa[0], e_part_info), part_of(d.m_rowa[2], e_part_info));

   }

   EXPECT_EQ(strWhileHeld, "L0 L1 L2 L3 ");

   EXPECT_EQ(d.names(), "L1 L2 L0 L3 ");

}


TEST(LayerRow, DraggingOverTheRowsOwnWidgetsMovesNothing)
{

   rows_design d;

   auto prow = d.m_rowa[1];

   auto pinfo = prow->m_pitem->m_pinfo;

   auto ppreview = part_of(prow, e_part_preview);

   EXPECT_FALSE(prow->on_drag_over(prow, pinfo));

   EXPECT_FALSE(prow->on_drag_over(pinfo, pinfo));

   EXPECT_FALSE(prow->on_drag_over(ppreview, pinfo));

   d.drag(pinfo, prow->m_pitem->m_pcheckboxVisible);

   d.drag(pinfo, ppreview);

   d.drag(ppreview, pinfo);

   EXPECT_EQ(d.names(), "L0 L1 L2 L3 ");

   EXPECT_EQ(d.current(), 0);

}


TEST(LayerRow, TheArrowsSwapWithTheNeighbourAndSelectItUnlessAtTheEnd)
{

   // A second click before the list is refreshed moves the same layer on.
   struct case_t { long long iIndex; bool bUp; int iClicks; const char * names; long long iCurrent; };

   const case_t cases[] =
   {
      { 3, true, 1, "L0 L1 L2 L3 ", 0 },
      { 1, true, 1, "L0 L2 L1 L3 ", 2 },
      { 0, false, 1, "L0 L1 L2 L3 ", 0 },
      { 2, false, 1, "L0 L2 L1 L3 ", 1 },
      { 1, true, 2, "L0 L2 L3 L1 ", 3 },
      { 2, false, 2, "L2 L0 L1 L3 ", 0 },
   };

   for (const auto & c : cases)
   {

      rows_design d;

      auto prow = d.m_rowa[c.iIndex];

      auto pbutton = c.bUp ? prow->m_pitem->m_pbuttonFirst : prow->m_pitem->m_pbuttonSecond;

      for (int i = 0; i < c.iClicks; i++)
      {

         d.click(pbutton);

      }

      EXPECT_EQ(d.names(), c.names) << c.iIndex << c.bUp << c.iClicks;

      EXPECT_EQ(d.current(), c.iCurrent) << c.iIndex << c.bUp << c.iClicks;

   }

}


TEST(LayerRow, UncheckingVisibleHidesTheLayerOnceAndARefreshSetsTheBoxQuietly)
{

   rows_design d;

   auto prow = d.m_rowa[2];

   auto player = d.global()->m_pproject->m_layera[2];

   ASSERT_TRUE(prow->m_pitem->m_pcheckboxVisible->m_bChecked);

   player->m_bChanged = false;

   d.global()->m_bProjectChanged = false;

   d.click(prow->m_pitem->m_pcheckboxVisible);

   EXPECT_FALSE(prow->m_pitem->m_pcheckboxVisible->m_bChecked);

   EXPECT_TRUE(player->m_bHidden);

   EXPECT_TRUE(player->m_bChanged);

   EXPECT_TRUE(d.global()->take_project_changed()) << "the views are redrawn";

   // A box that already agrees with its layer changes nothing.
   player->m_bChanged = false;

   prow->on_visible(false);

   EXPECT_FALSE(player->m_bChanged);

   EXPECT_FALSE(d.global()->take_project_changed());

   // The refresh follows the layer without the callback.
   player->m_bHidden = false;

   d.refresh();

   EXPECT_TRUE(prow->m_pitem->m_pcheckboxVisible->m_bChecked);

   player->m_bHidden = true;

   d.refresh();

   EXPECT_FALSE(prow->m_pitem->m_pcheckboxVisible->m_bChecked);

   EXPECT_FALSE(player->m_bChanged) << "no callback ran";

   EXPECT_FALSE(d.global()->take_project_changed());

}


TEST(LayerRow, AStaleIndexMovesNothing)
{

   // The last row's index left one past the end, and two past it.
   for (const char * pszLeft : { "L0 L1 L2 ", "L0 L1 " })
   {

      rows_design d;

      auto prow = d.m_rowa[3];

      d.global()->m_pproject->m_layera.erase_at(3);

      if (std::string(pszLeft) == "L0 L1 ")
      {

         d.global()->m_pproject->m_layera.erase_at(2);

      }

      prow->move_up();

      prow->move_down();

      prow->on_visible(false);

      EXPECT_FALSE(d.m_rowa[0]->on_drag_over(d.m_rowa[0]->m_pitem->m_pinfo, prow->m_pitem->m_pinfo));

      EXPECT_EQ(d.names(), pszLeft);

   }

}


// A command removed a layer and the list is not refreshed yet: each row still shows its own
// layer, and acts on it, not on the one that took its place.
TEST(LayerRow, ARowActsOnItsOwnLayerBeforeTheListIsRefreshed)
{

   rows_design d;

   d.m_pscreen->set_current_layer(0);

   d.global()->delete_current_layer();

   ASSERT_EQ(d.names(), "L1 L2 L3 ");

   auto & layera = d.global()->m_pproject->m_layera;

   d.click(d.m_rowa[2]->m_pitem->m_pcheckboxVisible);

   EXPECT_TRUE(layera[1]->m_bHidden) << "L2";

   EXPECT_FALSE(layera[2]->m_bHidden) << "L3";

   // A press on the figures takes the mouse, which needs a native window: the click's callback.
   d.m_rowa[3]->m_pitem->m_pinfo->on_click();

   EXPECT_EQ(d.current(), 2) << "L3";

   d.click(d.m_rowa[1]->m_pitem->m_pbuttonFirst);

   EXPECT_EQ(d.names(), "L2 L1 L3 ");

}


namespace
{


   // The preset list's rows after a refresh, preset 0 on top, in the list's child order.
   std::vector < PresetRow * > preset_rows(rows_design & d)
   {

      d.refresh();

      std::vector < PresetRow * > rowa;

      for (auto & pchild : d.preset_list()->m_children)
      {

         rowa.push_back(dynamic_cast < PresetRow * >(pchild.get()));

         EXPECT_NE(rowa.back(), nullptr) << "a preset row";

      }

      auto & presets = d.global()->get_presets();

      EXPECT_EQ(rowa.size(), (size_t) presets.get_count());

      for (size_t i = 0; i < rowa.size() && i < (size_t) presets.get_count(); i++)
      {

         EXPECT_EQ(rowa[i]->m_pitem, rows_design::item(d.preset_list(), presets[(long long) i].get())) << i;

      }

      return rowa;

   }


   std::string preset_names(rows_design & d)
   {

      std::string str;

      for (auto & player : d.global()->get_presets())
      {

         str += std::string(player->m_strName.c_str()) + " ";

      }

      return str;

   }


} // namespace


TEST(PresetRow, AddToPresetPutsTheNewestOnTopAndRewritesTheAutosaveEachTime)
{

   rows_design d;

   d.global()->get_presets().clear();

   EXPECT_TRUE(preset_rows(d).empty());

   auto pbuttonAdd = d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd;

   d.global()->m_pproject->m_layera[0]->m_strName = "A";

   d.global()->m_pproject->m_layera[1]->m_strName = "B";

   std::string strAutosave;

   for (long long i : { 0, 1 })
   {

      d.m_pscreen->set_current_layer(i);

      d.click(pbuttonAdd);

      auto str = d.autosave_text();

      EXPECT_NE(str, strAutosave) << i;

      strAutosave = str;

   }

   EXPECT_EQ(preset_names(d), "B A ");

   EXPECT_EQ(preset_rows(d).size(), 2);

   EXPECT_NE(strAutosave.find("B"), std::string::npos);

   // A picture layer current changes nothing.
   d.global()->m_pproject->add_image_layer();

   d.m_pscreen->set_current_layer(0);

   d.click(pbuttonAdd);

   EXPECT_EQ(preset_names(d), "B A ");

   EXPECT_EQ(d.autosave_text(), strAutosave);

}


TEST(PresetRow, TheRowHoldsCloneAndADeleteButtonWithItsTooltip)
{

   rows_design d;

   d.global()->get_presets().clear();

   d.click(d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd);

   auto rowa = preset_rows(d);

   ASSERT_EQ(rowa.size(), 1);

   auto & children = rowa[0]->m_pitem->m_pinfo->m_children;

   ASSERT_GE(children.size(), 2);

   auto pclone = dynamic_cast < ::nanoui::Button * >(children[children.size() - 2].m_p);

   auto pdelete = dynamic_cast < ::nanoui::Button * >(children[children.size() - 1].m_p);

   ASSERT_TRUE(pclone && pdelete);

   EXPECT_EQ(std::string(pclone->m_strCaption.c_str()), "Clone");

   EXPECT_EQ(std::string(pdelete->m_strCaption.c_str()), "-");

   EXPECT_EQ(std::string(pdelete->m_strTooltip.c_str()), "Delete this preset.");

}


TEST(PresetRow, CloneTwiceAddsTwoLayersWithDifferentNames)
{

   rows_design d;

   d.global()->get_presets().clear();

   d.click(d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd);

   auto rowa = preset_rows(d);

   ASSERT_EQ(rowa.size(), 1);

   for (int i = 0; i < 2; i++)
   {

      d.click(rowa[0]->m_pitem->m_pbuttonClone);

   }

   auto & layera = d.global()->m_pproject->m_layera;

   ASSERT_EQ(layera.size(), 6);

   EXPECT_NE(std::string(layera[4]->m_strName.c_str()), std::string(layera[5]->m_strName.c_str()));

   EXPECT_EQ(d.current(), 5) << "the last copy is current";

   // The row's figures select nothing and take part in no drag.
   EXPECT_FALSE(rowa[0]->m_pitem->m_pinfo->on_click.is_set());

   EXPECT_FALSE(rowa[0]->on_drag_over.is_set());

   EXPECT_EQ(rowa[0]->m_pitem->m_pinfo->m_pwidgetDragGroup, nullptr);

}


TEST(PresetRow, DeletingTheOnlyPresetEmptiesTheListAndAStaleIndexDoesNothing)
{

   rows_design d;

   d.global()->get_presets().clear();

   d.click(d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd);

   auto rowa = preset_rows(d);

   ASSERT_EQ(rowa.size(), 1);

   auto strWithOne = d.autosave_text();

   auto prow = rowa[0];

   d.click(prow->m_pitem->m_pbuttonFirst);

   EXPECT_EQ(d.global()->get_presets().get_count(), 0);

   auto strEmpty = d.autosave_text();

   EXPECT_NE(strEmpty, strWithOne) << "rewritten";

   // The row's index is stale now: neither delete nor clone may act or throw.
   prow->delete_preset();

   prow->clone_preset();

   EXPECT_EQ(d.global()->m_pproject->m_layera.size(), 4);

   EXPECT_EQ(d.autosave_text(), strEmpty);

   EXPECT_TRUE(preset_rows(d).empty());

}


// Two quick deletes, the second before the list is refreshed: the second row's own preset
// goes, not the one that took its place, and a clone copies the row's own preset.
TEST(PresetRow, ARowActsOnItsOwnPresetBeforeTheListIsRefreshed)
{

   rows_design d;

   d.global()->get_presets().clear();

   for (long long i : { 3, 2, 1, 0 })
   {

      d.m_pscreen->set_current_layer(i);

      d.global()->store_preset();

   }

   auto rowa = preset_rows(d);

   ASSERT_EQ(preset_names(d), "L0 L1 L2 L3 ");

   d.click(rowa[0]->m_pitem->m_pbuttonFirst);

   d.click(rowa[1]->m_pitem->m_pbuttonFirst);

   EXPECT_EQ(preset_names(d), "L2 L3 ");

   d.click(rowa[3]->m_pitem->m_pbuttonClone);

   auto & layera = d.global()->m_pproject->m_layera;

   ASSERT_EQ(layera.size(), 5);

   EXPECT_EQ(std::string(layera.last()->m_strName.c_str()).substr(0, 2), "L3");

}


TEST(LayerRow, TheListBuildsTheBoxTheSpacerAndTheArrowsAfterTheFigures)
{

   rows_design d;

   for (auto prow : d.m_rowa)
   {

      auto pitem = prow->m_pitem;

      ASSERT_EQ(prow->m_children.size(), 2);

      EXPECT_EQ(prow->m_children[0].get(), (::nanoui::Widget *) pitem->m_pinfo);

      EXPECT_EQ(prow->m_children[1].get(), (::nanoui::Widget *) pitem->m_ppreview);

      EXPECT_EQ(pitem->m_ppreview->m_point.x, pitem->m_pinfo->m_point.x + pitem->m_pinfo->m_size.cx) << "the picture right beside the figures";

      auto & children = pitem->m_pinfo->m_children;

      ASSERT_EQ(children.size(), 12);

      auto pbox = dynamic_cast < CheckboxWithFocus * >(children[8].get());

      ASSERT_NE(pbox, nullptr);

      EXPECT_EQ(pbox, pitem->m_pcheckboxVisible);

      EXPECT_EQ(std::string(pbox->m_strCaption.c_str()), "Visible");

      EXPECT_TRUE(pbox->m_bChecked);

      auto pspacer = dynamic_cast < NOP * >(children[9].get());

      ASSERT_NE(pspacer, nullptr);

      EXPECT_EQ(pspacer->m_sizePreferred, (::size_type < int >{ 20, 20 }));

      EXPECT_EQ(children[10].get(), (::nanoui::Widget *) pitem->m_pbuttonFirst);

      EXPECT_EQ(children[11].get(), (::nanoui::Widget *) pitem->m_pbuttonSecond);

      EXPECT_EQ(pitem->m_pbuttonFirst->m_iIcon, 1) << "up";

      EXPECT_EQ(pitem->m_pbuttonSecond->m_iIcon, 9) << "down";

      for (auto pbutton : { pitem->m_pbuttonFirst, pitem->m_pbuttonSecond })
      {

         EXPECT_TRUE(pbutton->m_strCaption.is_empty());

         EXPECT_EQ(pbutton->m_iIconPosition, ::nanoui::e_icon_position_right);

      }

      EXPECT_EQ(pitem->m_pbuttonClone, nullptr);

   }


   // The arrows are loaded once: a refresh keeps their handles.
   const int iLoads = d.m_context.m_iLoads;

   EXPECT_GT(iLoads, 0);

   d.refresh();

   EXPECT_EQ(d.m_context.m_iLoads, iLoads);

}


// Only the lighting of the row left and of the one made current changes: the other rows are
// not drawn again, nor are the lists refilled, nor is a tool window drawn whole (its controls
// showing another value ask for themselves).
TEST(LayerRow, AChangeOfCurrentLayerAsksForTheTwoRowsWhoseLightingChangedAndNoWholeToolWindow)
{

   rows_design d;

   struct change { long long m_iFrom; long long m_iTo; };

   const change changea[] = { { 0, 2 }, { 2, 3 }, { 3, 1 } };

   for (const auto & c : changea)
   {

      d.m_pscreen->set_current_layer(c.m_iFrom);

      {

         std::lock_guard lock(d.m_phost->m_mutexRedraw);

         d.m_phost->m_rectanglesRedraw.clear();

         d.m_phost->m_bRedrawAll = false;

      }

      d.m_pscreen->set_current_layer(c.m_iTo);

      std::lock_guard lock(d.m_phost->m_mutexRedraw);

      EXPECT_FALSE(d.m_phost->m_bRedrawAll);

      EXPECT_FALSE(d.m_pscreen->m_bRefreshLayerList.load()) << c.m_iTo;

      for (long long i = 0; i < 4; i++)
      {

         const auto rectangleRow = d.m_rowa[i]->host_rectangle();

         const bool bAsked = std::any_of(d.m_phost->m_rectanglesRedraw.begin(), d.m_phost->m_rectanglesRedraw.end(), [&](const ::rectangle_type < int > & r)
         {
            return r.left < rectangleRow.right && rectangleRow.left < r.right && r.top < rectangleRow.bottom && rectangleRow.top < r.bottom;
         });

         EXPECT_EQ(bAsked, i == c.m_iFrom || i == c.m_iTo) << c.m_iFrom << " to " << c.m_iTo << ": the row of L" << i;

      }

      for (auto pwindow : d.m_pscreen->m_settingsbasewindowa)
      {

         ASSERT_GT(pwindow->m_size.cx, 0);

         EXPECT_EQ(std::find(d.m_phost->m_rectanglesRedraw.begin(), d.m_phost->m_rectanglesRedraw.end(), pwindow->host_rectangle()), d.m_phost->m_rectanglesRedraw.end()) << pwindow->m_strTitle.c_str();

      }

   }

   // So does the hover moved from one row to another: the row it left and the one it lights.
   auto plist = d.layer_list();

   plist->set_hover_item(d.m_rowa[0]);

   {

      std::lock_guard lock(d.m_phost->m_mutexRedraw);

      d.m_phost->m_rectanglesRedraw.clear();

   }

   plist->set_hover_item(d.m_rowa[2]);

   EXPECT_FALSE(d.m_pscreen->m_bRedrawRequested) << "the frame is posted, not only asked for";

   std::lock_guard lock(d.m_phost->m_mutexRedraw);

   const auto rectangleLeft = d.m_rowa[0]->host_rectangle();

   EXPECT_TRUE(std::any_of(d.m_phost->m_rectanglesRedraw.begin(), d.m_phost->m_rectanglesRedraw.end(), [&](const ::rectangle_type < int > & r)
   {
      return r.left < rectangleLeft.right && rectangleLeft.left < r.right && r.top < rectangleLeft.bottom && rectangleLeft.top < r.bottom;
   })) << "the row the hover left";

}


namespace
{


   // A row that counts its draws.
   class counted_row :
      public ::nanoui::Widget
   {
   public:


      int m_iDrawn = 0;


      using ::nanoui::Widget::Widget;


      void draw(::nano2d::context *) override { m_iDrawn++; }


   };


} // namespace


// A list is as tall as its rows, its scroll panel shows a part: a row out of that part is not
// drawn, so a frame asked for a place it overlaps in the host (the other list's) skips it.
TEST(ScrollList, RowsOutOfTheScrollPanelsViewAreNotDrawn)
{

   rows_design d;

   auto ppanel = ::pointer < ::nanoui::VScrollPanel >::adopt(new ::nanoui::VScrollPanel(d.m_pscreen.get()));

   ppanel->m_size = { 200, 100 };

   auto plist = ::pointer < ::Halvern_VestrelPro::ScrollList >::adopt(new ::Halvern_VestrelPro::ScrollList(ppanel.get(), d.global(), false));

   plist->m_size = { 200, 400 };

   ppanel->m_fChildPreferredHeight = 400.f;

   std::vector < ::pointer < counted_row > > rowa;

   for (int i = 0; i < 8; i++)
   {

      auto prow = ::pointer < counted_row >::adopt(new counted_row(plist.get()));

      prow->m_point = { 0, 50 * i };

      prow->m_size = { 200, 50 };

      rowa.push_back(prow);

   }

   // At the top the first two rows show, at the end the last two; one pixel on shows a third.
   struct case_t { float fScroll; std::vector < int > drawn; };

   const case_t cases[] =
   {
      { 0.f, { 1, 1, 0, 0, 0, 0, 0, 0 } },
      { 1.f, { 0, 0, 0, 0, 0, 0, 1, 1 } },
      { 1.f / 300.f, { 1, 1, 1, 0, 0, 0, 0, 0 } },
   };

   for (const auto & c : cases)
   {

      ppanel->m_fScroll = c.fScroll;

      for (auto & prow : rowa)
      {

         prow->m_iDrawn = 0;

      }

      ::nanoui_test::recording_context context;

      plist->draw(&context);

      std::vector < int > drawn;

      for (auto & prow : rowa)
      {

         drawn.push_back(prow->m_iDrawn);

      }

      EXPECT_EQ(drawn, c.drawn) << "scroll " << c.fScroll;

   }

   ppanel->remove_from_parent();

}


TEST(LayerRow, TheCurrentLayersRowIsTheListsCurrentItem)
{

   rows_design d;

   auto plist = d.layer_list();

   for (long long i : { 2, 0, 3 })
   {

      d.m_pscreen->set_current_layer(i);

      EXPECT_EQ(plist->current_item(), (::nanoui::Widget *) d.m_rowa[i]) << i;

      EXPECT_EQ(d.m_rowa[i]->background_color(), d.m_rowa[i]->m_colorCurrent) << i;

      EXPECT_NE(d.m_rowa[(i + 1) % 4]->background_color(), d.m_rowa[i]->m_colorCurrent) << i;

   }

   EXPECT_EQ(d.preset_list()->current_item(), nullptr) << "no preset row is current";

}


TEST(LayerRow, ARefreshGivesTheRowItsLayersNewIndex)
{

   rows_design d;

   auto prow = d.m_rowa[1];

   d.click(prow->m_pitem->m_pbuttonFirst);

   ASSERT_EQ(d.names(), "L0 L2 L1 L3 ");

   d.refresh();

   EXPECT_EQ(prow->m_pitem->m_iIndex, 2);

   d.click(prow->m_pitem->m_pbuttonFirst);

   EXPECT_EQ(d.names(), "L0 L2 L3 L1 ");

   EXPECT_EQ(d.current(), 3);

   d.refresh();

   EXPECT_EQ(d.layer_list()->m_children[0].get(), (::nanoui::Widget *) prow) << "the last layer's row on top";

}
