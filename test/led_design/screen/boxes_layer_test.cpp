#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "veru/nanoui/in_place_edit.h"
#include "identity_mapper.h"
#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <climits>


namespace
{


   ::pointer < ::boxes_layer > new_screen()
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      return player;

   }


} // namespace


TEST(BoxesLayer, PixelSizeCountsHalfCabinetsOnce)
{

   struct case_t { int columns; int rows; int width; int height; int half; int expectedWidth; int expectedHeight; };

   const case_t cases[] =
   {
      { 8, 5, 128, 128, 0, 1024, 640 },
      { 8, 5, 128, 128, 1, 960, 640 },
      { 8, 5, 128, 128, 3, 960, 640 },
      { 8, 5, 128, 100, 4, 960 + 64, 450 },
      { 3, 1, 33, 10, 2, 83, 10 },
      // A side beyond 32 bits is held at the largest one.
      { 200000, 5, 16384, 128, 0, INT_MAX, 640 },
   };

   for (const auto & c : cases)
   {

      auto player = new_screen();

      player->m_iColumns = c.columns;

      player->m_iRows = c.rows;

      player->m_iBoxWidth = c.width;

      player->m_iBoxHeight = c.height;

      player->m_iHalfColumns = c.half;

      EXPECT_EQ(player->get_pixel_width(), c.expectedWidth) << c.half;

      EXPECT_EQ(player->get_pixel_height(), c.expectedHeight) << c.half;

      EXPECT_EQ(player->get_width(), c.expectedWidth);

   }

   auto player = new_screen();

   player->m_iHalfColumns = 4;

   player->m_iRows = 5;

   EXPECT_FLOAT_EQ(player->get_effective_rows(), 4.5f);

   // One whole column is enough for both halves: read so, it is kept without a finding.
   led_design_test::design design;

   auto pread = design.m_pproject->create_layer(1);

   pread->set_defaults();

   pread->load_text("Columns:1\nRows:1\nHalfColumns:1111\n");

   EXPECT_EQ(pread->get_pixel_width(), 64);

   EXPECT_EQ(pread->get_pixel_height(), 64);

   EXPECT_TRUE(design.m_pproject->m_straReadFindings.is_empty()) << design.m_pproject->m_straReadFindings.get_count();

}


TEST(BoxesLayer, WeightSubtractsExcludedCabinetsInsideTheGrid)
{

   struct case_t { int half; unsigned int keys[2]; int keyCount; float expected; };

   const case_t cases[] =
   {
      { 0, { (1u << 16) | 2u, 3u }, 2, 760.0f },
      { 1, { 4u, 0u }, 1, 740.0f },
      { 2, { (7u << 16) | 1u, 0u }, 1, (7.5f * 5.0f - 0.5f) * 20.0f },
      { 5, { 0u, 0u }, 1, (7.5f * 4.5f - 0.25f) * 20.0f },
      { 0, { (8u << 16) | 1u, 5u }, 2, 800.0f },
      { 8, { (2u << 16) | 4u, 0u }, 1, (8.0f * 4.5f - 0.5f) * 20.0f },
   };

   for (const auto & c : cases)
   {

      auto player = new_screen();

      player->m_iHalfColumns = c.half;

      for (int i = 0; i < c.keyCount; i++)
      {

         player->m_setExcludeBoxes.add(c.keys[i]);

      }

      EXPECT_FLOAT_EQ(player->get_screen_weight(), c.expected) << c.half;

   }

   // Every cabinet excluded, and a key beyond the grid: none is left, and no fewer.
   auto player = new_screen();

   player->m_iColumns = player->m_iRows = 1;

   player->m_setExcludeBoxes.add(0u);

   player->m_setExcludeBoxes.add(1u);

   EXPECT_EQ(player->get_cabinet_count(true), 0);

   EXPECT_EQ(player->get_cabinet_count(false), 1);

   EXPECT_FLOAT_EQ(player->get_screen_weight(), 0.0f);

}


