#include "led_design/screen/boxes_layer.h"
#include "led_design/wiring/box_walk.h"
#include "veru/collection/numeric_array.h"
#include "veru/geometry/rectangle_type.h"

#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>


namespace
{


   // A 4 by 2 grid of 100 pixel cabinets in a project of its own controller.
   class hit_design
   {
   public:


      led_design_test::design m_design;
      ::pointer < ::boxes_layer > m_player = m_design.m_pproject->add_screen_layer();


      hit_design()
      {

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_player->m_iColumns = 4;

         m_player->m_iRows = 2;

         m_player->m_iBoxWidth = 100;

         m_player->m_iBoxHeight = 100;

      }


      ~hit_design()
      {

         m_design.m_pglobal->m_pproject.release();

      }


   };


   unsigned int key_of(int iColumn, int iRow)
   {

      return ((unsigned int) iColumn << 16) | (unsigned int) iRow;

   }


   std::vector < unsigned int > keys_of(const ::cabinet_key_array & keya)
   {

      return std::vector < unsigned int >(keya.begin(), keya.end());

   }


   // What the row-by-row walk finds, as the hit tests are defined.
   bool walk_cabinet_at(const ::boxes_layer & layer, float x, float y, unsigned int & uKey)
   {

      bool bFound = false;

      for_each_box([&](float l, float t, float r, float b, unsigned short c, unsigned short row, int)
      {

         if (l < x && x < r && t < y && y < b)
         {

            uKey = key_of(c, row);

            bFound = true;

         }

         return bFound;

      }, layer, false);

      return bFound;

   }


   std::vector < unsigned int > walk_hit_test(const ::boxes_layer & layer, const ::rectangle_i32 & rectangle)
   {

      std::vector < unsigned int > keys;

      for_each_box([&](float l, float t, float r, float b, unsigned short c, unsigned short row, int)
      {

         if ((int) l < rectangle.right && (int) r > rectangle.left && (int) t < rectangle.bottom && (int) b > rectangle.top)
         {

            keys.push_back(key_of(c, row));

         }

         return false;

      }, layer, false);

      return keys;

   }


} // namespace


TEST(CabinetHit, ABorderExcludesNothingAndTwoClicksRestoreTheSet)
{

   hit_design d;

   d.m_player->m_setExcludeBoxes.add(key_of(3, 1));

   auto setBefore = d.m_player->m_setExcludeBoxes;

   d.m_design.m_pglobal->take_project_changed();

   EXPECT_TRUE(d.m_player->trigger_for_exclude_boxes(100.0f, 50.0f));

   EXPECT_TRUE(d.m_player->trigger_for_exclude_boxes(150.0f, 100.0f));

   EXPECT_TRUE(d.m_player->m_setExcludeBoxes == setBefore);

   EXPECT_FALSE(d.m_design.m_pglobal->take_project_changed());

   EXPECT_TRUE(d.m_player->trigger_for_exclude_boxes(150.0f, 50.0f));

   EXPECT_TRUE(d.m_player->m_setExcludeBoxes.contains(key_of(1, 0)));

   EXPECT_TRUE(d.m_player->m_bChanged);

   EXPECT_TRUE(d.m_design.m_pglobal->take_project_changed());

   EXPECT_FALSE(d.m_player->trigger_for_exclude_boxes(150.0f, 50.0f));

   EXPECT_TRUE(d.m_player->m_setExcludeBoxes == setBefore);

   d.m_player->m_bChanged = false;

   d.m_design.m_pglobal->take_project_changed();

   // A band's cabinets wait for a frame build that is drawing the set.
   {

      led_design_test::frame_lock_holder holder(d.m_design.m_pglobal);

      std::atomic < bool > bBand{ false };

      std::thread threadBand([&]() { d.m_player->set_boxes_excluded(d.m_player->hit_test({ 0, 0, 150, 50 }), true); bBand = true; });

      std::this_thread::sleep_for(std::chrono::milliseconds(50));

      EXPECT_FALSE(bBand.load());

      EXPECT_TRUE(d.m_player->m_setExcludeBoxes == setBefore);

      holder.release();

      threadBand.join();

   }

   EXPECT_TRUE(d.m_player->m_setExcludeBoxes.contains(key_of(1, 0)));

   EXPECT_TRUE(d.m_player->m_bChanged);

   EXPECT_TRUE(d.m_design.m_pglobal->take_project_changed());

}


