#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/screen_layer_edit.h"
#include "led_design/settings/W_Image.h"
#include "led_design/settings/tool_controls.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/nanoui/numeric_box.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/text_box.h"
#include "veru/string/number_text.h"

#include "../../veru/nanoui/nanoui_test_support.h"
#include "../../veru/nanoui/recording_context.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>


namespace
{


   // The window on a screen over a project whose current layer is an 8 by 5 screen.
   class screen_info_window
   {
   public:


      led_design_test::design m_design;
      ::nanoui_test::fixture m_fixture;
      ::pointer < ::boxes_layer > m_player;
      ::pointer < ::SettingsBoxes > m_pwindow;


      screen_info_window()
      {

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_design.m_pproject->m_layera.clear();

         m_player = m_design.m_pproject->add_screen_layer();

         m_design.m_pproject->set_selected(0);

         m_pwindow = ::pointer < ::SettingsBoxes >::adopt(new ::SettingsBoxes(m_fixture.m_pscreen.get(), m_design.m_pglobal));

      }


      ~screen_info_window()
      {

         m_design.m_pglobal->m_pproject.release();

      }


      static void commit(::nanoui::TextBox * ptextbox, const char * psz) { EXPECT_TRUE(ptextbox->m_callbackCommit(psz)) << psz; }


      // The question the window last asked, on its screen.
      ::nanoui::MessageDialog * question()
      {

         for (auto & pwidget : m_fixture.m_pscreen->m_children)
         {

            if (auto pdialog = dynamic_cast < ::nanoui::MessageDialog * >(pwidget.get()))
            {

               return pdialog;

            }

         }

         return nullptr;

      }


   };


   unsigned int boxes_cabinet_key(int iColumn, int iRow)
   {

      return ((unsigned int) iColumn << 16) | (unsigned int) iRow;

   }


} // namespace


TEST(SettingsBoxes, ANewWindowShowsItsInitialControls)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   EXPECT_EQ(pwindow->title(), "Screen Info");

   for (auto ptextbox : { pwindow->m_ptextboxOffsetX, pwindow->m_ptextboxOffsetY, pwindow->m_ptextboxBoxWidth, pwindow->m_ptextboxBoxHeight,
      pwindow->m_ptextboxColumns, pwindow->m_ptextboxRows, pwindow->m_ptextboxPhysW, pwindow->m_ptextboxPhysH })
   {

      EXPECT_EQ(ptextbox->m_strValue, "Untitled");

      EXPECT_TRUE(ptextbox->m_bEditable);

      EXPECT_EQ(ptextbox->m_iFontSize, 14);

   }

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_sizeFixed, (::size_type < int >{ 40, 22 }));

   EXPECT_EQ(pwindow->m_ptextboxPhysW->m_sizeFixed, (::size_type < int >{ 50, 22 }));

   EXPECT_EQ(pwindow->m_pfloatboxWeight->m_strValue, "20");

   EXPECT_EQ(pwindow->m_pfloatboxWeight->m_strUnits, "lb");

   EXPECT_EQ(pwindow->m_pfloatboxWeight->m_sizeFixed, (::size_type < int >{ 70, 25 }));

   EXPECT_TRUE(pwindow->m_pbuttonPounds->m_bPushed);

   EXPECT_FALSE(pwindow->m_pbuttonKilograms->m_bPushed);

   EXPECT_EQ(pwindow->m_pfloatboxRotation->m_strValue, "0");

   EXPECT_EQ(pwindow->m_pfloatboxRotation->m_strUnits, "\xC2\xB0");

   EXPECT_EQ(pwindow->m_pfloatboxRotation->m_sizeFixed, (::size_type < int >{ 70, 22 })) << "a direct child of the window, widened for a whole turn";

   // Two columns, 5 from the window's edge and 2 apart.
   ::nanoui_test::recording_context context;

   pwindow->perform_layout(&context, true);

   ::nanoui::Widget * plabelFirst = nullptr;

   for (auto & pwidget : pwindow->m_children)
   {
      auto plabel = dynamic_cast < ::nanoui::Label * >(pwidget.get());
      if (plabel && plabel->m_strCaption == "Offset X")
      {
         plabelFirst = plabel;
      }
   }

   ASSERT_TRUE(plabelFirst);

   EXPECT_EQ(plabelFirst->m_point.x, 5);

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_point.x, 5 + plabelFirst->m_size.cx + 2);

   // Both pickers start at 0xFFFF0000: opaque red.
   for (auto ppicker : { pwindow->m_pcolorpickerBorder, pwindow->m_pcolorpickerNames })
   {

      EXPECT_EQ(ppicker->m_pRedBox->value(), 255);

      EXPECT_EQ(ppicker->m_pGreenBox->value(), 0);

      EXPECT_EQ(ppicker->m_pBlueBox->value(), 0);

   }

}


