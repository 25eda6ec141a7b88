#include "led_design/settings/screen_layer_edit.h"
#include "led_design/settings/settings_text.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"

#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cfloat>
#include <climits>
#include <cmath>
#include <thread>


namespace
{


   // A 4 by 2 screen of 100 pixel cabinets on the default 1920 by 1080 raster.
   class settings_design
   {
   public:


      led_design_test::design m_design;
      ::pointer < ::boxes_layer > m_player = m_design.m_pproject->add_screen_layer();


      settings_design()
      {

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_player->m_iColumns = 4;

         m_player->m_iRows = 2;

         m_player->m_iBoxWidth = 100;

         m_player->m_iBoxHeight = 100;

      }


      ~settings_design()
      {

         m_design.m_pglobal->m_pproject.release();

      }


   };


   unsigned int settings_cabinet_key(int iColumn, int iRow)
   {

      return ((unsigned int) iColumn << 16) | (unsigned int) iRow;

   }


} // namespace


TEST(SettingsText, TypedNumbersAreExpressionsAndAnythingElseIsZero)
{

   struct case_t { const char * text; int integer; float measure; };

   const case_t cases[] =
   {
      { "10", 10, 10.0f },
      { "-10", -10, 0.0f },
      { "a word", 0, 0.0f },
      { "12.7", 12, 12.7f },
      { "-12.7", -12, 0.0f },
      { "2*64", 128, 128.0f },
      { "-3", -3, 0.0f },
      // A field takes what is typed beyond its range as its end, never the low bits: a
      // typed 4294967297 is no 1.
      { "1e10", INT_MAX, 1e10f },
      { "2147483647", INT_MAX, 2147483647.0f },
      { "2147483648", INT_MAX, 2147483648.0f },
      { "4294967297", INT_MAX, 4294967297.0f },
      { "99999999999", INT_MAX, 99999999999.0f },
      { "-2147483648", INT_MIN, 0.0f },
      { "-2147483649", INT_MIN, 0.0f },
      { "1e30", INT_MAX, 1e30f },
      { "-1e999", INT_MIN, 0.0f },
      // Past a float a size stops at the largest one: an infinite one is written as no number.
      { "1e39", INT_MAX, FLT_MAX },
      { "1e999", INT_MAX, FLT_MAX },
      { "", 0, 0.0f },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(parse_integer_field(c.text), c.integer) << c.text;

      EXPECT_FLOAT_EQ(parse_measure_text(c.text), c.measure) << c.text;

      // Four units in the last place take an infinity for the largest float.
      EXPECT_TRUE(std::isfinite(parse_measure_text(c.text))) << c.text;

   }

   EXPECT_EQ(parse_integer_text("3000000000"), 3000000000LL);

   EXPECT_EQ(parse_integer_text("-9223372036854775808"), LLONG_MIN) << "the least 64-bit number fits";

   // Beyond 64 bits a number stops at their ends.
   EXPECT_EQ(parse_integer_text("1e30"), LLONG_MAX);

   EXPECT_EQ(parse_integer_text("-1e30"), LLONG_MIN);

   EXPECT_EQ(parse_integer_text("9223372036854775807"), LLONG_MAX) << "2^63 as a double";

   // Texts up to 1024 bytes are evaluated; a longer one is no number.
   EXPECT_EQ(parse_integer_text((std::string(1023, '0') + "7").c_str()), 7);

   EXPECT_EQ(parse_integer_text((std::string(1024, '0') + "7").c_str()), 0);

   EXPECT_EQ(measure_text(parse_measure_text("-3")), "0.0");

   EXPECT_EQ(measure_text(500.0f), "500.0");

   EXPECT_EQ(measure_text(12.5f), "12.5");

}


