#include "led_design/document/Global.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/shell/MainScreen.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/check_box.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/vscroll_panel.h"

#include "../../veru/nanoui/recording_context.h"
#include "../shell/main_screen_design.h"

#include <gtest/gtest.h>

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


} // namespace


TEST(RightPanel, EachFrameGetsHalfTheHeightLessTheGap)
{

   led_design_test::main_screen_design d;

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


TEST(RightPanelList, TheToolbarsHoldTheirCommandsInOrder)
{

   led_design_test::main_screen_design d;

   struct control_t { const char * caption; int iWidth; const char * tooltip; };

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

   for (int i = 0; i < 3; i++)
   {

      auto pbutton = dynamic_cast < ::nanoui::Button * >(playerbar->m_children[i].m_p);

      ASSERT_TRUE(pbutton) << i;

      EXPECT_EQ(std::string(pbutton->m_strCaption.c_str()), layercontrols[i].caption);

      EXPECT_EQ(pbutton->m_sizeFixed.cx, layercontrols[i].iWidth) << layercontrols[i].caption;

      EXPECT_EQ(std::string(pbutton->m_strTooltip.c_str()), layercontrols[i].tooltip);

   }

   auto pcheckbox = dynamic_cast < ::nanoui::CheckBox * >(playerbar->m_children[3].m_p);

   ASSERT_TRUE(pcheckbox);

   EXPECT_EQ(std::string(pcheckbox->m_strCaption.c_str()), "Draw Current Only");

   EXPECT_EQ(std::string(pcheckbox->m_strTooltip.c_str()), "Force all layers except current be transparent.");

   EXPECT_FALSE(pcheckbox->m_bChecked);

   auto ppresetbar = d.m_pscreen->m_prightpanel->m_ppresetlist->m_ptoolbar;

   ASSERT_EQ(ppresetbar->m_children.size(), 3);

   for (int i = 0; i < 3; i++)
   {

      auto pbutton = dynamic_cast < ::nanoui::Button * >(ppresetbar->m_children[i].m_p);

      ASSERT_TRUE(pbutton) << i;

      EXPECT_EQ(std::string(pbutton->m_strCaption.c_str()), presetcontrols[i].caption);

      EXPECT_EQ(pbutton->m_sizeFixed.cx, presetcontrols[i].iWidth) << presetcontrols[i].caption;

      EXPECT_TRUE(pbutton->m_strTooltip.is_empty()) << presetcontrols[i].caption;

   }

}


// The canvas reads the box when it builds a frame: a toggle marks the lists and the frame.
TEST(LayerList, DrawCurrentOnlyReloadsTheListsAndRedrawsTheViews)
{

   led_design_test::main_screen_design d;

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

   led_design_test::main_screen_design d;

   ::nanoui_test::recording_context context;

   d.m_pscreen->m_bRefreshRightPanel = true;

   auto plist = d.m_pscreen->m_prightpanel->m_playerlist->m_plist;

   plist->m_bNeedLayout = false;

   d.m_pscreen->perform_layout(&context);

   EXPECT_FALSE(d.m_pscreen->m_bRefreshRightPanel.load());

   EXPECT_TRUE(plist->m_bNeedLayout) << "the refill asks for a new layout";

}