TEST(CabinetHit, LookupsFindWhatTheWalkFinds)
{

   struct grid_t { int columns; int rows; int width; int height; int half; };

   const grid_t grids[] = { { 4, 2, 100, 100, 0 }, { 4, 3, 100, 60, 15 }, { 1, 1, 10, 10, 15 }, { 3, 2, 7, 5, 5 }, { 5, 1, 0, 10, 0 }, { 0, 3, 10, 10, 0 }, { 4, 2, -100, 100, 0 }, { 3, 3, -7, -5, 15 }, { -2, 3, 10, 10, 0 } };

   const float coordinates[] = { -250.0f, -150.0f, -1.0f, 0.0f, 0.5f, 3.5f, 5.0f, 49.9f, 50.0f, 50.1f, 99.0f, 100.0f, 130.0f, 250.0f, 349.0f, 400.0f, 1e9f };

   const ::rectangle_i32 rectangles[] = { { 0, 0, 1, 1 }, { 50, 0, 50, 100 }, { 100, 30, 100, 30 }, { -5, -5, 500, 500 }, { 120, 70, 260, 90 }, { 3, 2, 4, 3 }, { 0, 0, 0, 0 }, { 300, 100, 200, 50 }, { -300, -300, -100, -100 }, { -160, -4, -40, 200 }, { -200, 0, 0, 50 }, { -300, 10, -50, 20 } };

   for (const auto & g : grids)
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      auto & layer = *player;

      layer.m_iColumns = g.columns;

      layer.m_iRows = g.rows;

      layer.m_iBoxWidth = g.width;

      layer.m_iBoxHeight = g.height;

      layer.m_iHalfColumns = g.half;

      for (float x : coordinates)
      {

         for (float y : coordinates)
         {

            unsigned int uExpected = 0xffffffff;

            unsigned int uKey = 0xffffffff;

            bool bExpected = walk_cabinet_at(layer, x, y, uExpected);

            ASSERT_EQ(layer.cabinet_at(x, y, uKey), bExpected) << g.columns << "x" << g.rows << " at " << x << ", " << y;

            EXPECT_EQ(uKey, uExpected) << g.columns << "x" << g.rows << " at " << x << ", " << y;

         }

      }

      for (const auto & rectangle : rectangles)
      {

         EXPECT_EQ(keys_of(layer.hit_test(rectangle)), walk_hit_test(layer, rectangle)) << g.columns << "x" << g.rows << " half " << g.half << " rectangle " << rectangle.left << "," << rectangle.top << "," << rectangle.right << "," << rectangle.bottom;

      }

   }

}


TEST(CabinetHit, AZeroWidthRectangleGivesTheCabinetsItsLineCrosses)
{

   hit_design d;

   EXPECT_EQ(keys_of(d.m_player->hit_test({ 150, 0, 150, 200 })), (std::vector < unsigned int >{ key_of(1, 0), key_of(1, 1) }));

   // On a border the line crosses no interior.
   EXPECT_TRUE(keys_of(d.m_player->hit_test({ 200, 0, 200, 200 })).empty());

}


TEST(CabinetHit, TheLargestGridIsHitWithoutWalkingIt)
{

   auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

   auto & layer = *player;

   layer.m_iColumns = MAXIMUM_CABINET_COUNT;

   layer.m_iRows = MAXIMUM_CABINET_COUNT;

   layer.m_iBoxWidth = MAXIMUM_CABINET_PIXELS;

   layer.m_iBoxHeight = MAXIMUM_CABINET_PIXELS;

   const float fLast = (float) (MAXIMUM_CABINET_COUNT - 1) * MAXIMUM_CABINET_PIXELS + 100.0f;

   unsigned int uKey = 0;

   ASSERT_TRUE(layer.cabinet_at(fLast, fLast, uKey));

   EXPECT_EQ(uKey, key_of(65534, 65534));

   const int iEdge = (MAXIMUM_CABINET_COUNT - 1) * MAXIMUM_CABINET_PIXELS;

   EXPECT_EQ(keys_of(layer.hit_test({ iEdge - 1, iEdge - 1, iEdge + 1, iEdge + 1 })), (std::vector < unsigned int >{ key_of(65533, 65533), key_of(65534, 65533), key_of(65533, 65534), key_of(65534, 65534) }));

}