TEST(BoxesLayer, DefaultsAndDefaultColors)
{

   auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

   player->set_default_colors();

   ASSERT_EQ(player->m_coloraBox.get_count(), 1);

   EXPECT_EQ(player->m_coloraBox[0], (::color::color{ 63, 127, 127, 255 }));

   ASSERT_EQ(player->m_coloraBoxTint.get_count(), 1);

   EXPECT_EQ(player->m_coloraBoxTint[0], (::color::color{ 149, 184, 184, 255 }));

   EXPECT_TRUE(player->m_bChanged);

   player->set_defaults();

   EXPECT_EQ(player->m_bDrawSnake, 0);

   EXPECT_EQ(player->m_bDrawPowerSnake, 0);

   EXPECT_EQ(player->m_bDrawGrid, 1);

   EXPECT_EQ(player->m_bDrawCircle, 1);

   // Written as a number: a project keeps the 1.
   EXPECT_EQ(player->m_bDrawLayerName, 1);

   EXPECT_FLOAT_EQ(player->m_fWeightPerPanel, 20.0f);

   EXPECT_STREQ(player->m_strWeightPerPanelUnit.c_str(), "lb");

   EXPECT_EQ(player->m_bShowScreenWeight, 0);

   EXPECT_EQ(player->m_bShowScreenDiagonal, 0);

   EXPECT_EQ(player->m_iColumns, 8);

   EXPECT_EQ(player->m_descriptionPower.m_color, RED_COLOR);

}


TEST(BoxesLayer, FontSizeRulesAndCloneCopiesTheRawValue)
{

   struct case_t { int value; int orAuto; int bound; };

   const case_t cases[] = { { 0, 0, 5 }, { 3, 5, 5 }, { -1, 5, 5 }, { 7, 7, 7 } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(bound_font_size_or_auto(c.value), c.orAuto) << c.value;

      EXPECT_EQ(bound_font_size(c.value), c.bound) << c.value;

   }

   led_design_test::design design;

   auto player = design.m_pproject->add_screen_layer();

   player->m_iBoxesNamesFontSize.m_iValue = 3;

   player->m_iOffsetX = 11;

   player->m_fRotation = 0.5f;

   player->m_strName = "Left wall";

   player->m_straRConnectorNames.add("R one");

   player->m_descriptionData.m_customPaths.push_back({ 1u, 2u });

   ::pointer < ::boxes_layer > pcopy = player->clone();

   ASSERT_TRUE(pcopy);

   EXPECT_NE(pcopy.m_p, player.m_p);

   EXPECT_EQ(pcopy->m_iBoxesNamesFontSize.m_iValue, 3);

   EXPECT_EQ(pcopy->m_iBoxesNamesFontSize.bound(), 5);

   EXPECT_EQ(player->m_iBoxesNamesFontSize.bound(), 5);

   EXPECT_EQ(pcopy->m_iOffsetX, 11);

   EXPECT_FLOAT_EQ(pcopy->m_fRotation, 0.5f);

   EXPECT_STREQ(pcopy->m_strName.c_str(), "Left wall");

   EXPECT_EQ(pcopy->m_pproject, design.m_pproject.m_p);

   EXPECT_EQ(pcopy->m_descriptionData.m_customPaths, player->m_descriptionData.m_customPaths);

   EXPECT_STREQ(pcopy->get_connector(&pcopy->m_snakeData, 1, false, true)->get_text().c_str(), "R one");

   pcopy->m_coloraBox.clear();

   EXPECT_EQ(player->m_coloraBox.get_count(), 1);

}


