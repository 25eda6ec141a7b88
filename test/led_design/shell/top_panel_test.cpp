#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/NOP.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "led_design/shell/TopPanel.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/text_box.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"

#include "../../veru/nanoui/recording_context.h"
#include "../led_design_test_support.h"
#include "main_screen_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::TopPanel;
   using ::led_design_test::main_screen_design;


   TopPanel * panel_of(main_screen_design & d) { return d.m_pscreen->m_ptoppanel; }


   // Space on a focus check box, as the keyboard toggles it.
   void toggle(::CheckboxWithFocus * pcheckbox)
   {

      pcheckbox->keyboard_event(::user::e_key_space, 0, 256, 0, {});

   }


} // namespace


TEST(TopPanel, TheRasterSizeIsTypedAsArithmeticAndTheBoxShowsWhatIsStored)
{

   struct row { const char * m_pszText; int m_iStored; const char * m_pszShown; };

   const row rowa[] =
   {
      { "1280*2", 2560, "2560" },
      { "2*960", 1920, "1920" },
      { "3840/2", 1920, "1920" },
      { "1920", 1920, "1920" },
      { "12.9", 12, "12" },
      { "abc", 0, "0" },
      // Sizes below zero or past a 32-bit int are no size: the ends of the range instead.
      { "-5", 0, "0" },
      { "0-1e30", 0, "0" },
      { "1e30", 2147483647, "2147483647" },
      { "4294967296+7", 2147483647, "2147483647" },
      { "0/0", 0, "0" },
   };

   main_screen_design d;

   auto pproject = d.global()->m_pproject;

   for (const auto & r : rowa)
   {

      for (bool bWidth : { true, false })
      {

         auto ptextbox = bWidth ? panel_of(d)->m_ptextboxRasterWidth : panel_of(d)->m_ptextboxRasterHeight;

         d.global()->m_bProjectChanged = false;

         EXPECT_TRUE(ptextbox->m_callbackCommit(r.m_pszText));

         EXPECT_EQ(bWidth ? pproject->m_iWidth : pproject->m_iHeight, r.m_iStored) << r.m_pszText;

         EXPECT_EQ(ptextbox->m_strValue, r.m_pszShown) << r.m_pszText;

         EXPECT_TRUE(d.global()->m_bProjectChanged.load()) << "the views redraw";

      }

   }

   panel_of(d)->m_ptextboxRasterHeight->m_callbackCommit("abc");

   panel_of(d)->update_raster_size();

   EXPECT_EQ(panel_of(d)->m_ptextboxRasterHeight->m_strValue, "1") << "a size below 1 shows as 1";

   EXPECT_EQ(pproject->m_iHeight, 0) << "showing changes nothing";

   // With no project a typed size is taken and goes nowhere.
   d.global()->m_pproject.release();

   d.global()->m_bProjectChanged = false;

   EXPECT_TRUE(panel_of(d)->m_ptextboxRasterWidth->m_callbackCommit("640"));

   EXPECT_FALSE(d.global()->m_bProjectChanged.load());

   EXPECT_EQ(pproject->m_iWidth, 0);

   d.global()->m_pproject = pproject;

}


// A raster label whose box ends on the new raster edge has the raster label window apply its
// fields; one that ends elsewhere, or lies so far out its end is past an int, is left alone.
TEST(TopPanel, ARasterLabelEndingOnTheTypedEdgeTakesTheRasterLabelWindowsFields)
{

   struct row { bool m_bWidth; int m_iOffset; int m_iBox; const char * m_pszTyped; bool m_bApplied; };

   const row rowa[] =
   {
      { true, 950, 50, "1000", true },
      { true, 900, 50, "1000", false },
      { false, 700, 20, "720", true },
      { false, 700, 21, "720", false },
      { true, 2147483647, 50, "1000", false },
      { false, 2147483647, 50, "1000", false },
   };

   main_screen_design d;

   auto pproject = d.global()->m_pproject;

   auto pwindow = d.m_pscreen->m_psettingsRasterLabel;

   for (const auto & r : rowa)
   {

      auto & rect = pproject->m_rectLabel;

      rect = { r.m_bWidth ? r.m_iOffset : 0, r.m_bWidth ? 0 : r.m_iOffset, r.m_bWidth ? r.m_iBox : 10, r.m_bWidth ? 10 : r.m_iBox };

      pproject->m_straLabel.set_size(4);

      pproject->m_straLabel[3] = "Stored";

      pwindow->update_from_layer(nullptr);

      // Typed in the window, not yet taken.
      pwindow->m_ptextboxLine4->set_value("Typed");

      auto ptextbox = r.m_bWidth ? panel_of(d)->m_ptextboxRasterWidth : panel_of(d)->m_ptextboxRasterHeight;

      EXPECT_TRUE(ptextbox->m_callbackCommit(r.m_pszTyped));

      ASSERT_EQ(pproject->m_straLabel.get_count(), 4);

      EXPECT_EQ(pproject->m_straLabel[3], r.m_bApplied ? "Typed" : "Stored") << r.m_iOffset << " + " << r.m_iBox << " at " << r.m_pszTyped;

   }

}


