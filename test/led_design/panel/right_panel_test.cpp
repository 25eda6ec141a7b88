#include "led_design/document/Global.h"
#include "led_design/panel/AddLayerContextMenu.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/shell/MainScreen.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/SettingsBoxes.h"
#include "veru/string/number_text.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/check_box.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/vscroll_panel.h"

#include "../../veru/nanoui/recording_context.h"
#include "../shell/main_screen_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>


namespace
{


   using ::Halvern_VestrelPro::RightPanel;
   using ::Halvern_VestrelPro::RightPanelList;


   // A frame under a plain parent whose toolbar is exactly one widget of the given height.
   class measured_frame
   {
   public:


      ::pointer < ::nanoui::Widget > m_pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));
      ::pointer < ::Global > m_pglobal = ::pointer < ::Global >::adopt(new ::Global());
      RightPanelList * m_pframe;
      ::nanoui_test::recording_context m_context;


      explicit measured_frame(int iToolbarHeight)
      {

         m_pframe = ::pointer < RightPanelList >::adopt(new RightPanelList(m_pparent, m_pglobal, false)).get();

         auto pwidget = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(m_pframe->m_ptoolbar)).get();

         pwidget->set_fixed_size({ 50, iToolbarHeight });

         pwidget->set_size({ 50, iToolbarHeight });

      }


      ~measured_frame()
      {

         m_pparent->dispose();

      }


      void layout() { m_pframe->defer_layout(&m_context); }


   };


   ::size_type < int > fixed(::nanoui::Widget * pwidget) { return pwidget->m_sizeFixed; }


   // The main screen with its right panel and add-layer menu.
   class panel_design :
      public led_design_test::main_screen_design
   {
   public:


      panel_design() { m_pscreen->create_right_panel(); }


   };


} // namespace


TEST(RightPanel, EachFrameGetsHalfTheHeightLessTheGap)
{

   panel_design d;

   auto ppanel = d.m_pscreen->m_prightpanel;

   ASSERT_TRUE(ppanel);

   ASSERT_EQ(ppanel->m_children.size(), 2);

   EXPECT_EQ(ppanel->m_children[0].m_p, static_cast < ::nanoui::Widget * >(ppanel->m_ppresetlist)) << "presets above";

   EXPECT_EQ(ppanel->m_children[1].m_p, static_cast < ::nanoui::Widget * >(ppanel->m_playerlist));

   struct case_t { int iHeight; int iPanel; };

   const case_t cases[] = { { 1001, 495 }, { 1000, 495 }, { 11, 0 } };

   for (const auto & c : cases)
   {

      ppanel->set_fixed_size({ 280, c.iHeight });

      EXPECT_EQ(fixed(ppanel), (::size_type < int >{ 280, c.iHeight })) << c.iHeight;

      EXPECT_EQ(fixed(ppanel->m_playerlist), (::size_type < int >{ 280, c.iPanel })) << c.iHeight;

      EXPECT_EQ(fixed(ppanel->m_ppresetlist), (::size_type < int >{ 280, c.iPanel })) << c.iHeight;

   }

   // The main screen keeps it along its right edge below the top panel.
   d.m_pscreen->place_main_widgets(1280, 1061);

   EXPECT_EQ(ppanel->m_point, (::point_type < int >{ 1000, 60 }));

   EXPECT_EQ(fixed(ppanel->m_playerlist), (::size_type < int >{ 280, 495 }));

   // Its background is filled over its whole place before the lists draw.
   ppanel->m_size = { 280, 1001 };

   ::nanoui_test::recording_context context;

   ppanel->draw(&context);

   ASSERT_GE(context.m_calla.size(), 4u);

   EXPECT_EQ(context.m_calla[1], "fill_color ff1d1d1d");

   EXPECT_EQ(context.m_calla[2], "rect 1000 60 280 1001");

   EXPECT_EQ(context.m_calla[3], "fill");

}