TEST(SettingsBoxes, FillingShowsTheLayerWithoutCallingBack)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   struct case_t { const char * weightUnit; bool pounds; const char * diagonalUnit; long long diagonal; };

   const case_t cases[] = { { "LB", true, "Meter", 2 }, { "kg", false, "feet", 1 }, { "", false, "", 0 }, { "stone", false, "yard", 0 } };

   player->m_fPhysW = 12.5f;

   player->m_fRotation = (float) (3.141592653589793 / 2.0);

   player->m_iOffsetX = -7;

   for (const auto & c : cases)
   {

      player->m_strWeightPerPanelUnit = c.weightUnit;

      player->m_strScreenDiagonalUnit = c.diagonalUnit;

      player->m_bChanged = false;

      // The check boxes follow the layer both ways.
      player->m_bDrawCircle = c.pounds;

      player->m_iHalfColumns = c.pounds ? e_half_last_column | e_half_last_row : e_half_first_column | e_half_first_row;

      player->m_bShowScreenWeight = c.pounds;

      player->m_bShowScreenDiagonal = !c.pounds;

      pwindow->update_from_layer(player);

      EXPECT_EQ(pwindow->m_pcheckboxShowWeight->m_bChecked, c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcheckboxShowDiagonal->m_bChecked, !c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcheckboxDrawCircle->m_bChecked, c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcheckboxHalfLastColumn->m_bChecked, c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcheckboxHalfLastRow->m_bChecked, c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcheckboxHalfFirstColumn->m_bChecked, !c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcheckboxHalfFirstRow->m_bChecked, !c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pbuttonPounds->m_bPushed, c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pbuttonKilograms->m_bPushed, !c.pounds) << c.weightUnit;

      EXPECT_EQ(pwindow->m_pfloatboxWeight->m_strUnits, c.pounds ? "lb" : "kg") << c.weightUnit;

      EXPECT_EQ(pwindow->m_pcomboDiagonalUnit->m_iSelectedIndex, c.diagonal) << c.diagonalUnit;

      EXPECT_FALSE(player->m_bChanged) << "no callback ran";

   }

   EXPECT_EQ(pwindow->m_ptextboxPhysW->m_strValue, "12.5");

   EXPECT_EQ(pwindow->m_pfloatboxRotation->m_strValue, "90");

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "-7");

}