TEST(CustomPath, ClicksBuildPortsAndCutThem)
{

   hit_design d;

   auto & paths = d.m_player->m_descriptionData.m_customPaths;

   auto psnake = &d.m_player->m_snakeData;

   auto click = [&](int iColumn, int iRow, bool bRemove)
   {

      d.m_player->trigger_for_override_path(psnake, iColumn * 100.0f + 50.0f, iRow * 100.0f + 50.0f, bRemove);

   };

   d.m_design.m_pglobal->take_project_changed();

   click(0, 0, false);

   ASSERT_EQ(paths.size(), 1u);

   EXPECT_EQ(paths[0], (::cabinet_path{ key_of(0, 0) }));

   EXPECT_TRUE(d.m_design.m_pglobal->take_project_changed());

   click(1, 0, false);

   click(2, 0, false);

   paths.emplace_back();

   click(3, 0, false);

   d.m_design.m_pglobal->take_project_changed();

   // Already on port 1: not added to port 2, nothing marked.
   click(1, 0, false);

   EXPECT_FALSE(d.m_design.m_pglobal->take_project_changed());

   ASSERT_EQ(paths.size(), 2u);

   EXPECT_EQ(paths[1], (::cabinet_path{ key_of(3, 0) }));

   // Removing a cabinet on no path, or clicking a border, changes nothing.
   click(0, 1, true);

   d.m_player->trigger_for_override_path(psnake, 100.0f, 50.0f, true);

   EXPECT_FALSE(d.m_design.m_pglobal->take_project_changed());

   click(2, 0, true);

   EXPECT_EQ(paths[0], (::cabinet_path{ key_of(0, 0), key_of(1, 0) }));

   EXPECT_TRUE(d.m_design.m_pglobal->take_project_changed());

   click(0, 0, true);

   ASSERT_EQ(paths.size(), 1u);

   EXPECT_EQ(paths[0], (::cabinet_path{ key_of(3, 0) }));

   // The power path keeps its own list.
   d.m_player->trigger_for_override_path(&d.m_player->m_snakePower, 50.0f, 150.0f, false);

   EXPECT_EQ(d.m_player->m_descriptionPower.m_customPaths, (std::vector < ::cabinet_path >{ { key_of(0, 1) } }));

}


TEST(CustomPath, ShrinkingTheGridRemovesWholePortsThatReachBeyondIt)
{

   ::snake_description description;

   EXPECT_EQ(description.get_last_custom_column(), -1);

   EXPECT_EQ(description.get_last_custom_row(), -1);

   description.m_customPaths = { { key_of(0, 0), key_of(9, 0), key_of(2, 0) }, {}, { key_of(8, 3) }, { key_of(7, 0), key_of(7, 6) }, { key_of(0, 5) } };

   EXPECT_EQ(description.get_last_custom_column(), 9);

   EXPECT_EQ(description.get_last_custom_row(), 6);

   description.remove_custom_paths_from_column(8);

   EXPECT_EQ(description.m_customPaths, (std::vector < ::cabinet_path >{ {}, { key_of(7, 0), key_of(7, 6) }, { key_of(0, 5) } }));

   description.remove_custom_paths_from_row(5);

   EXPECT_EQ(description.m_customPaths, (std::vector < ::cabinet_path >{ {} }));

   // Paths that only use column 0 still reach a grid shrunk to no column.
   description.m_customPaths = { { key_of(0, 0) } };

   EXPECT_EQ(description.get_last_custom_column(), 0);

   description.remove_custom_paths_from_column(0);

   EXPECT_TRUE(description.m_customPaths.empty());

}


TEST(CustomPath, TheScreenLayerAsksAndTrimsBothPathsUnderTheFrameLock)
{

   hit_design d;

   auto & data = d.m_player->m_descriptionData.m_customPaths;

   auto & power = d.m_player->m_descriptionPower.m_customPaths;

   // A new port only after one of two cabinets or more.
   EXPECT_FALSE(d.m_player->begin_custom_port(&d.m_player->m_snakeData));

   data = { { key_of(0, 0) } };

   EXPECT_FALSE(d.m_player->begin_custom_port(&d.m_player->m_snakeData));

   data[0].push_back(key_of(1, 0));

   EXPECT_TRUE(d.m_player->begin_custom_port(&d.m_player->m_snakeData));

   EXPECT_EQ(data.size(), 2u);

   data = { { key_of(0, 0) }, { key_of(3, 0) } };

   power = { { key_of(1, 1) } };

   struct case_t { int n; bool columns; bool rows; };

   const case_t cases[] = { { 4, false, false }, { 3, true, false }, { 1, true, true }, { 2, true, false }, { 0, true, true } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(d.m_player->custom_paths_reach_column(c.n), c.columns) << c.n;

      EXPECT_EQ(d.m_player->custom_paths_reach_row(c.n), c.rows) << c.n;

   }

   // The cut waits for a frame build that is drawing the paths.
   {

      led_design_test::frame_lock_holder holder(d.m_design.m_pglobal);

      std::atomic < bool > bCut{ false };

      std::thread threadCut([&]() { d.m_player->remove_custom_paths_from_column(3); bCut = true; });

      std::this_thread::sleep_for(std::chrono::milliseconds(50));

      EXPECT_FALSE(bCut.load());

      EXPECT_EQ(data.size(), 2u);

      holder.release();

      threadCut.join();

   }

   EXPECT_EQ(data, (std::vector < ::cabinet_path >{ { key_of(0, 0) } }));

   d.m_player->remove_custom_paths_from_row(1);

   EXPECT_EQ(data.size(), 1u);

   EXPECT_TRUE(power.empty());

   // Only column 0 in use: a grid shrunk to no column still asks.
   EXPECT_TRUE(d.m_player->custom_paths_reach_column(0));

}
