#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/lighten.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   ::pointer < ::boxes_layer > screen_from_block(const char * pszBlock)
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      player->load_text(pszBlock);

      return player;

   }


   std::string key_value(::boxes_layer * player, const char * pszKey)
   {

      auto set = player->write_keys();

      return std::string(set.get_string(pszKey).c_str());

   }


} // namespace


TEST(BoxesLayerKeys, WritesTheFiftyNineKeysInOrder)
{

   auto player = screen_from_block("");

   auto set = player->write_keys();

   ASSERT_EQ(set.get_count(), 59);

   EXPECT_STREQ(set.property_at(0).m_atom.as_string().c_str(), "BoxColors");

   EXPECT_STREQ(set.property_at(33).m_atom.as_string().c_str(), "Width");

   EXPECT_STREQ(set.property_at(58).m_atom.as_string().c_str(), "Rotation");

   EXPECT_EQ(key_value(player, "PhysW"), "500");

   EXPECT_EQ(key_value(player, "HalfColumns"), "0000");

   EXPECT_EQ(key_value(player, "SnakeColor"), "1.000000 1.000000 1.000000 1.000000");

   player->m_strWeightPerPanelUnit = "kg\r\nColumns:1";

   EXPECT_EQ(key_value(player, "WeightPerPanelUnit"), "kg Columns:1");

}


TEST(BoxesLayerKeys, ReadsEachFormAndIgnoresUnknownKeys)
{

   auto player = screen_from_block(
      "PowerVolts:TRUE\nDrawGrid:off\nColumns:12\nBoxesNamesFontSize:3\nHalfColumns:0101\n"
      "ExcludeBoxes:65538|3|3\nBoxColors:ff0000||00ff00\nWeightPerPanelUnit: kg\nboxcolors:ff0000\nWidth :7\n"
      "DrawSnake:7\nRotation:0.25\nSnakeLimit:-5\n");

   EXPECT_EQ(player->m_iPowerVolts, 1);

   EXPECT_EQ(player->m_bDrawGrid, 0);

   EXPECT_EQ(player->m_iColumns, 12);

   EXPECT_EQ(player->m_iBoxesNamesFontSize.m_iValue, 3);

   EXPECT_EQ(key_value(player, "BoxesNamesFontSize"), "5");

   EXPECT_EQ(player->m_iHalfColumns, 5);

   EXPECT_EQ(key_value(player, "ExcludeBoxes"), "3|65538");

   ASSERT_EQ(player->m_coloraBox.get_count(), 3);

   EXPECT_EQ(player->m_coloraBox[1], WHITE_COLOR);

   EXPECT_STREQ(player->m_strWeightPerPanelUnit.c_str(), " kg");

   EXPECT_EQ(player->m_iBoxWidth, 128);

   EXPECT_EQ(player->m_bDrawSnake, 7);

   EXPECT_FLOAT_EQ(player->m_fRotation, 0.25f);

   EXPECT_EQ(player->m_descriptionData.m_iLimit, -5);

}


TEST(BoxesLayerKeys, ParseFailureIsReportedAndReadingGoesOn)
{

   testing::internal::CaptureStderr();

   auto player = screen_from_block("Columns:12x\nRows:9\nHalfColumns:0102\nBoxesNamesFontSize:TRUE\n");

   auto strError = testing::internal::GetCapturedStderr();

   EXPECT_EQ(player->m_iColumns, 8);

   EXPECT_EQ(player->m_iRows, 9);

   EXPECT_EQ(player->m_iHalfColumns, 0);

   EXPECT_EQ(player->m_iBoxesNamesFontSize.m_iValue, 40);

   EXPECT_EQ(strError,
      "Parse error: _string parsing error _consume\nColumns : 12x\n"
      "Parse error: invalid bitset char\nHalfColumns : 0102\n"
      "Parse error: _string parsing error _consume\nBoxesNamesFontSize : TRUE\n");

}


TEST(BoxesLayerKeys, LegacyBoxColorSetsTheFirstColorAndItsTint)
{

   auto player = screen_from_block("BoxColors_1:0A0B0C");

   ASSERT_EQ(player->m_coloraBox.get_count(), 1);

   EXPECT_EQ(player->m_coloraBox[0], (::color::color{ 10, 11, 12, 255 }));

   EXPECT_EQ(player->m_coloraBoxTint[0], lighten({ 10, 11, 12, 255 }, 0.45f));

   for (auto psz : { "BoxColors_1:0A0B0C0D", "BoxColors_1:0A0B0Z" })
   {

      EXPECT_TRUE(screen_from_block(psz)->m_coloraBox.is_empty()) << psz;

   }

}


TEST(BoxesLayerKeys, FileGeometryIsBounded)
{

   testing::internal::CaptureStderr();

   auto player = screen_from_block("Columns:4000000000\nRows:-3\nWidth:99999999\nHeight:16384\n");

   auto strError = testing::internal::GetCapturedStderr();

   EXPECT_EQ(player->m_iColumns, MAXIMUM_CABINET_COUNT) << "a number too long is out of range, not wrapped below 0";

   EXPECT_EQ(player->m_iRows, 0);

   EXPECT_EQ(player->m_iBoxWidth, MAXIMUM_CABINET_PIXELS);

   EXPECT_EQ(player->m_iBoxHeight, 16384);

   EXPECT_NE(strError.find("Out of range, bounded to 16384:\nWidth : 99999999\n"), std::string::npos) << strError;

   // 65535 cabinets of 16384 pixels would be no offscreen: as many columns as fit stay.
   auto pbig = screen_from_block("Columns:70000\nWidth:70000\n");

   EXPECT_EQ(pbig->m_iColumns, 2);

   EXPECT_EQ(pbig->get_pixel_width(), 32768);

}


TEST(BoxesLayerKeys, CustomPathsCutAtBarsAndCommas)
{

   struct case_t { const char * text; size_t paths; const char * written; };

   const case_t cases[] =
   {
      { "", 0, "" },
      { "5,6|", 1, "5,6" },
      { "|5", 2, "5" },
      { " 7x,65538|-1", 2, "7,65538|-1" },
   };

   for (const auto & c : cases)
   {

      auto player = screen_from_block("");

      player->set_power_custom_path(c.text);

      EXPECT_EQ(player->m_descriptionPower.m_customPaths.size(), c.paths) << c.text;

      EXPECT_STREQ(player->get_power_custom_path().c_str(), c.written) << c.text;

   }

}