TEST(SettingsBoxes, TypedTextsStoreWhatTheBoxesThenShow)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   w.commit(pwindow->m_ptextboxOffsetX, "-10");

   EXPECT_EQ(player->m_iOffsetX, -10);

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "-10");

   w.commit(pwindow->m_ptextboxOffsetX, "a word");

   EXPECT_EQ(player->m_iOffsetX, 0);

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "0");

   // An offset typed beyond the 32-bit range stops at its end: 4294967297 is no 1.
   struct offset_t { ::nanoui::TextBox * m_ptextbox; int ::app_layer::* m_pfield; const char * m_pszTyped; int m_iStored; };

   const offset_t offseta[] =
   {
      { pwindow->m_ptextboxOffsetX, &::app_layer::m_iOffsetX, "4294967297", INT_MAX },
      { pwindow->m_ptextboxOffsetY, &::app_layer::m_iOffsetY, "99999999999", INT_MAX },
      { pwindow->m_ptextboxOffsetY, &::app_layer::m_iOffsetY, "-2147483649", INT_MIN },
   };

   for (const auto & offset : offseta)
   {

      w.commit(offset.m_ptextbox, offset.m_pszTyped);

      EXPECT_EQ(player.m_p->*offset.m_pfield, offset.m_iStored) << offset.m_pszTyped;

      EXPECT_EQ(offset.m_ptextbox->m_strValue, ::number_text(offset.m_iStored)) << offset.m_pszTyped;

   }

   w.commit(pwindow->m_pintboxGridWidth, "3");

   w.commit(pwindow->m_pintboxCircleWidth, "4");

   w.commit(pwindow->m_pintboxNamesFontSize, "7");

   EXPECT_EQ(player->m_iGridWidth, 3);

   EXPECT_EQ(player->m_iCircleWidth, 4);

   EXPECT_EQ(player->m_iBoxesNamesFontSize.m_iValue, 7);

   // Border and circle widths stop at the ends a project file holds.
   struct width_t { ::nanoui::IntBox < int > * m_pintbox; int ::BoxesLayerDescription::* m_pfield; const char * m_pszTyped; int m_iStored; };

   const width_t widtha[] =
   {
      { pwindow->m_pintboxGridWidth, &::BoxesLayerDescription::m_iGridWidth, "16385", 16384 },
      { pwindow->m_pintboxGridWidth, &::BoxesLayerDescription::m_iGridWidth, "-1", 0 },
      { pwindow->m_pintboxCircleWidth, &::BoxesLayerDescription::m_iCircleWidth, "2147483647", 16384 },
      { pwindow->m_pintboxCircleWidth, &::BoxesLayerDescription::m_iCircleWidth, "-2147483648", 0 },
      { pwindow->m_pintboxCircleWidth, &::BoxesLayerDescription::m_iCircleWidth, "16384", 16384 },
   };

   for (const auto & width : widtha)
   {

      w.commit(width.m_pintbox, width.m_pszTyped);

      EXPECT_EQ(player.m_p->*width.m_pfield, width.m_iStored) << width.m_pszTyped;

      EXPECT_EQ(std::string(width.m_pintbox->m_strValue.c_str()), std::string(::number_text(width.m_iStored).c_str())) << width.m_pszTyped;

   }

   w.commit(pwindow->m_ptextboxBoxWidth, "12.7");

   EXPECT_EQ(player->m_iBoxWidth, 12);

   EXPECT_EQ(pwindow->m_ptextboxBoxWidth->m_strValue, "12");

   // A cabinet side below 1 would make the screen vanish: it is refused as one too large is,
   // and the box shows the side kept.
   for (const char * pszTyped : { "-5", "0" })
   {

      w.commit(pwindow->m_ptextboxBoxWidth, pszTyped);

      EXPECT_EQ(player->m_iBoxWidth, 12) << pszTyped;

      EXPECT_EQ(pwindow->m_ptextboxBoxWidth->m_strValue, "12") << pszTyped;

   }

   w.commit(pwindow->m_ptextboxBoxWidth, "2*64");

   EXPECT_EQ(player->m_iBoxWidth, 128);

   // One row: a cabinet of the largest height still gives a picture that can be drawn.
   player->m_iRows = 1;

   w.commit(pwindow->m_ptextboxBoxHeight, "1e9");

   EXPECT_EQ(player->m_iBoxHeight, MAXIMUM_CABINET_PIXELS) << "bounded as a file's value is";

   w.commit(pwindow->m_ptextboxPhysW, "-3");

   EXPECT_EQ(player->m_fPhysW, 0.0f);

   EXPECT_EQ(pwindow->m_ptextboxPhysW->m_strValue, "0.0");

   w.commit(pwindow->m_ptextboxPhysH, "500");

   EXPECT_EQ(pwindow->m_ptextboxPhysH->m_strValue, "500.0");

   // Checking the last column's box while the first's is checked.
   pwindow->m_pcheckboxHalfFirstColumn->m_callbackChange(true);

   pwindow->m_pcheckboxHalfFirstColumn->m_bChecked = true;

   pwindow->m_pcheckboxHalfLastColumn->m_callbackChange(true);

   EXPECT_EQ(player->m_iHalfColumns, e_half_last_column);

   EXPECT_FALSE(pwindow->m_pcheckboxHalfFirstColumn->m_bChecked);

   EXPECT_TRUE(pwindow->m_pcheckboxHalfLastColumn->m_bChecked);

   // The ID orders exclude each other.
   pwindow->m_pcheckboxNames->m_bChecked = true;

   pwindow->m_pcheckboxNamesReverse->m_callbackChange(true);

   EXPECT_EQ(player->m_bDrawBoxesNames, 1);

   EXPECT_EQ(player->m_bBoxesNamesReverse, 1);

   EXPECT_FALSE(pwindow->m_pcheckboxNames->m_bChecked);

   // Each flag box writes its flag both ways.
   struct flag_t { ::CheckboxWithFocus * m_pcheckbox; int ::BoxesLayerDescription::* m_pflag; };

   const flag_t flaga[] =
   {
      { pwindow->m_pcheckboxDrawGrid, &::BoxesLayerDescription::m_bDrawGrid },
      { pwindow->m_pcheckboxDrawCircle, &::BoxesLayerDescription::m_bDrawCircle },
      { pwindow->m_pcheckboxShowWeight, &::BoxesLayerDescription::m_bShowScreenWeight },
      { pwindow->m_pcheckboxShowDiagonal, &::BoxesLayerDescription::m_bShowScreenDiagonal },
   };

   for (const auto & flag : flaga)
   {

      for (bool bChecked : { true, false })
      {

         player->m_bChanged = false;

         flag.m_pcheckbox->m_callbackChange(bChecked);

         EXPECT_EQ(player.m_p->*flag.m_pflag, bChecked ? 1 : 0) << (&flag - flaga) << " " << bChecked;

         EXPECT_TRUE(player->m_bChanged);

      }

   }

   // The diagonal's unit by its index; an index past the three changes nothing.
   for (auto [iIndex, pszUnit] : { std::pair{ 1LL, "feet" }, std::pair{ 3LL, "feet" }, std::pair{ -1LL, "feet" }, std::pair{ 2LL, "meter" }, std::pair{ 0LL, "inch" } })
   {

      pwindow->m_pcomboDiagonalUnit->m_callback(iIndex);

      EXPECT_EQ(player->m_strScreenDiagonalUnit, pszUnit) << iIndex;

   }

   // Each picker writes its colour, opaque.
   const ::color::color colorPicked{ 0, 0, 255, 255 };

   pwindow->m_pcolorpickerBorder->m_callback(hls_from_color(colorPicked));

   pwindow->m_pcolorpickerNames->m_callback(hls_from_color(colorPicked));

   EXPECT_EQ(player->m_colorBoxBorder, colorPicked);

   EXPECT_EQ(player->m_colorBoxesNames, colorPicked);

}