// A refusal names the picture the typed value makes, also beyond what a field or a picture
// holds, not the one the field's bound would make.
TEST(ScreenSettingsEdit, ATypedPictureSizeIsTheOneTheTypedValueMakes)
{

   settings_design d;

   auto player = d.m_player;

   struct case_t { int ::BoxesLayerDescription::* m_pfield; long long m_iTyped; int m_iHalfColumns; long long m_cx; long long m_cy; };

   const case_t casea[] =
   {
      { &::BoxesLayerDescription::m_iColumns, 2147483648LL, 0, 214748364800LL, 200 },
      { &::BoxesLayerDescription::m_iColumns, 0, 0, 0, 200 },
      { &::BoxesLayerDescription::m_iColumns, -1, 0, 0, 200 },
      { &::BoxesLayerDescription::m_iRows, 99999999999LL, 0, 400, 9999999999900LL },
      { &::BoxesLayerDescription::m_iRows, 3, e_half_last_row, 400, 250 },
      { &::BoxesLayerDescription::m_iColumns, 1, e_half_first_column, 50, 200 },
      { &::BoxesLayerDescription::m_iColumns, 0, e_half_first_column, 0, 200 },
      { &::BoxesLayerDescription::m_iBoxWidth, 99999, 0, 399996, 200 },
      { &::BoxesLayerDescription::m_iBoxHeight, LLONG_MAX, 0, 400, LLONG_MAX },
   };

   for (const auto & c : casea)
   {

      player->m_iHalfColumns = c.m_iHalfColumns;

      auto size = typed_picture_size(player, c.m_pfield, c.m_iTyped);

      EXPECT_EQ(size.m_cx, c.m_cx) << c.m_iTyped;

      EXPECT_EQ(size.m_cy, c.m_cy) << c.m_iTyped;

   }

   EXPECT_EQ(player->m_iColumns, 4) << "the layer is left as it is";

   EXPECT_EQ(player->m_iRows, 2);

   // Exactly 2^63 pixels stop at the end of 64 bits too.
   player->m_iHalfColumns = 0;

   player->m_iBoxHeight = 1;

   EXPECT_EQ(typed_picture_size(player, &::BoxesLayerDescription::m_iRows, LLONG_MAX).m_cy, LLONG_MAX);

}


TEST(ScreenSettingsEdit, AnAngleLosesItsWholeTurnsAndNoNumberIsNoTurn)
{

   struct case_t { float m_fDegrees; float m_fTurn; };

   const case_t casea[] = { { 725.0f, 5.0f }, { -725.0f, -5.0f }, { 360.0f, 0.0f }, { 90.0f, 90.0f }, { INFINITY, 0.0f }, { -INFINITY, 0.0f }, { NAN, 0.0f } };

   for (const auto & c : casea)
   {

      EXPECT_FLOAT_EQ(turn_degrees(c.m_fDegrees), c.m_fTurn) << c.m_fDegrees;

   }

}


TEST(ScreenSettingsEdit, AHalfBoxClearsItsPartnerAndUncheckingClearsOnlyItsOwnBit)
{

   settings_design d;

   auto player = d.m_player;

   set_half_cabinet(player, e_half_first_column, e_half_last_column, true);

   set_half_cabinet(player, e_half_last_column, e_half_first_column, true);

   EXPECT_EQ(player->m_iHalfColumns, e_half_last_column);

   player->m_iHalfColumns = e_half_first_row | e_half_last_row;

   set_half_cabinet(player, e_half_first_row, e_half_last_row, false);

   // The partner's bit goes as well: a checked box of a pair always clears the other.
   EXPECT_EQ(player->m_iHalfColumns, 0);

   player->m_iHalfColumns = e_half_last_row;

   set_half_cabinet(player, e_half_first_row, e_half_last_row, false);

   EXPECT_EQ(player->m_iHalfColumns, 0);

   EXPECT_TRUE(player->m_bChanged);

}