TEST(RightPanelList, TheNextLayoutGivesTheScrollPanelAndTheListWhatTheToolbarLeaves)
{

   measured_frame f(25);

   f.m_pframe->set_fixed_size({ 300, 495 });

   EXPECT_EQ(fixed(f.m_pframe), (::size_type < int >{ 300, 495 }));

   EXPECT_EQ(fixed(f.m_pframe->m_pscrollpanel), (::size_type < int >{ 0, 0 })) << "nothing before the layout";

   f.layout();

   EXPECT_EQ(fixed(f.m_pframe->m_pscrollpanel), (::size_type < int >{ 300, 460 }));

   EXPECT_EQ(f.m_pframe->m_pscrollpanel->m_size, (::size_type < int >{ 300, 460 }));

   EXPECT_EQ(fixed(f.m_pframe->m_plist), (::size_type < int >{ 288, 460 }));

   EXPECT_EQ(f.m_pframe->m_plist->m_size, (::size_type < int >{ 288, 460 }));

   ASSERT_EQ(f.m_pframe->m_pscrollpanel->m_children.size(), 1);

   EXPECT_EQ(f.m_pframe->m_pscrollpanel->m_children[0].m_p, static_cast < ::nanoui::Widget * >(f.m_pframe->m_plist));

   // The toolbar lies 5 below the scroll panel.
   f.m_pframe->perform_layout(&f.m_context, true);

   EXPECT_EQ(f.m_pframe->m_ptoolbar->m_point.y, f.m_pframe->m_pscrollpanel->m_point.y + 460 + 5);

}


TEST(RightPanelList, OnlyTheLaterOfTwoSizesBeforeALayoutApplies)
{

   measured_frame f(25);

   f.m_pframe->set_fixed_size({ 300, 495 });

   f.m_pframe->set_fixed_size({ 200, 300 });

   f.layout();

   EXPECT_EQ(fixed(f.m_pframe->m_pscrollpanel), (::size_type < int >{ 200, 265 }));

   EXPECT_EQ(fixed(f.m_pframe->m_plist), (::size_type < int >{ 188, 265 }));

   // The pending sizing ran once: a second layout changes nothing set by hand since.
   f.m_pframe->m_plist->set_fixed_size({ 1, 1 });

   f.layout();

   EXPECT_EQ(fixed(f.m_pframe->m_plist), (::size_type < int >{ 1, 1 }));

}


namespace
{


   struct control_t { const char * caption; int iWidth; const char * tooltip; };


   // The toolbar's first buttons: caption, fixed width (0: none) and tooltip.
   void expect_buttons(::nanoui::Widget * ptoolbar, const control_t * pcontrol, int iCount)
   {

      ASSERT_GE((int) ptoolbar->m_children.size(), iCount);

      for (int i = 0; i < iCount; i++)
      {

         auto pbutton = dynamic_cast < ::nanoui::Button * >(ptoolbar->m_children[i].m_p);

         ASSERT_TRUE(pbutton) << i;

         EXPECT_EQ(std::string(pbutton->m_strCaption.c_str()), pcontrol[i].caption);

         EXPECT_EQ(pbutton->m_sizeFixed.cx, pcontrol[i].iWidth) << pcontrol[i].caption;

         EXPECT_EQ(pbutton->m_sizeFixed.cy, 0) << pcontrol[i].caption << ": as high as the bar makes it";

         EXPECT_EQ(std::string(pbutton->m_strTooltip.c_str()), pcontrol[i].tooltip) << pcontrol[i].caption;

      }

   }


} // namespace


TEST(RightPanelList, TheToolbarsHoldTheirCommandsInOrder)
{

   panel_design d;

   const control_t layercontrols[] =
   {
      { "Clone Current", 80, "Duplicate currently selected layer and add it to top." },
      { "+", 0, "Append completely new layer to top." },
      { "-", 0, "Remove active layer." },
   };

   const control_t presetcontrols[] =
   {
      { "Load Presets", 80, "" },
      { "Save Presets", 80, "" },
      { "Add to Preset", 80, "" },
   };

   auto playerbar = d.m_pscreen->m_prightpanel->m_playerlist->m_ptoolbar;

   ASSERT_EQ(playerbar->m_children.size(), 4);

   expect_buttons(playerbar, layercontrols, 3);

   auto pcheckbox = dynamic_cast < ::nanoui::CheckBox * >(playerbar->m_children[3].m_p);

   ASSERT_TRUE(pcheckbox);

   EXPECT_EQ(std::string(pcheckbox->m_strCaption.c_str()), "Draw Current Only");

   EXPECT_EQ(std::string(pcheckbox->m_strTooltip.c_str()), "Force all layers except current be transparent.");

   EXPECT_FALSE(pcheckbox->m_bChecked);

   auto ppresetbar = d.m_pscreen->m_prightpanel->m_ppresetlist->m_ptoolbar;

   ASSERT_EQ(ppresetbar->m_children.size(), 3);

   expect_buttons(ppresetbar, presetcontrols, 3);

   // Both bars lay their controls out in a row, 5 apart.
   for (auto pbar : { playerbar, ppresetbar })
   {

      auto playout = dynamic_cast < ::nanoui::BoxLayout * >(pbar->m_playout.get());

      ASSERT_TRUE(playout);

      EXPECT_EQ(playout->m_iSpacing, 5);

   }

}


