#include "led_design/document/Global.h"
#include "led_design/layer/image_layer.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/LayerRow.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/PresetRow.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/shell/MainScreen.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/button.h"

#include "../../veru/nanoui/recording_context.h"
#include "../shell/main_screen_design.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::LayerRow;
   using ::Halvern_VestrelPro::PresetRow;


   // The main screen with its right panel over a project of four screen layers L0 to L3
   // (L3 last), a row for each in the layer list, last layer first, and a data folder for
   // the autosave file.
   class rows_design :
      public led_design_test::main_screen_design
   {
   public:


      // One folder per test: the suites run side by side.
      led_design_test::temporary_folder m_folder{ (std::string("vestrel_list_rows_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str() };
      std::vector < LayerRow * > m_rowa;
      ::nanoui_test::recording_context m_context;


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

         auto plist = m_pscreen->m_prightpanel->m_playerlist->m_plist;

         m_rowa.resize(4);

         for (int i = 3; i >= 0; i--)
         {

            m_rowa[i] = ::pointer < LayerRow >::adopt(new LayerRow(plist, global())).get();

            m_rowa[i]->update(i);

         }

         m_pscreen->place_main_widgets(1280, 1061);

         // The rows stand on their own here: the list's refresh would put its own rows back.
         m_pscreen->m_bRefreshRightPanel = false;

         m_pscreen->perform_layout(&m_context);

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
      // starts as the press starts it, without the capture.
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


      std::string autosave_text()
      {

         std::ifstream stream(m_folder.m_path / "autosaved.hvnx_presets", std::ios::binary);

         std::ostringstream ss;

         ss << stream.rdbuf();

         return ss.str();

      }


   };


} // namespace


TEST(LayerRow, DraggingTheFirstLayersRowOverTheThirdsMovesItThereAndSelectsIt)
{

   rows_design d;

   ASSERT_GT(d.m_rowa[0]->m_pinfo->m_size.cy, 0) << "laid out";

   ASSERT_NE(d.middle(d.m_rowa[0]->m_pinfo), d.middle(d.m_rowa[2]->m_pinfo));

   d.drag(d.m_rowa[0]->m_pinfo, d.m_rowa[2]->m_pinfo);

   EXPECT_EQ(d.names(), "L1 L2 L0 L3 ");

   EXPECT_EQ(d.current(), 2);

}


TEST(LayerRow, DraggingOverTheRowsOwnWidgetsMovesNothing)
{

   rows_design d;

   auto prow = d.m_rowa[1];

   EXPECT_FALSE(prow->on_drag_over(prow, prow->m_pinfo));

   EXPECT_FALSE(prow->on_drag_over(prow->m_pinfo, prow->m_pinfo));

   d.drag(prow->m_pinfo, prow->m_pcheckboxVisible);

   EXPECT_EQ(d.names(), "L0 L1 L2 L3 ");

   EXPECT_EQ(d.current(), 0);

}


TEST(LayerRow, TheArrowsSwapWithTheNeighbourAndSelectItUnlessAtTheEnd)
{

   struct case_t { long long iIndex; bool bUp; const char * names; long long iCurrent; };

   const case_t cases[] =
   {
      { 3, true, "L0 L1 L2 L3 ", 0 },
      { 1, true, "L0 L2 L1 L3 ", 2 },
      { 0, false, "L0 L1 L2 L3 ", 0 },
      { 2, false, "L0 L2 L1 L3 ", 1 },
   };

   for (const auto & c : cases)
   {

      rows_design d;

      auto prow = d.m_rowa[c.iIndex];

      auto pbutton = c.bUp ? prow->m_pbuttonUp : prow->m_pbuttonDown;

      auto point = d.middle(pbutton);

      d.m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, true, false, 0);

      d.m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, false, false, 0);

      EXPECT_EQ(d.names(), c.names) << c.iIndex << c.bUp;

      EXPECT_EQ(d.current(), c.iCurrent) << c.iIndex << c.bUp;

   }

}