TEST(ScreenSettingsEdit, UnitsAreReadAsTheWindowAndTheDrawingReadThem)
{

   struct case_t { const char * unit; bool pounds; int diagonal; };

   // The diagonal unit is compared trimmed and in lower case, as the drawing reads it.
   const case_t cases[] =
   {
      { "LB", true, 0 }, { "lb", true, 0 }, { "kg", false, 0 }, { "", false, 0 },
      { "meter", false, 2 }, { "Meter", false, 2 }, { " feet ", false, 1 }, { "yard", false, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(shows_pounds(c.unit), c.pounds) << c.unit;

      EXPECT_EQ(diagonal_unit_index(c.unit), c.diagonal) << c.unit;

   }

   EXPECT_STREQ(diagonal_unit_text(2), "meter");

   EXPECT_EQ(diagonal_unit_text(3), nullptr);

   EXPECT_EQ(diagonal_unit_text(-1), nullptr);

   EXPECT_FLOAT_EQ(degrees_from_radians(1.5707964f), 90.0f);

   EXPECT_FLOAT_EQ(radians_from_degrees(90.0f), 1.5707964f);

}


TEST(ScreenSettingsEdit, KilogramsAndPoundsConvertTheStoredWeight)
{

   settings_design d;

   d.m_player->m_fWeightPerPanel = 100.0f;

   d.m_player->m_strWeightPerPanelUnit = "lb";

   switch_weight_unit(d.m_player, "kg");

   EXPECT_EQ(d.m_player->m_fWeightPerPanel, 100.0f * 0.45359236f);

   EXPECT_NEAR(d.m_player->m_fWeightPerPanel, 45.359238f, 1e-5f);

   EXPECT_EQ(d.m_player->m_strWeightPerPanelUnit, "kg");

   switch_weight_unit(d.m_player, "lb");

   EXPECT_FLOAT_EQ(d.m_player->m_fWeightPerPanel, 100.0f);

   EXPECT_EQ(d.m_player->m_strWeightPerPanelUnit, "lb");

   // The largest weight in pounds would be infinite: it stays the largest float.
   d.m_player->m_strWeightPerPanelUnit = "kg";

   d.m_player->m_fWeightPerPanel = FLT_MAX;

   switch_weight_unit(d.m_player, "lb");

   EXPECT_EQ(d.m_player->m_fWeightPerPanel, FLT_MAX);

}


TEST(ScreenSettingsEdit, ShrinkingAsksOnlyWhenAPathReachesTheNewCountAndYesCutsBothPaths)
{

   settings_design d;

   auto player = d.m_player;

   player->m_iColumns = 8;

   auto & data = player->m_descriptionData.m_customPaths;

   auto & power = player->m_descriptionPower.m_customPaths;

   data = { { settings_cabinet_key(6, 0), settings_cabinet_key(7, 0) }, { settings_cabinet_key(0, 1) } };

   power = { { settings_cabinet_key(0, 0) } };

   EXPECT_TRUE(shrinking_cuts_custom_paths(player, e_grid_axis_columns, 7));

   EXPECT_FALSE(shrinking_cuts_custom_paths(player, e_grid_axis_columns, 8));

   EXPECT_FALSE(shrinking_cuts_custom_paths(player, e_grid_axis_columns, 9));

   // Paths on row 0 count too.
   EXPECT_TRUE(shrinking_cuts_custom_paths(player, e_grid_axis_rows, 0));

   apply_grid_count(player, e_grid_axis_columns, 7, true);

   EXPECT_EQ(player->m_iColumns, 7);

   ASSERT_EQ(data.size(), 1u);

   EXPECT_EQ(data[0][0], settings_cabinet_key(0, 1));

   EXPECT_EQ(power.size(), 1u);

   // Fewer rows cut the paths reaching the rows that go.
   apply_grid_count(player, e_grid_axis_rows, 1, true);

   EXPECT_EQ(player->m_iRows, 1);

   EXPECT_TRUE(data.empty());

   data = { { settings_cabinet_key(0, 0), settings_cabinet_key(5, 0) } };

   EXPECT_FALSE(shrinking_cuts_custom_paths(player, e_grid_axis_columns, 6));

   struct case_t { long long typed; int count; int side; };

   const case_t cases[] = { { -3, 0, 0 }, { 7, 7, 7 }, { 70000, 65535, 16384 }, { 3000000000LL, 65535, 16384 } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(bounded_count(c.typed), c.count) << c.typed;

      EXPECT_EQ(bounded_cabinet_side(c.typed), c.side) << c.typed;

   }

}


TEST(ScreenSettingsEdit, ARotationKeepsTheTurnedLayerOnTheRasterWhereItFits)
{

   settings_design d;

   auto player = d.m_player;

   struct case_t { int x; int y; float degrees; int expectedX; int expectedY; bool moved; };

   // A 400 by 200 layer turned about its own corner: a quarter turn lays it over
   // [x - 200, x] by [y, y + 400].
   const case_t cases[] =
   {
      { 500, 100, 90.0f, 500, 100, false },
      { 100, 100, 90.0f, 200, 100, true },
      { 1800, 900, 90.0f, 1800, 680, true },
      { 0, 0, 0.0f, 0, 0, false },
      { -50, 1000, 0.0f, 0, 880, true },
      // From the ends of the offsets' range, without overflow or a float's lost pixels.
      { INT_MIN, INT_MAX, 0.0f, 0, 880, true },
      { INT_MAX, INT_MIN, 0.0f, 1520, 0, true },
      { INT_MIN, INT_MIN, 90.0f, 200, 0, true },
      { INT_MAX - 100, INT_MAX - 100, 90.0f, 1920, 680, true },
   };

   for (const auto & c : cases)
   {

      player->m_iOffsetX = c.x;

      player->m_iOffsetY = c.y;

      player->m_bChanged = false;

      EXPECT_EQ(apply_rotation(player, radians_from_degrees(c.degrees)), c.moved) << c.x << "," << c.y;

      EXPECT_TRUE(player->m_bChanged) << "the turn is a change to draw";

      EXPECT_EQ(player->m_iOffsetX, c.expectedX) << c.x << "," << c.y;

      EXPECT_EQ(player->m_iOffsetY, c.expectedY) << c.x << "," << c.y;

      EXPECT_FLOAT_EQ(player->m_fRotation, radians_from_degrees(c.degrees));

   }

   // Too wide for the raster: left where it is.
   player->m_iColumns = 30;

   player->m_iOffsetX = -10;

   player->m_iOffsetY = 0;

   EXPECT_FALSE(apply_rotation(player, 0.0f));

   EXPECT_EQ(player->m_iOffsetX, -10);

   // Exactly as wide as the raster: it fits.
   player->m_iColumns = 4;

   player->m_iBoxWidth = 480;

   EXPECT_TRUE(apply_rotation(player, 0.0f));

   EXPECT_EQ(player->m_iOffsetX, 0);

   // A layer in no project has no raster to be kept on: only turned.
   auto playerAlone = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

   playerAlone->m_iOffsetX = -50;

   EXPECT_FALSE(apply_rotation(playerAlone, radians_from_degrees(90.0f)));

   EXPECT_EQ(playerAlone->m_iOffsetX, -50);

   EXPECT_FLOAT_EQ(playerAlone->m_fRotation, radians_from_degrees(90.0f));

}


TEST(ScreenSettingsEdit, EditsWaitForTheFrameBuild)
{

   settings_design d;

   std::atomic < bool > bDone{ false };

   std::thread thread;

   {

      led_design_test::frame_lock_holder holder(d.m_design.m_pglobal);

      thread = std::thread([&]()
      {

         apply_grid_count(d.m_player, e_grid_axis_columns, 3, false);

         bDone = true;

      });

      // The questions an edit asks first read the layer under the same lock.
      std::atomic < int > iAsked{ 0 };

      std::thread threadSize([&]() { picture_size_with(d.m_player, &::BoxesLayerDescription::m_iColumns, 5); iAsked++; });

      std::thread threadCut([&]() { shrinking_cuts_custom_paths(d.m_player, e_grid_axis_columns, 2); iAsked++; });

      std::thread threadTyped([&]() { typed_picture_size(d.m_player, &::BoxesLayerDescription::m_iColumns, 5); iAsked++; });

      std::this_thread::sleep_for(std::chrono::milliseconds(50));

      EXPECT_FALSE(bDone.load());

      EXPECT_EQ(iAsked.load(), 0);

      EXPECT_EQ(d.m_player->m_iColumns, 4);

      holder.release();

      threadSize.join();

      threadCut.join();

      threadTyped.join();

   }

   thread.join();

   EXPECT_EQ(d.m_player->m_iColumns, 3);

}