TEST(BoxesLayer, ConnectorsNumberGrowAndTakeDefaultNames)
{

   led_design_test::design design;

   auto player = design.m_pproject->add_screen_layer();

   ASSERT_TRUE(player->m_pconnectorsP);

   auto pconnector = player->ensure_connector(player->m_pconnectorsP, player->m_straPConnectorNames, 3, false, &player->m_snakeData);

   ASSERT_EQ(player->m_pconnectorsP->get_count(), 3);

   EXPECT_FALSE((*player->m_pconnectorsP)[0]);

   EXPECT_FALSE((*player->m_pconnectorsP)[1]);

   EXPECT_STREQ(pconnector->get_text().c_str(), "P3");

   EXPECT_STREQ(player->get_connector(&player->m_snakeData, 3, false, true)->get_text().c_str(), "R3");

   EXPECT_STREQ(player->get_connector(&player->m_snakePower, 12, true, false)->get_text().c_str(), "S2-6");

   EXPECT_STREQ(player->get_connector(&player->m_snakePower, 13, true, false)->get_text().c_str(), "S3-1");

   EXPECT_FALSE(player->get_connector(&player->m_snakePower, 1, false, true));

   EXPECT_FALSE(player->get_connector(&player->m_snakeData, 0, true, false));

   pconnector->set_text("Main A");

   EXPECT_STREQ(pconnector->get_text().c_str(), "Main A");

   ASSERT_EQ(player->m_straPConnectorNames.get_count(), 3);

   EXPECT_STREQ(player->m_straPConnectorNames[2].c_str(), "Main A");

   EXPECT_TRUE(player->m_straPConnectorNames[0].is_empty());

   pconnector->set_text("");

   EXPECT_STREQ(pconnector->get_text().c_str(), "P3");

   EXPECT_EQ(player->ensure_connector(player->m_pconnectorsP, player->m_straPConnectorNames, 3, false, &player->m_snakeData).m_p, pconnector.m_p);

   // Naming the markers renames those already made.
   player->m_straPConnectorNames[2] = "Renamed";

   player->name_connectors(&player->m_snakeData, player->m_straPConnectorNames, false);

   EXPECT_STREQ(pconnector->get_text().c_str(), "Renamed");

   player->m_straPConnectorNames[2].clear();

   player->name_connectors(&player->m_snakeData, player->m_straPConnectorNames, false);

   EXPECT_STREQ(pconnector->get_text().c_str(), "P3");

   // A new marker takes its stored name, the last one of the list too.
   for (const char * psz : { "", "", "", "Return D" })
   {

      player->m_straRConnectorNames.add(psz);

   }

   EXPECT_STREQ(player->get_connector(&player->m_snakeData, 4, false, true)->get_text().c_str(), "Return D");

   // A circuit's new name goes to the circuits' list alone.
   player->get_connector(&player->m_snakePower, 12, true, false)->set_text("Feed 12");

   ASSERT_EQ(player->m_straSConnectorNames.get_count(), 13);

   EXPECT_STREQ(player->m_straSConnectorNames[11].c_str(), "Feed 12");

   EXPECT_TRUE(player->m_straSConnectorNames[12].is_empty());

   ASSERT_EQ(player->m_straPConnectorNames.get_count(), 3);

   EXPECT_STREQ(player->m_straPConnectorNames[2].c_str(), "");

}


TEST(BoxesLayer, ConnectorHitFindsReceiversFirstAndPowerLast)
{

   led_design_test::design design;

   auto player = design.m_pproject->add_screen_layer();

   player->m_bDrawSnake = 1;

   player->m_bDrawPowerSnake = 1;

   auto pport = player->get_connector(&player->m_snakeData, 1, true, false);

   auto preceiver = player->get_connector(&player->m_snakeData, 1, false, true);

   auto pcircuit = player->get_connector(&player->m_snakePower, 1, true, false);

   pport->m_rectangle = { 0, 0, 10, 10 };

   preceiver->m_rectangle = { 5, 5, 15, 15 };

   pcircuit->m_rectangle = { 0, 0, 30, 30 };

   ::led_design_test::identity_mapper mapper;

   EXPECT_EQ(player->connector_at({ 7, 7 }, &mapper).m_p, preceiver.m_p);

   EXPECT_EQ(player->connector_at({ 1, 1 }, &mapper).m_p, pport.m_p);

   EXPECT_EQ(player->connector_at({ 25, 25 }, &mapper).m_p, pcircuit.m_p);

   EXPECT_FALSE(player->connector_at({ 40, 40 }, &mapper));

   // The search waits for a frame build that is placing the markers.
   {

      led_design_test::frame_lock_holder holder(design.m_pglobal, [player]() { player->get_connector(&player->m_snakeData, 40, false, true)->m_rectangle = { 35, 35, 45, 45 }; });

      EXPECT_TRUE(player->connector_at({ 40, 40 }, &mapper)) << "found what the frame build placed";

   }

   pport->m_rectangle = { 10, 20, 30, 25 };

   auto rectangle = pport->get_edit_rectangle(&mapper);

   EXPECT_FLOAT_EQ(rectangle.right, 70.0f);

}