// A cabinet size or count whose screen no picture can hold is refused: the layer and the box
// keep the value they had, so the box always shows what is drawn.
// Without a current screen nothing is written; the boxes still show what was typed as read,
// the ID boxes still exclude each other and a unit button still names its unit.
TEST(SettingsBoxes, WithoutACurrentScreenNothingIsWrittenAndTheBoxesShowTheTextAsRead)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   ASSERT_TRUE(w.m_design.m_pproject->set_selected(-1));

   ASSERT_FALSE(pwindow->get_current_layer());

   player->m_bChanged = false;

   // What the controls below would write, as the layer holds it.
   auto written = [&player]()
   {
      return std::make_tuple(player->m_iOffsetX, player->m_iBoxWidth, player->m_fPhysW, player->m_fPhysH, player->m_iColumns, player->m_bDrawGrid,
         player->m_bShowScreenWeight, player->m_iHalfColumns, std::string(player->m_strScreenDiagonalUnit.c_str()), player->m_iGridWidth, player->m_fRotation,
         player->m_bDrawBoxesNames, player->m_bBoxesNamesReverse, std::string(player->m_strWeightPerPanelUnit.c_str()), player->m_fWeightPerPanel);
   };

   const auto writtenBefore = written();

   struct typed_t { ::nanoui::TextBox * m_ptextbox; const char * m_pszTyped; const char * m_pszShown; };

   const typed_t typeda[] =
   {
      { pwindow->m_ptextboxOffsetX, "2*50", "100" },
      { pwindow->m_ptextboxBoxWidth, "12.7", "12" },
      { pwindow->m_ptextboxPhysW, "7", "7.0" },
      { pwindow->m_ptextboxPhysH, "-3", "0.0" },
      // A count is asked about only with a screen: the callback leaves the box alone.
      { pwindow->m_ptextboxColumns, "3", "Untitled" },
   };

   for (const auto & typed : typeda)
   {

      w.commit(typed.m_ptextbox, typed.m_pszTyped);

      EXPECT_STREQ(typed.m_ptextbox->m_strValue.c_str(), typed.m_pszShown) << typed.m_pszTyped;

   }

   for (auto pcheckbox : { pwindow->m_pcheckboxDrawGrid, pwindow->m_pcheckboxShowWeight, pwindow->m_pcheckboxHalfFirstRow })
   {

      pcheckbox->m_callbackChange(true);

   }

   pwindow->m_pcomboDiagonalUnit->m_callback(2);

   pwindow->m_pintboxGridWidth->m_callbackCommit("9");

   pwindow->m_pfloatboxRotation->m_callbackCommit("90");

   pwindow->m_pcheckboxNamesReverse->m_bChecked = true;

   pwindow->m_pcheckboxNames->m_callbackChange(true);

   EXPECT_FALSE(pwindow->m_pcheckboxNamesReverse->m_bChecked);

   pwindow->m_pbuttonKilograms->m_callback();

   EXPECT_EQ(pwindow->m_pfloatboxWeight->m_strUnits, "kg");

   EXPECT_FALSE(player->m_bChanged);

   EXPECT_TRUE(written() == writtenBefore);

   EXPECT_FALSE(w.question());

}


TEST(SettingsBoxes, AGeometryThatCannotBeDrawnIsRefusedAndTheBoxKeepsTheStoredValue)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   struct case_t { ::nanoui::TextBox * m_ptextbox; const char * m_pszTyped; int ::BoxesLayerDescription::* m_pfield; int iKept; };

   const case_t casea[] =
   {
      { pwindow->m_ptextboxBoxWidth, "99999", &::BoxesLayerDescription::m_iBoxWidth, 128 },
      { pwindow->m_ptextboxBoxWidth, "4097", &::BoxesLayerDescription::m_iBoxWidth, 128 },
      { pwindow->m_ptextboxBoxHeight, "6554", &::BoxesLayerDescription::m_iBoxHeight, 128 },
      { pwindow->m_ptextboxColumns, "257", &::BoxesLayerDescription::m_iColumns, 8 },
      { pwindow->m_ptextboxRows, "100000", &::BoxesLayerDescription::m_iRows, 5 },
      // No cabinets make the screen vanish: refused as a side of 0 is.
      { pwindow->m_ptextboxColumns, "0", &::BoxesLayerDescription::m_iColumns, 8 },
      { pwindow->m_ptextboxColumns, "-1", &::BoxesLayerDescription::m_iColumns, 8 },
      { pwindow->m_ptextboxRows, "0", &::BoxesLayerDescription::m_iRows, 5 },
      { pwindow->m_ptextboxRows, "-1", &::BoxesLayerDescription::m_iRows, 5 },
      { pwindow->m_ptextboxColumns, "2147483648", &::BoxesLayerDescription::m_iColumns, 8 },
   };

   // The user is told the screen the typed value makes.
   ::testing::internal::CaptureStderr();

   w.commit(pwindow->m_ptextboxBoxWidth, "99999");

   EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: A screen of 799992 x 640 pixels cannot be drawn. Cabinet Width stays 128.\n");

   for (const auto & c : casea)
   {

      w.commit(c.m_ptextbox, c.m_pszTyped);

      EXPECT_EQ(player.m_p->*c.m_pfield, c.iKept) << c.m_pszTyped;

      EXPECT_EQ(c.m_ptextbox->m_strValue, ::number_text(c.iKept)) << c.m_pszTyped;

   }

   EXPECT_FALSE(w.question()) << "no custom path is cut by a count that is refused";

   // The widest picture, 8 x 4096 = 32768 pixels, is taken; under it 5 x 1639 = 8195 rows
   // would pass the largest picture of 256 Mi pixels, 5 x 1638 = 8190 rows do not.
   w.commit(pwindow->m_ptextboxBoxWidth, "4096");

   EXPECT_EQ(player->m_iBoxWidth, 4096);

   w.commit(pwindow->m_ptextboxBoxHeight, "1639");

   EXPECT_EQ(player->m_iBoxHeight, 128);

   w.commit(pwindow->m_ptextboxBoxHeight, "1638");

   EXPECT_EQ(player->m_iBoxHeight, 1638);

   // One cabinet across or down is a screen.
   for (auto ptextbox : { pwindow->m_ptextboxColumns, pwindow->m_ptextboxRows, pwindow->m_ptextboxBoxWidth })
   {

      w.commit(ptextbox, "1");

      EXPECT_EQ(ptextbox->m_strValue, "1");

   }

   EXPECT_EQ(player->m_iColumns, 1);

   EXPECT_EQ(player->m_iRows, 1);

   EXPECT_EQ(player->m_iBoxWidth, 1);

}