// The canvas reads the box when it builds a frame: a toggle marks the lists and the frame.
TEST(LayerList, DrawCurrentOnlyReloadsTheListsAndRedrawsTheViews)
{

   panel_design d;

   auto pcheckbox = d.m_pscreen->m_prightpanel->m_playerlist->m_pcheckboxDrawCurrentOnly;

   ::action_context actioncontext;

   actioncontext.m_uFlags = ::e_action_context_user;

   for (bool bChecked : { true, false })
   {

      d.m_pscreen->m_bRefreshRightPanel = false;

      d.global()->m_bProjectChanged = false;

      pcheckbox->set_checked(bChecked, actioncontext);

      EXPECT_EQ(pcheckbox->m_bChecked, bChecked);

      EXPECT_TRUE(d.m_pscreen->m_bRefreshRightPanel.load()) << bChecked;

      EXPECT_TRUE(d.global()->m_bProjectChanged.load()) << bChecked;

   }

}


TEST(RightPanel, AMarkedPanelRefillsItsListsAtTheScreensNextLayout)
{

   panel_design d;

   ::nanoui_test::recording_context context;

   d.m_pscreen->m_bRefreshRightPanel = true;

   auto plist = d.m_pscreen->m_prightpanel->m_playerlist->m_plist;

   plist->m_bNeedLayout = false;

   d.m_pscreen->perform_layout(&context);

   EXPECT_FALSE(d.m_pscreen->m_bRefreshRightPanel.load());

   EXPECT_TRUE(plist->m_bNeedLayout) << "the refill asks for a new layout";

}


namespace
{


   // Presses and releases the left button at two points of the main screen, through its own
   // dispatch.
   void press_and_release(panel_design & d, const ::point_type < int > & pointPress, const ::point_type < int > & pointRelease)
   {

      d.m_pscreen->mouse_button_event(pointPress, ::nanoui::e_mouse_button_left, true, false, 0);

      d.m_pscreen->mouse_button_event(pointRelease, ::nanoui::e_mouse_button_left, false, false, 0);

   }


   // The add-layer menu opened by "+" as if it was pressed at (500, 700); entry i's middle.
   ::point_type < int > open_menu_entry(panel_design & d, int iEntry)
   {

      d.m_pscreen->m_pointLastMouseButton = { 500, 700 };

      d.m_pscreen->m_prightpanel->m_playerlist->m_pbuttonAdd->m_callback();

      return { 550, 610 + iEntry * 20 + 10 };

   }


} // namespace


TEST(AddLayerContextMenu, PlusOpensItNinetyAboveTheLastPressAtItsFixedSize)
{

   panel_design d;

   auto pmenu = d.m_pscreen->m_paddlayermenu;

   ASSERT_TRUE(pmenu);

   EXPECT_FALSE(pmenu->m_bVisible) << "made hidden";

   EXPECT_EQ(pmenu->m_point, (::point_type < int >{ 1, 1 }));

   ASSERT_EQ(pmenu->m_children.size(), 4);

   const char * const captions[] = { " Led Screen ", " Images ", " Logo ", " Cancel " };

   for (int i = 0; i < 4; i++)
   {

      EXPECT_EQ(pmenu->m_children[i]->m_sizeFixed, (::size_type < int >{ 100, 20 })) << i;

      auto plabel = dynamic_cast < ::nanoui::Label * >(pmenu->m_children[i]->m_children[0].m_p);

      ASSERT_TRUE(plabel) << i;

      EXPECT_EQ(std::string(plabel->m_strCaption.c_str()), captions[i]);

   }

   open_menu_entry(d, 0);

   EXPECT_EQ(pmenu->m_point, (::point_type < int >{ 500, 610 }));

   EXPECT_TRUE(pmenu->m_bVisible);

   EXPECT_EQ(pmenu->m_sizeFixed, (::size_type < int >{ 100, 90 }));

   // Each entry is filled at its size in the menu's grey, the one under the pointer lighter.
   pmenu->m_children[1]->m_bHover = true;

   ::nanoui_test::recording_context context;

   pmenu->draw(&context);

   ASSERT_GE(context.m_calla.size(), 16u);

   for (int i = 0; i < 4; i++)
   {

      EXPECT_EQ(context.m_calla[(size_t) (4 * i + 1)], i == 1 ? "fill_color ff7f3f3f" : "fill_color ff262626") << i;

      const auto & strRect = context.m_calla[(size_t) (4 * i + 2)];

      EXPECT_TRUE(strRect.ends_with(" 100 20")) << i << ": " << strRect;

   }

   // Opened again elsewhere, the place it leaves is drawn again too: the whole screen is asked.
   d.m_pscreen->m_size = { 1280, 1000 };

   d.m_phost->m_rectanglesRedraw.clear();

   d.m_phost->m_bRedrawAll = false;

   d.m_pscreen->m_pointLastMouseButton = { 300, 700 };

   d.m_pscreen->m_prightpanel->m_playerlist->m_pbuttonAdd->m_callback();

   EXPECT_EQ(pmenu->m_point, (::point_type < int >{ 300, 610 }));

   const auto & rectangles = d.m_phost->m_rectanglesRedraw;

   EXPECT_TRUE(d.m_phost->m_bRedrawAll || std::any_of(rectangles.begin(), rectangles.end(), [](const auto & r) { return r.left <= 500 && r.top <= 610 && r.right >= 600 && r.bottom >= 700; }));

}