TEST(TopPanel, TheAspectBoxSetsOnlyASelectedPictureAndTheOptionsOnlyTheController)
{

   main_screen_design d;

   auto pglobal = d.global();

   auto pcheckbox = panel_of(d)->m_pcheckboxAspectRatio;

   // A screen layer is selected: nothing changes.
   pglobal->m_bProjectChanged = false;

   toggle(pcheckbox);

   EXPECT_TRUE(d.m_ppicture->m_bKeepAspectRatio);

   EXPECT_FALSE(pglobal->m_bProjectChanged.load());

   pcheckbox->set_checked(true, {});

   d.m_pscreen->set_current_layer(1);

   d.m_ppicture->m_bChanged = false;

   pglobal->m_bProjectChanged = false;

   toggle(pcheckbox);

   EXPECT_FALSE(d.m_ppicture->m_bKeepAspectRatio);

   EXPECT_TRUE(d.m_ppicture->m_bChanged);

   EXPECT_TRUE(pglobal->m_bProjectChanged.load()) << "the views redraw";

   // The two options: the controller's flag only, no redraw.
   auto & children = panel_of(d)->m_children;

   auto pcheckboxBlack = dynamic_cast < ::CheckboxWithFocus * >(children[20].get());

   ASSERT_TRUE(pcheckboxBlack);

   for (auto pbox : { pcheckboxBlack, panel_of(d)->m_pcheckboxOption })
   {

      auto & bOption = pbox == pcheckboxBlack ? pglobal->m_bBlackBackground : pglobal->m_bAutoSelect;

      const bool bTicked = pbox->m_bChecked;

      d.m_ppicture->m_bChanged = false;

      pglobal->m_bProjectChanged = false;

      toggle(pbox);

      EXPECT_EQ(pbox->m_bChecked, !bTicked);

      EXPECT_EQ(bOption, !bTicked) << "the option follows the box";

      EXPECT_FALSE(pglobal->m_bProjectChanged.load());

      EXPECT_FALSE(d.m_ppicture->m_bChanged);

   }

}