TEST(SettingsBoxes, ShrinkingPastACustomPathAsksAndTheAnswerDecides)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   player->m_iColumns = 8;

   auto & data = player->m_descriptionData.m_customPaths;

   data = { { boxes_cabinet_key(0, 0), boxes_cabinet_key(7, 0) } };

   w.commit(pwindow->m_ptextboxColumns, "7");

   auto pquestion = w.question();

   ASSERT_TRUE(pquestion);

   EXPECT_EQ(pquestion->m_plabelMessage->m_strCaption, "There are Custom paths that will totally or partially be outside the layer. Those Custom Paths will be deleted if layer is shrinked. Do you want to continue?");

   EXPECT_EQ(player->m_iColumns, 8) << "nothing until the answer";

   pquestion->close_with(1);

   EXPECT_EQ(pwindow->m_ptextboxColumns->m_strValue, "8");

   EXPECT_EQ(data.size(), 1u);

   w.commit(pwindow->m_ptextboxColumns, "7");

   pquestion = w.question();

   ASSERT_TRUE(pquestion);

   pquestion->close_with(0);

   EXPECT_EQ(player->m_iColumns, 7);

   EXPECT_TRUE(data.empty());

   EXPECT_EQ(pwindow->m_ptextboxColumns->m_strValue, "7");

   // Paths only in columns 0 to 5: applied at once, and the screen is laid out and drawn whole.
   player->m_iColumns = 8;

   data = { { boxes_cabinet_key(5, 0) } };

   auto phost = w.m_fixture.m_phost;

   phost->m_rectanglesRedraw.clear();

   w.m_fixture.m_pscreen->m_bNeedLayout = false;

   w.commit(pwindow->m_ptextboxColumns, "7");

   EXPECT_TRUE(w.m_fixture.m_pscreen->m_bNeedLayout);

   EXPECT_NE(std::find(phost->m_rectanglesRedraw.begin(), phost->m_rectanglesRedraw.end(), ::rectangle_type < int >{ 0, 0, 400, 300 }), phost->m_rectanglesRedraw.end());

   EXPECT_FALSE(w.question());

   EXPECT_EQ(player->m_iColumns, 7);

   EXPECT_EQ(data.size(), 1u);

   // A path a file left past the last row or column is cut by no count that does not shrink
   // its axis.
   player->m_iRows = 8;

   player->m_iColumns = 8;

   data = { { boxes_cabinet_key(0, 10) }, { boxes_cabinet_key(10, 0) } };

   for (auto ptextbox : { pwindow->m_ptextboxRows, pwindow->m_ptextboxColumns })
   {

      for (const char * pszCount : { "8", "9" })
      {

         w.commit(ptextbox, pszCount);

         EXPECT_FALSE(w.question()) << pszCount;

         EXPECT_EQ(data.size(), 2u) << pszCount;

      }

   }

   EXPECT_EQ(player->m_iRows, 9);

   EXPECT_EQ(player->m_iColumns, 9);

   // Rows of cabinets without height draw nothing, however many: the count is only bounded.
   player->m_iBoxHeight = 0;

   w.commit(pwindow->m_ptextboxRows, "70000");

   EXPECT_EQ(player->m_iRows, 65535) << "what a cabinet key holds";

}


TEST(SettingsBoxes, TheAnswerActsOnTheLayerAskedOfThoughAnotherIsSelectedMeanwhile)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto playerAsked = w.m_player;

   auto & project = *w.m_design.m_pproject;

   auto index_of = [&project](::boxes_layer * player)
   {
      for (long long i = 0; i < (long long) project.m_layera.size(); i++)
      {
         if (project.m_layera[i].get() == player)
         {
            return i;
         }
      }
      return -1LL;
   };

   for (int iAnswer : { 0, 1 })
   {

      playerAsked->m_iColumns = 8;

      playerAsked->m_descriptionData.m_customPaths = { { boxes_cabinet_key(7, 0) } };

      ASSERT_TRUE(project.set_selected(index_of(playerAsked)));

      pwindow->update_from_layer(playerAsked);

      w.commit(pwindow->m_ptextboxColumns, "7");

      auto pquestion = w.question();

      ASSERT_TRUE(pquestion) << iAnswer;

      // A shortcut adds and selects another screen while the question waits.
      auto playerOther = project.add_screen_layer();

      playerOther->m_iColumns = 9;

      playerOther->m_descriptionData.m_customPaths = { { boxes_cabinet_key(8, 0) } };

      ASSERT_TRUE(project.set_selected(index_of(playerOther)));

      pwindow->update_from_layer(playerOther);

      pquestion->close_with(iAnswer);

      EXPECT_EQ(playerOther->m_iColumns, 9) << iAnswer;

      EXPECT_EQ(playerOther->m_descriptionData.m_customPaths.size(), 1u) << "never asked about: " << iAnswer;

      EXPECT_EQ(pwindow->m_ptextboxColumns->m_strValue, "9") << "the box shows the current screen: " << iAnswer;

      EXPECT_EQ(playerAsked->m_iColumns, iAnswer == 0 ? 7 : 8) << iAnswer;

      EXPECT_EQ(playerAsked->m_descriptionData.m_customPaths.empty(), iAnswer == 0) << iAnswer;

   }

}