TEST(AddLayerContextMenu, OnlyAPressAndAReleaseOnOneEntryChooseIt)
{

   panel_design d;

   auto pmenu = d.m_pscreen->m_paddlayermenu;

   auto pproject = d.global()->m_pproject;

   const auto iCount = pproject->m_layera.size();

   // "Images" then "Logo": no click.
   press_and_release(d, open_menu_entry(d, 1), open_menu_entry(d, 2));

   EXPECT_EQ(pproject->m_layera.size(), iCount);

   EXPECT_TRUE(pmenu->m_bVisible) << "a release elsewhere leaves it open";

   // "Cancel" only hides the menu.
   d.m_pscreen->m_bRefreshRightPanel = false;

   auto pointCancel = open_menu_entry(d, 3);

   press_and_release(d, pointCancel, pointCancel);

   EXPECT_FALSE(pmenu->m_bVisible);

   EXPECT_EQ(pproject->m_layera.size(), iCount);

   EXPECT_FALSE(d.m_pscreen->m_bRefreshRightPanel.load());

}


TEST(AddLayerContextMenu, LedScreenAddsAScreenLayerFirstAndRefreshesTheListAndTheCanvas)
{

   panel_design d;

   auto pproject = d.global()->m_pproject;

   const auto iCount = pproject->m_layera.size();

   ::pointer < ::app_layer > playerFirst;

   for (int i = 1; i <= 2; i++)
   {

      d.m_pscreen->m_bRefreshRightPanel = false;

      d.global()->m_bProjectChanged = false;

      auto point = open_menu_entry(d, 0);

      press_and_release(d, point, point);

      ASSERT_EQ(pproject->m_layera.size(), iCount + i);

      EXPECT_TRUE(dynamic_cast < ::boxes_layer * >(pproject->m_layera[0].m_p)) << i;

      EXPECT_NE(pproject->m_layera[0].m_p, playerFirst.m_p) << "each goes before the others";

      playerFirst = pproject->m_layera[0];

      EXPECT_FALSE(d.m_pscreen->m_paddlayermenu->m_bVisible);

      EXPECT_TRUE(d.m_pscreen->m_bRefreshRightPanel.load()) << "the list shows it";

      EXPECT_TRUE(d.global()->m_bProjectChanged.load()) << "the canvas shows it";

   }

}