TEST(LayerRow, UncheckingVisibleHidesTheLayerOnceAndARefreshSetsTheBoxQuietly)
{

   rows_design d;

   auto prow = d.m_rowa[2];

   auto player = d.global()->m_pproject->m_layera[2];

   ASSERT_TRUE(prow->m_pcheckboxVisible->m_bChecked);

   player->m_bChanged = false;

   d.global()->m_bProjectChanged = false;

   auto point = d.middle(prow->m_pcheckboxVisible);

   d.m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, true, false, 0);

   d.m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, false, false, 0);

   EXPECT_FALSE(prow->m_pcheckboxVisible->m_bChecked);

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

   d.m_rowa[2]->update(2);

   EXPECT_TRUE(prow->m_pcheckboxVisible->m_bChecked);

   player->m_bHidden = true;

   d.m_rowa[2]->update(2);

   EXPECT_FALSE(prow->m_pcheckboxVisible->m_bChecked);

   EXPECT_FALSE(player->m_bChanged) << "no callback ran";

   EXPECT_FALSE(d.global()->take_project_changed());

}


TEST(LayerRow, AStaleIndexMovesNothing)
{

   rows_design d;

   auto prow = d.m_rowa[3];

   d.global()->m_pproject->m_layera.erase_at(3);

   d.global()->m_pproject->m_layera.erase_at(2);

   prow->move_up();

   prow->move_down();

   prow->on_visible(false);

   EXPECT_FALSE(d.m_rowa[0]->on_drag_over(d.m_rowa[0]->m_pinfo, prow->m_pinfo));

   EXPECT_EQ(d.names(), "L0 L1 ");

}


namespace
{


   // Rows of the preset list for the collection as it stands, preset 0 on top.
   std::vector < PresetRow * > preset_rows(rows_design & d)
   {

      auto plist = d.m_pscreen->m_prightpanel->m_ppresetlist->m_plist;

      while (plist->m_children.get_count() > 0)
      {

         plist->m_children.last()->dispose();

         plist->remove_child(plist->m_children.last().get());

      }

      std::vector < PresetRow * > rowa;

      for (long long i = 0; i < d.global()->get_presets().get_count(); i++)
      {

         rowa.push_back(::pointer < PresetRow >::adopt(new PresetRow(plist, d.global())).get());

         rowa.back()->update(i);

      }

      d.m_pscreen->m_bRefreshRightPanel = false;

      d.m_pscreen->perform_layout(&d.m_context);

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


   void click(rows_design & d, ::nanoui::Widget * pwidget)
   {

      auto point = d.middle(pwidget);

      d.m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, true, false, 0);

      d.m_pscreen->mouse_button_event(point, ::nanoui::e_mouse_button_left, false, false, 0);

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

      click(d, pbuttonAdd);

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

   click(d, pbuttonAdd);

   EXPECT_EQ(preset_names(d), "B A ");

   EXPECT_EQ(d.autosave_text(), strAutosave);

}


TEST(PresetRow, TheRowHoldsCloneAndADeleteButtonWithItsTooltip)
{

   rows_design d;

   d.global()->get_presets().clear();

   click(d, d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd);

   auto rowa = preset_rows(d);

   ASSERT_EQ(rowa.size(), 1);

   auto & children = rowa[0]->m_pinfo->m_children;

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

   click(d, d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd);

   auto rowa = preset_rows(d);

   ASSERT_EQ(rowa.size(), 1);

   for (int i = 0; i < 2; i++)
   {

      click(d, rowa[0]->m_pbuttonClone);

   }

   auto & layera = d.global()->m_pproject->m_layera;

   ASSERT_EQ(layera.size(), 6);

   EXPECT_NE(std::string(layera[4]->m_strName.c_str()), std::string(layera[5]->m_strName.c_str()));

   EXPECT_EQ(d.current(), 5) << "the last copy is current";

   // The row's figures select nothing and take part in no drag.
   EXPECT_FALSE(rowa[0]->m_pinfo->on_click.is_set());

   EXPECT_FALSE(rowa[0]->on_drag_over.is_set());

   EXPECT_EQ(rowa[0]->m_pinfo->m_pwidgetDragGroup, nullptr);

}


TEST(PresetRow, DeletingTheOnlyPresetEmptiesTheListAndAStaleIndexDoesNothing)
{

   rows_design d;

   d.global()->get_presets().clear();

   click(d, d.m_pscreen->m_prightpanel->m_ppresetlist->m_pbuttonAdd);

   auto rowa = preset_rows(d);

   ASSERT_EQ(rowa.size(), 1);

   auto strWithOne = d.autosave_text();

   auto prow = rowa[0];

   click(d, prow->m_pbuttonDelete);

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