TEST(SettingsBoxes, TextTypedForOneScreenIsNotCommittedIntoTheNextOneShown)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto playerTyped = w.m_player;

   auto & project = *w.m_design.m_pproject;

   auto playerNext = project.add_screen_layer();

   auto select = [&project](::boxes_layer * player) { return ::led_design_test::select_layer(project, player); };

   // The next screen's value differs, or equals the one typed over.
   struct case_t { ::nanoui::TextBox * m_ptextbox; int ::boxes_layer::* m_pfield; int iTypedOver; int iNext; };

   const case_t casea[] =
   {
      { pwindow->m_ptextboxOffsetX, &::boxes_layer::m_iOffsetX, 7, -20 },
      { pwindow->m_pintboxGridWidth, &::boxes_layer::m_iGridWidth, 2, 6 },
      { pwindow->m_ptextboxOffsetY, &::boxes_layer::m_iOffsetY, 0, 0 },
      { pwindow->m_pintboxCircleWidth, &::boxes_layer::m_iCircleWidth, 3, 3 },
   };

   for (const auto & c : casea)
   {

      playerTyped.m_p->*c.m_pfield = c.iTypedOver;

      playerNext.m_p->*c.m_pfield = c.iNext;

      ASSERT_TRUE(select(playerTyped));

      pwindow->update_from_layer(playerTyped);

      c.m_ptextbox->request_focus();

      w.m_fixture.m_pscreen->on_character('5');

      w.m_fixture.m_pscreen->on_character('0');

      // A shortcut selects the other screen before the typing is committed.
      ASSERT_TRUE(select(playerNext));

      pwindow->update_from_layer(playerNext);

      c.m_ptextbox->release_focus();

      EXPECT_EQ(playerNext.m_p->*c.m_pfield, c.iNext) << c.iNext;

      EXPECT_EQ(playerTyped.m_p->*c.m_pfield, c.iTypedOver) << c.iNext;

      EXPECT_EQ(std::string(c.m_ptextbox->m_strValue.c_str()), std::string(::number_text(c.iNext).c_str()));

   }

   // Shown again, the same screen keeps what is being typed.
   pwindow->m_ptextboxOffsetX->request_focus();

   w.m_fixture.m_pscreen->on_character('4');

   pwindow->update_from_layer(playerNext);

   pwindow->m_ptextboxOffsetX->release_focus();

   EXPECT_EQ(playerNext->m_iOffsetX, 4);

}


TEST(SettingsBoxes, UnitButtonsConvertTheWeightAndTheRotationIsStoredInRadians)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   player->m_fWeightPerPanel = 100.0f;

   player->m_strWeightPerPanelUnit = "lb";

   pwindow->m_pbuttonKilograms->m_callback();

   EXPECT_EQ(player->m_fWeightPerPanel, 100.0f * kilograms_per_pound);

   EXPECT_EQ(player->m_strWeightPerPanelUnit, "kg");

   EXPECT_EQ(pwindow->m_pfloatboxWeight->m_strUnits, "kg");

   EXPECT_EQ(pwindow->m_pfloatboxWeight->m_strValue, "45.36");

   pwindow->m_pbuttonKilograms->m_callback();

   EXPECT_EQ(player->m_fWeightPerPanel, 100.0f * kilograms_per_pound) << "the unit already set changes nothing";

   pwindow->m_pbuttonPounds->m_callback();

   EXPECT_FLOAT_EQ(player->m_fWeightPerPanel, 100.0f);

   player->m_iOffsetX = 100;

   player->m_iOffsetY = 100;

   pwindow->m_pfloatboxRotation->m_callbackCommit("90");

   EXPECT_FLOAT_EQ(player->m_fRotation, 1.5707964f);

   // The 1024 x 640 layer turned about its corner reached left of the raster: moved back,
   // and the window shows where.
   EXPECT_EQ(player->m_iOffsetX, 640);

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "640");

   // Any angle typed draws: its whole turns go, its sign stays, and the box shows what is
   // stored, to four digits. The largest float, 3.4e38 degrees, is whole turns; 1e30 as a float is
   // 1000000015047466219876688855040, which leaves 120.
   struct turn_t { const char * m_pszTyped; float m_fDegrees; };

   const turn_t turna[] = { { "1e999", 0.0f }, { "-1e999", 0.0f }, { "1e30", 120.0f }, { "450", 90.0f }, { "-720.5", -0.5f }, { "359", 359.0f } };

   for (const auto & turn : turna)
   {

      pwindow->m_pfloatboxRotation->m_callbackCommit(turn.m_pszTyped);

      EXPECT_FLOAT_EQ(player->m_fRotation, radians_from_degrees(turn.m_fDegrees)) << turn.m_pszTyped;

      EXPECT_FLOAT_EQ(pwindow->m_pfloatboxRotation->value(), turn.m_fDegrees) << turn.m_pszTyped;

   }

   // Every digit typed is stored: 359.9999 is no whole turn, though the box shows 360.
   pwindow->m_pfloatboxRotation->m_callbackCommit("359.9999");

   EXPECT_FLOAT_EQ(player->m_fRotation, radians_from_degrees(359.9999f));

   EXPECT_STREQ(pwindow->m_pfloatboxRotation->m_strValue.c_str(), "360");

}