TEST(AddLayerContextMenu, AScreenAddedWhenNoLayerIsCurrentBecomesCurrentAndTakesWhatIsTyped)
{

   panel_design d;

   auto pglobal = d.global();

   auto pproject = pglobal->m_pproject;

   // The screen layer with 9 columns shown in Screen Info, then every layer deleted.
   d.m_pscreenlayer->m_iColumns = 9;

   d.m_pscreen->reload_all();

   ASSERT_EQ(d.m_pscreen->m_psettingsboxes->m_ptextboxColumns->m_strValue, "9");

   while (pproject->m_layera.has_element())
   {

      pglobal->delete_current_layer();

   }

   ASSERT_EQ(pproject->m_iSelected.load(), -1);

   auto point = open_menu_entry(d, 0);

   press_and_release(d, point, point);

   ASSERT_EQ(pproject->m_layera.size(), 1);

   ::pointer < ::boxes_layer > pscreen = pproject->m_layera[0];

   ASSERT_TRUE(pscreen);

   EXPECT_EQ(pproject->m_iSelected.load(), 0) << "the new layer is current";

   EXPECT_STREQ(d.m_pscreen->m_psettingsboxes->m_ptextboxColumns->m_strValue.c_str(), ::number_text(pscreen->m_iColumns).c_str()) << "Screen Info shows the new layer";

   EXPECT_TRUE(d.m_pscreen->m_psettingsboxes->m_ptextboxColumns->m_callbackCommit("7"));

   EXPECT_EQ(pscreen->m_iColumns, 7) << "what is typed reaches it";

   // With a layer current, an add leaves the current index as it is.
   pproject->set_selected(0);

   pglobal->add_screen_layer();

   EXPECT_EQ(pproject->m_iSelected.load(), 0);

   EXPECT_EQ(pproject->m_layera.size(), 2);

}


TEST(AddLayerContextMenu, LedScreenWithoutAProjectOnlyHidesTheMenu)
{

   panel_design d;

   auto pproject = d.global()->m_pproject;

   d.global()->m_pproject.release();

   auto point = open_menu_entry(d, 0);

   press_and_release(d, point, point);

   EXPECT_FALSE(d.global()->m_pproject);

   EXPECT_FALSE(d.m_pscreen->m_paddlayermenu->m_bVisible);

   EXPECT_EQ(d.m_pscreen->m_prightpanel->m_playerlist->m_plist->current_item(), nullptr) << "no row is lit as current";

   EXPECT_FALSE(d.m_pscreen->m_psettingsboxes->get_current_layer()) << "nor does a tool window edit a layer";

   d.global()->m_pproject = pproject;

}


namespace
{


   // Keeps the dialogs the program asks the system to show.
   class dialog_keeping_node :
      public ::platform::node
   {
   public:


      std::vector < ::pointer < ::file::file_dialog > > m_dialoga;


      void show_file_dialog(::file::file_dialog * pdialog) override { m_dialoga.emplace_back(pdialog); }


   };


} // namespace


TEST(AddLayerContextMenu, ImagesAsksForAPictureAndACancelAddsNoLayer)
{

   panel_design d;

   // The program's system hands the dialog to its node; a bare test has no system.
   auto psystemOwn = ::platform::current_system() ? ::pointer < ::platform::system >() : ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto psystem = ::platform::current_system();

   ASSERT_TRUE(psystem);

   auto pnodeBefore = psystem->m_pnode;

   auto pnode = ::pointer < dialog_keeping_node >::adopt(new dialog_keeping_node());

   psystem->m_pnode = pnode;

   auto pproject = d.global()->m_pproject;

   const auto iCount = pproject->m_layera.size();

   auto pointImages = open_menu_entry(d, 1);

   press_and_release(d, pointImages, pointImages);

   EXPECT_FALSE(d.m_pscreen->m_paddlayermenu->m_bVisible);

   ASSERT_EQ(pnode->m_dialoga.size(), 1u);

   EXPECT_FALSE(pnode->m_dialoga[0]->m_bSave);

   pnode->m_dialoga[0]->m_functionCallback(*pnode->m_dialoga[0]);

   EXPECT_EQ(pproject->m_layera.size(), iCount) << "cancelled";

   // "Logo" asks for its picture the same way.
   auto pointLogo = open_menu_entry(d, 2);

   press_and_release(d, pointLogo, pointLogo);

   ASSERT_EQ(pnode->m_dialoga.size(), 2u);

   EXPECT_FALSE(pnode->m_dialoga[1]->m_bSave);

   pnode->m_dialoga[1]->m_functionCallback(*pnode->m_dialoga[1]);

   EXPECT_EQ(pproject->m_layera.size(), iCount) << "cancelled";

   auto pointCancel = open_menu_entry(d, 3);

   press_and_release(d, pointCancel, pointCancel);

   EXPECT_EQ(pnode->m_dialoga.size(), 2u) << "\"Cancel\" asks for nothing";

   psystem->m_pnode = pnodeBefore;

   pnode->m_dialoga.clear();

}