TEST(BoxesLayer, LoadedNamesNameTheMarkers)
{

   led_design_test::design design;

   auto player = design.m_pproject->create_layer(1);

   player->set_defaults();

   player->load_text("PConnectorNames:\"Port A\" \"Port \\\"B\\\"\"\nSConnectorNames:\"Breaker 1\"\nRConnectorNames:\"Return A\" \"Return B\"");

   ::pointer < ::boxes_layer > pscreen = player;

   EXPECT_STREQ(pscreen->get_connector(&pscreen->m_snakeData, 2, true, false)->get_text().c_str(), "Port \"B\"");

   EXPECT_STREQ(pscreen->get_connector(&pscreen->m_snakePower, 1, true, false)->get_text().c_str(), "Breaker 1");

   EXPECT_STREQ(pscreen->get_connector(&pscreen->m_snakePower, 2, true, false)->get_text().c_str(), "S1-2");

   // A renamed marker keeps every other loaded name, also that of a marker not yet looked at.
   pscreen->get_connector(&pscreen->m_snakeData, 2, true, false)->set_text("Port C");

   ASSERT_EQ(pscreen->m_straPConnectorNames.get_count(), 2);

   EXPECT_STREQ(pscreen->m_straPConnectorNames[0].c_str(), "Port A");

   EXPECT_STREQ(pscreen->m_straPConnectorNames[1].c_str(), "Port C");

   pscreen->get_connector(&pscreen->m_snakeData, 1, false, true)->set_text("Return C");

   ASSERT_EQ(pscreen->m_straRConnectorNames.get_count(), 2);

   EXPECT_STREQ(pscreen->m_straRConnectorNames[0].c_str(), "Return C");

   EXPECT_STREQ(pscreen->m_straRConnectorNames[1].c_str(), "Return B");

   EXPECT_STREQ(pscreen->m_straPConnectorNames[0].c_str(), "Port A");

   // A rename waits for a frame build that is adding markers, and its list holds them.
   {

      led_design_test::frame_lock_holder holder(design.m_pglobal, [pscreen]() { pscreen->get_connector(&pscreen->m_snakeData, 4, true, false); });

      pscreen->get_connector(&pscreen->m_snakeData, 1, true, false)->set_text("Port D");

   }

   ASSERT_EQ(pscreen->m_straPConnectorNames.get_count(), 4);

   EXPECT_STREQ(pscreen->m_straPConnectorNames[0].c_str(), "Port D");

}


TEST(BoxesLayer, RenamingASecondKindPowerMarkerKeepsTheLists)
{

   led_design_test::design design;

   auto player = design.m_pproject->add_screen_layer();

   player->m_straSConnectorNames.add("kept");

   auto pconnector = ::pointer < ::connector >::adopt(new ::connector(&player->m_snakePower));

   pconnector->m_bSecondKind = 1;

   pconnector->m_iNumber = 4;

   EXPECT_STREQ(pconnector->get_text().c_str(), "s4");

   pconnector->set_text("Feed");

   pconnector->on_edited();

   EXPECT_STREQ(pconnector->get_text().c_str(), "Feed");

   ASSERT_EQ(player->m_straSConnectorNames.get_count(), 1);

   EXPECT_STREQ(player->m_straSConnectorNames[0].c_str(), "kept");

   EXPECT_TRUE(player->m_bChanged);

}


// The canvas keeps the marker it edits, and the editor may commit after the layer was removed.
TEST(BoxesLayer, AMarkerKeptPastItsLayerIsRenamedAndPlacedWithoutIt)
{

   led_design_test::design design;

   ::pointer < ::connector > pconnector;

   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->initialize(design.m_pproject);

      player->m_pglobal = design.m_pglobal;

      pconnector = player->get_connector(&player->m_snakePower, 7, true, false);

      EXPECT_STREQ(pconnector->get_text().c_str(), "S2-1");

   }

   pconnector->set_text("Left");

   pconnector->on_edited();

   EXPECT_STREQ(pconnector->get_text().c_str(), "Left");

   pconnector->m_rectangle = { 10, 20, 30, 25 };

   ::led_design_test::identity_mapper mapper;

   EXPECT_FLOAT_EQ(pconnector->get_edit_rectangle(&mapper).right, 70.0f);

   pconnector->set_text("");

   EXPECT_STREQ(pconnector->get_text().c_str(), "P7") << "a marker of no path is named as a data port";

}