TEST(TopPanel, ItIsBuiltOfItsTwentyEightChildrenAndJoinsTheTabOrderQuietly)
{

   enum enum_kind { e_button, e_nop, e_label, e_text_box, e_check_box };

   struct child { enum_kind m_ekind; const char * m_pszText; };

   const child childa[] =
   {
      { e_button, "Open Project" }, { e_nop, "" }, { e_button, "Save Project" }, { e_nop, "" }, { e_button, "Save Image" }, { e_nop, "" },
      { e_label, "Raster Width:" }, { e_nop, "" }, { e_text_box, "Untitled" }, { e_nop, "" },
      { e_label, "Raster Height:" }, { e_nop, "" }, { e_text_box, "Untitled" }, { e_nop, "" },
      { e_label, "Aspect ratio:" }, { e_nop, "" }, { e_check_box, "" }, { e_nop, "" },
      { e_label, "Black BG:" }, { e_nop, "" }, { e_check_box, "" }, { e_nop, "" },
      { e_label, "Auto-Select:" }, { e_nop, "" }, { e_check_box, "" }, { e_nop, "" }, { e_nop, "" },
      { e_label, "" },
   };

   led_design_test::design design;

   auto pglobal = design.m_pglobal;

   pglobal->m_bBlackBackground = false;

   pglobal->m_bAutoSelect = true;

   auto pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));

   auto ppanel = ::pointer < TopPanel >::adopt(new TopPanel(pparent, pglobal));

   ASSERT_EQ(pparent->m_children.get_count(), 1);

   ASSERT_EQ(ppanel->m_children.get_count(), 28);

   for (int i = 0; i < 28; i++)
   {

      auto pwidget = ppanel->m_children[i].get();

      const auto & c = childa[i];

      switch (c.m_ekind)
      {
      case e_button:
         ASSERT_TRUE(dynamic_cast < ::nanoui::Button * >(pwidget)) << i;
         EXPECT_EQ(dynamic_cast < ::nanoui::Button * >(pwidget)->m_strCaption, c.m_pszText);
         EXPECT_EQ(pwidget->m_sizeFixed.cx, 80);
         break;
      case e_nop:
         ASSERT_TRUE(dynamic_cast < ::NOP * >(pwidget)) << i;
         EXPECT_EQ(dynamic_cast < ::NOP * >(pwidget)->m_sizePreferred.cx, i == 26 ? 15 : 5) << i;
         EXPECT_EQ(dynamic_cast < ::NOP * >(pwidget)->m_sizePreferred.cy, 0) << "a spacer adds no height, " << i;
         break;
      case e_label:
         ASSERT_TRUE(dynamic_cast < ::nanoui::Label * >(pwidget)) << i;
         EXPECT_EQ(dynamic_cast < ::nanoui::Label * >(pwidget)->m_strCaption, c.m_pszText);
         EXPECT_EQ(dynamic_cast < ::nanoui::Label * >(pwidget)->m_strFont, "sans");
         EXPECT_EQ(pwidget->m_iFontSize, 14);
         break;
      case e_text_box:
         ASSERT_TRUE(dynamic_cast < ::nanoui::TextBox * >(pwidget)) << i;
         EXPECT_EQ(dynamic_cast < ::nanoui::TextBox * >(pwidget)->m_strValue, c.m_pszText);
         EXPECT_TRUE(dynamic_cast < ::nanoui::TextBox * >(pwidget)->m_bEditable);
         EXPECT_EQ(pwidget->m_sizeFixed.cx, 80);
         EXPECT_EQ(pwidget->m_sizeFixed.cy, 22);
         break;
      case e_check_box:
         ASSERT_TRUE(dynamic_cast < ::CheckboxWithFocus * >(pwidget)) << i;
         break;
      }

   }

   EXPECT_EQ(ppanel->m_plabelStatus, ppanel->m_children[27].get());

   EXPECT_EQ(ppanel->m_plabelAspectRatio, ppanel->m_children[14].get());

   // The ticks follow the options without running their callbacks.
   EXPECT_TRUE(ppanel->m_pcheckboxAspectRatio->m_bChecked);

   EXPECT_FALSE(dynamic_cast < ::CheckboxWithFocus * >(ppanel->m_children[20].get())->m_bChecked);

   EXPECT_TRUE(ppanel->m_pcheckboxOption->m_bChecked);

   EXPECT_FALSE(pglobal->m_bBlackBackground);

   // The command buttons are stops too, first as they stand first.
   const ::nanoui::Widget * pwidgetaTab[] = { ppanel->m_pbuttonOpen, ppanel->m_pbuttonSave, ppanel->m_pbuttonSaveImage, ppanel->m_ptextboxRasterWidth, ppanel->m_ptextboxRasterHeight,
      ppanel->m_pcheckboxAspectRatio, ppanel->m_children[20].get(), ppanel->m_pcheckboxOption };

   ASSERT_EQ(pglobal->m_widgetaTabOrder.size(), std::size(pwidgetaTab));

   for (size_t i = 0; i < std::size(pwidgetaTab); i++)
   {

      EXPECT_EQ(pglobal->m_widgetaTabOrder[i], pwidgetaTab[i]) << i;

   }

   auto playout = dynamic_cast < ::nanoui::BoxLayout * >(ppanel->m_playout.get());

   ASSERT_TRUE(playout);

   EXPECT_EQ(playout->m_iOrientation, 0);

   EXPECT_EQ(playout->m_ealignment, ::nanoui::e_alignment_middle);

   EXPECT_EQ(playout->m_rectangleMargin.left, 10);

   EXPECT_EQ(playout->m_rectangleMargin.bottom, 10);

   EXPECT_EQ(playout->m_iSpacing, 0);

   // The grey background in a state of its own, put back before the children draw.
   ppanel->m_point = { 0, 20 };

   ppanel->m_size = { 1000, 40 };

   ::nanoui_test::recording_context context;

   ppanel->draw(&context);

   const std::vector < std::string > straBackground = { "save", "begin_path", "rect 0 20 1000 40", "fill_color ff3f3f3f", "fill", "restore" };

   ASSERT_GE(context.m_calla.size(), straBackground.size());

   EXPECT_EQ(std::vector < std::string >(context.m_calla.begin(), context.m_calla.begin() + (long) straBackground.size()), straBackground);

   EXPECT_EQ(std::count(context.m_calla.begin(), context.m_calla.end(), "save"), std::count(context.m_calla.begin(), context.m_calla.end(), "restore"));

   pparent->dispose();

}