// An integer box shows the widest value it can hold whole: the text it draws lies inside the
// scissor it draws within (the context measures each character 10 wide, wider than a digit).
TEST(SettingsBoxes, EveryIntegerBoxShowsItsWidestValueWhole)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   auto player = w.m_player;

   player->m_iOffsetX = INT_MIN;

   player->m_iOffsetY = 1000000;

   player->m_iBoxWidth = MAXIMUM_CABINET_PIXELS;

   player->m_iBoxHeight = MAXIMUM_CABINET_PIXELS;

   player->m_iColumns = MAXIMUM_CABINET_COUNT;

   player->m_iRows = MAXIMUM_CABINET_COUNT;

   pwindow->update_from_layer(player);

   ::nanoui_test::recording_context context;

   w.m_fixture.m_pscreen->perform_layout(&context, true);

   struct case_t { ::nanoui::TextBox * m_ptextbox; const char * m_pszShown; };

   const case_t casea[] =
   {
      { pwindow->m_ptextboxOffsetX, "-2147483648" },
      { pwindow->m_ptextboxOffsetY, "1000000" },
      { pwindow->m_ptextboxBoxWidth, "16384" },
      { pwindow->m_ptextboxBoxHeight, "16384" },
      { pwindow->m_ptextboxColumns, "65535" },
      { pwindow->m_ptextboxRows, "65535" },
   };

   for (const auto & c : casea)
   {

      ASSERT_STREQ(c.m_ptextbox->m_strValue.c_str(), c.m_pszShown);

      context.m_calla.clear();

      c.m_ptextbox->draw(&context);

      const auto straScissor = context.calls("intersect_scissor ");

      const auto straText = context.calls("text ");

      ASSERT_EQ(straScissor.size(), 1u) << c.m_pszShown;

      ASSERT_EQ(straText.size(), 1u) << c.m_pszShown;

      float fClipX = 0.f, fClipY = 0.f, fClipW = 0.f, fClipH = 0.f, fTextX = 0.f, fTextY = 0.f;

      ASSERT_EQ(std::sscanf(straScissor[0].c_str(), "intersect_scissor %f %f %f %f", &fClipX, &fClipY, &fClipW, &fClipH), 4) << straScissor[0];

      ASSERT_EQ(std::sscanf(straText[0].c_str(), "text %f %f", &fTextX, &fTextY), 2) << straText[0];

      EXPECT_NE(straText[0].find(std::string("'") + c.m_pszShown + "'"), std::string::npos) << straText[0];

      // Measured as drawn: with the alignment the box left set.
      float faBounds[4] = {};

      context.text_bounds(fTextX, fTextY, c.m_pszShown, faBounds);

      EXPECT_GE(faBounds[0], fClipX) << c.m_pszShown << " in a box " << c.m_ptextbox->m_size.cx << " wide";

      EXPECT_LE(faBounds[2], fClipX + fClipW) << c.m_pszShown << " in a box " << c.m_ptextbox->m_size.cx << " wide";

   }

   // The boxes are no wider than their widest value needs, the narrow ones as before.
   EXPECT_EQ(pwindow->m_ptextboxPhysW->m_sizeFixed.cx, 50);

   EXPECT_LT(pwindow->m_ptextboxBoxWidth->m_size.cx, pwindow->m_ptextboxOffsetX->m_size.cx);

}


TEST(SettingsBoxes, ToolButtonsInARowContainerStandSideBySideAndReleaseEachOther)
{

   ::nanoui_test::fixture fixture;

   ::nanoui_test::recording_context context;

   auto prow = ::pointer < ::SettingsBoxes::MyBoxWidget >::adopt(new ::SettingsBoxes::MyBoxWidget(fixture.m_pscreen.get()));

   auto pkg = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(prow.get(), "kg"));

   auto plb = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(prow.get(), "a long caption"));

   fixture.m_pscreen->perform_layout(&context, true);

   EXPECT_EQ(prow->m_children[0].get(), pkg.get());

   EXPECT_EQ(pkg->m_point, (::point_type < int >{ 0, 0 }));

   EXPECT_EQ(plb->m_point, (::point_type < int >{ 26, 0 }));

   EXPECT_EQ(plb->m_size, (::size_type < int >{ 25, 25 }));

   pkg->m_bPushed = true;

   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 30, 10 }, 0, false);

   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 30, 10 }, 0);

   EXPECT_TRUE(plb->m_bPushed);

   EXPECT_FALSE(pkg->m_bPushed);

   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 5, 10 }, 0, false);

   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 5, 10 }, 0);

   EXPECT_TRUE(pkg->m_bPushed);

   EXPECT_FALSE(plb->m_bPushed);

}


namespace
{


   // Pictures load with the handle given; each load is counted.
   class picture_context :
      public ::nanoui_test::recording_context
   {
   public:


      int m_iLoads = 0;
      int m_iHandle = -1;


      int create_image(const ::string & strPath) override
      {

         m_iLoads++;

         return m_iHandle;

      }


      ::nano2d::paint image_pattern(float x, float y, float w, float h, float fAngle, float fAlpha, int iImage) override
      {

         log("image_pattern " + std::to_string(iImage) + numbers({ x, y, w, h }));

         return {};

      }


   };


} // namespace


TEST(SettingsBoxes, APictureIsStretchedOverItsWidgetAndLoadedAgainUntilItLoads)
{

   // A handle below 1 is no picture: the load failed.
   for (int iFailed : { -1, 0 })
   {

      auto pimage = ::pointer < ::Halvern_VestrelPro::W_Image < 24, 24 > >::adopt(new ::Halvern_VestrelPro::W_Image < 24, 24 >(nullptr, "matter://res/d.png"));

      picture_context context;

      context.m_iHandle = iFailed;

      EXPECT_EQ(pimage->preferred_size(&context), (::size_type < int >{ 24, 24 }));

      // Width, then height, as the template names them.
      auto pimageWide = ::pointer < ::Halvern_VestrelPro::W_Image < 456, 256 > >::adopt(new ::Halvern_VestrelPro::W_Image < 456, 256 >(nullptr, "matter://res/logo.png"));

      EXPECT_EQ(pimageWide->preferred_size(&context), (::size_type < int >{ 456, 256 }));

      pimage->m_point = { 3, 4 };

      pimage->m_size = { 30, 20 };

      pimage->draw(&context);

      pimage->draw(&context);

      EXPECT_EQ(context.m_iLoads, 2) << "a picture that does not load is tried at every frame; handle " << iFailed;

      context.m_iHandle = 7;

      pimage->draw(&context);

      pimage->draw(&context);

      EXPECT_EQ(context.m_iLoads, 3) << iFailed;

      EXPECT_EQ(context.calls("image_pattern").back(), "image_pattern 7 3 4 30 20") << "the picture over the widget's rectangle";

      EXPECT_EQ(context.calls("rect").back(), "rect 3 4 30 20") << "filled over the widget's rectangle";

      EXPECT_EQ(context.calls("rect").back(), context.calls("rect").front());

      EXPECT_EQ(context.calls("rect").size(), 4u);

   }

}


TEST(SettingsBoxes, TabRunsThroughTheInputsInTheOrderOfTheRows)
{

   screen_info_window w;

   auto pwindow = w.m_pwindow;

   std::vector < ::nanoui::Widget * > expected = { pwindow->m_ptextboxOffsetX, pwindow->m_ptextboxOffsetY, pwindow->m_ptextboxBoxWidth, pwindow->m_ptextboxBoxHeight,
      pwindow->m_ptextboxColumns, pwindow->m_ptextboxRows, pwindow->m_ptextboxPhysW, pwindow->m_ptextboxPhysH, pwindow->m_pfloatboxWeight,
      pwindow->m_pbuttonKilograms, pwindow->m_pbuttonPounds, pwindow->m_pcheckboxShowWeight,
      pwindow->m_pcheckboxShowDiagonal, pwindow->m_pcomboDiagonalUnit };

   // The unit list's items, shown while it is open, then the rest of the rows.
   for (auto & pitem : pwindow->m_pcomboDiagonalUnit->m_ppopup->m_children)
   {
      expected.push_back(pitem.get());
   }

   ASSERT_EQ(expected.back()->m_pwidgetParent.get(), pwindow->m_pcomboDiagonalUnit->m_ppopup.get());

   for (::nanoui::Widget * pwidget : std::initializer_list < ::nanoui::Widget * >{ pwindow->m_pcheckboxHalfFirstColumn, pwindow->m_pcheckboxHalfLastColumn, pwindow->m_pcheckboxHalfFirstRow,
      pwindow->m_pcheckboxHalfLastRow, pwindow->m_pfloatboxRotation, pwindow->m_pintboxGridWidth, pwindow->m_pcheckboxDrawGrid, pwindow->m_pcolorpickerBorder })
   {
      expected.push_back(pwidget);
   }

   auto & taborder = w.m_design.m_pglobal->m_widgetaTabOrder;

   ASSERT_GE(taborder.size(), expected.size());

   EXPECT_EQ(std::vector < ::nanoui::Widget * >(taborder.begin(), taborder.begin() + (long) expected.size()), expected);

   // The last inputs: the ID check boxes, after the pickers' own boxes.
   EXPECT_EQ(taborder[taborder.size() - 2], pwindow->m_pcheckboxNames);

   EXPECT_EQ(taborder.back(), pwindow->m_pcheckboxNamesReverse);

}
