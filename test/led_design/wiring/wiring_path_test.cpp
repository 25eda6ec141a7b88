#include "led_design/screen/boxes_layer.h"
#include "led_design/wiring/box_walk.h"
#include "led_design/wiring/port_palette.h"
#include "led_design/wiring/port_splitter.h"
#include "veru/exception/exception.h"
#include "veru/heap/global_allocation.h"

#include "path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // A grid of 100 x 100 cabinets with the given counts, as a test draws it.
   ::pointer < ::boxes_layer > new_wiring_screen(int iColumns, int iRows)
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      player->m_iColumns = iColumns;

      player->m_iRows = iRows;

      player->m_iBoxWidth = 100;

      player->m_iBoxHeight = 100;

      player->m_iHalfColumns = 0;

      player->m_bSkipBlankBoxes = 0;

      player->m_descriptionData.m_iMode = 0;

      return player;

   }




   // Port starts "S" and ends "E" in path order, "-" for neither, "SE" for both.
   std::string port_marks(const ::array < ::datagram::box > & boxa)
   {

      std::string str;

      for (const auto & box : boxa)
      {

         bool bStart = box.m_bStart && box.m_bStartSet;

         bool bEnd = box.m_bEnd && box.m_bEndSet;

         str += std::string(bStart ? "S" : "") + (bEnd ? "E" : "") + (bStart || bEnd ? " " : "- ");

      }

      return str;

   }


   std::string port_marks(const ::snake & snake) { return port_marks(snake.m_boxa); }


} // namespace


TEST(WiringPath, PatternsStartCornersAndPortLimits)
{

   struct case_t { int columns; int rows; int mode; int type; int limit; int skip; std::vector < unsigned int > excluded; int half; const char * expected; };

   const case_t cases[] =
   {
      { 3, 2, 0, 0, 1000000, 0, {}, 0, "(0,0)(1,0)(2,0)(2,1)(1,1)(0,1)" },
      { 3, 2, 7, 0, 1000000, 0, {}, 0, "(2,1)(2,0)(1,0)(1,1)(0,1)(0,0)" },
      { 4, 2, 0, 0, 1000000, 0, {}, 0, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      { 4, 2, 1, 0, 1000000, 0, {}, 0, "(3,0)(2,0)(1,0)(0,0)(0,1)(1,1)(2,1)(3,1)" },
      { 4, 2, 2, 0, 1000000, 0, {}, 0, "(0,1)(1,1)(2,1)(3,1)(3,0)(2,0)(1,0)(0,0)" },
      { 4, 2, 3, 0, 1000000, 0, {}, 0, "(3,1)(2,1)(1,1)(0,1)(0,0)(1,0)(2,0)(3,0)" },
      { 4, 2, 4, 0, 1000000, 0, {}, 0, "(0,0)(0,1)(1,1)(1,0)(2,0)(2,1)(3,1)(3,0)" },
      { 4, 2, 5, 0, 1000000, 0, {}, 0, "(3,0)(3,1)(2,1)(2,0)(1,0)(1,1)(0,1)(0,0)" },
      { 4, 2, 6, 0, 1000000, 0, {}, 0, "(0,1)(0,0)(1,0)(1,1)(2,1)(2,0)(3,0)(3,1)" },
      { 4, 2, 7, 0, 1000000, 0, {}, 0, "(3,1)(3,0)(2,0)(2,1)(1,1)(1,0)(0,0)(0,1)" },
      // Novastar: whole rows per port, every port from the same side.
      { 4, 2, 0, 0, 40000, 0, {}, 0, "(0,0)(1,0)(2,0)(3,0)|(0,1)(1,1)(2,1)(3,1)" },
      { 4, 2, 0, 0, 80000, 0, {}, 0, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      { 4, 2, 0, 0, 30000, 0, {}, 0, "Some panels consume more pixels then limit used." },
      { 4, 2, 4, 0, 20000, 0, {}, 0, "(0,0)(0,1)|(1,0)(1,1)|(2,0)(2,1)|(3,0)(3,1)" },
      // Other Type: ports end inside a line and the serpentine runs on.
      { 4, 2, 0, 1, 30000, 0, {}, 0, "(0,0)(1,0)(2,0)|(3,0)(3,1)(2,1)|(1,1)(0,1)" },
      { 4, 2, 0, 1, 20000, 0, {}, 0, "(0,0)(1,0)|(2,0)(3,0)|(0,1)(1,1)|(2,1)(3,1)" },
      { 4, 2, 0, 1, 5000, 0, {}, 0, "(0,0)|(1,0)|(2,0)|(3,0)|(0,1)|(1,1)|(2,1)|(3,1)" },
      // Excluded cabinets: kept by Novastar unless skipping, never on an Other Type path.
      { 4, 2, 0, 0, 1000000, 0, { 1u << 16 | 1, 2u << 16 | 1 }, 0, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      { 4, 2, 0, 0, 1000000, 1, { 1u << 16 | 1, 2u << 16 | 1 }, 0, "(0,0)(1,0)(2,0)(3,0)(3,1)(0,1)" },
      { 4, 2, 0, 1, 1000000, 0, { 1u << 16 | 1, 2u << 16 | 1 }, 0, "(0,0)(1,0)(2,0)(3,0)(3,1)(0,1)" },
      // The first row's box alone is over the limit.
      { 4, 2, 0, 0, 30000, 1, { 1u << 16, 2u << 16 }, 0, "Some panels consume more pixels then limit used." },
      // The gap rows cost 60000 pixels but span 80000.
      { 4, 2, 0, 0, 70000, 1, { 1u << 16 | 1, 2u << 16 | 1 }, 0, "(0,0)(1,0)(2,0)(3,0)|(0,1)(3,1)" },
      // A whole excluded row leaves no empty port.
      { 4, 2, 0, 1, 40000, 0, { 0u << 16 | 1, 1u << 16 | 1, 2u << 16 | 1, 3u << 16 | 1 }, 0, "(0,0)(1,0)(2,0)(3,0)" },
      { 4, 2, 0, 0, 40000, 1, { 0u << 16 | 1, 1u << 16 | 1, 2u << 16 | 1, 3u << 16 | 1 }, 0, "(0,0)(1,0)(2,0)(3,0)" },
      // A half first row costs half: the first port holds it and the next row.
      { 2, 3, 0, 0, 30000, 0, {}, e_half_first_row, "(0,0)(1,0)(1,1)(0,1)|(0,2)(1,2)" },
      { 4, 2, 0, 1, 25000, 0, {}, e_half_first_column, "(0,0)(1,0)(2,0)|(3,0)(3,1)|(2,1)(1,1)(0,1)" },
   };

   for (const auto & c : cases)
   {

      auto player = new_wiring_screen(c.columns, c.rows);

      player->m_descriptionData.m_iMode = c.mode;

      player->m_iDataDiagramType = c.type;

      player->m_descriptionData.m_iLimit = c.limit;

      player->m_bSkipBlankBoxes = c.skip;

      player->m_iHalfColumns = c.half;

      for (auto uKey : c.excluded)
      {

         player->m_setExcludeBoxes.add(uKey);

      }

      EXPECT_EQ(::led_design_test::path_text(player->m_snakeData), c.expected) << "mode " << c.mode << " type " << c.type << " limit " << c.limit;

   }

}


TEST(WiringPath, PortMarksFollowTheSplitters)
{

   auto player = new_wiring_screen(4, 2);

   player->m_descriptionData.m_iLimit = 40000;

   ::led_design_test::path_text(player->m_snakeData);

   EXPECT_EQ(port_marks(player->m_snakeData), "S - - E S - - E ");

   // Both rows in one port: the second row's first cabinet starts none.
   player->m_descriptionData.m_iLimit = 80000;

   ::led_design_test::path_text(player->m_snakeData);

   EXPECT_EQ(port_marks(player->m_snakeData), "S - - - - - - E ");

   player->m_iDataDiagramType = 1;

   player->m_descriptionData.m_iLimit = 30000;

   ::led_design_test::path_text(player->m_snakeData);

   EXPECT_EQ(port_marks(player->m_snakeData), "S - E S - E S E ");

   // A cabinet over the limit is a port of its own; ending it, it stops being a port start.
   player->m_descriptionData.m_iLimit = 5000;

   ::led_design_test::path_text(player->m_snakeData);

   EXPECT_EQ(port_marks(player->m_snakeData), "E E E E E E E E ");

   // Two cabinets of one line, each over the limit: the next one ends the first's port, the
   // look-ahead the second's.
   auto playerLine = new_wiring_screen(2, 1);

   playerLine->m_iDataDiagramType = 1;

   playerLine->m_descriptionData.m_iLimit = 5000;

   ::led_design_test::path_text(playerLine->m_snakeData);

   EXPECT_EQ(port_marks(playerLine->m_snakeData), "E E ");

   // The Novastar splitter keeps the start of a one-line port that the next line ends.
   playerLine->m_iDataDiagramType = 0;

   playerLine->m_iRows = 2;

   playerLine->m_iColumns = 1;

   playerLine->m_descriptionData.m_iLimit = 10000;

   ::led_design_test::path_text(playerLine->m_snakeData);

   EXPECT_EQ(port_marks(playerLine->m_snakeData), "SE SE ");

}


TEST(WiringPath, TheLimitErrorKeepsTheBoxesBeforeIt)
{

   auto player = new_wiring_screen(4, 2);

   player->m_descriptionData.m_iLimit = 50000;

   player->m_iColumns = 6;

   player->m_iRows = 3;

   // The half high row 0 costs 30000 and fits; row 1 costs 60000.
   player->m_iHalfColumns = e_half_first_row;

   EXPECT_EQ(::led_design_test::path_text(player->m_snakeData), "Some panels consume more pixels then limit used.");

   EXPECT_EQ(player->m_snakeData.m_boxa.get_count(), 6);

}


TEST(WiringPath, HalfCabinetsShiftTheWalk)
{

   auto player = new_wiring_screen(3, 2);

   player->m_iHalfColumns = e_half_first_column | e_half_last_row;

   std::vector < std::vector < float > > rectangles;

   std::string strOrder;

   ::for_each_box([&](float fLeft, float fTop, float fRight, float fBottom, unsigned short uColumn, unsigned short uRow, int iIndex)
   {

      EXPECT_EQ(iIndex, -1);

      rectangles.push_back({ fLeft, fTop, fRight, fBottom });

      strOrder += std::to_string(uColumn) + std::to_string(uRow) + " ";

      return uColumn == 2 && uRow == 0;

   }, *player, true);

   EXPECT_EQ(strOrder, "00 01 10 11 20 ");

   ASSERT_EQ(rectangles.size(), 5u);

   EXPECT_EQ(rectangles[0], (std::vector < float > { 0, 0, 50, 100 }));

   EXPECT_EQ(rectangles[1], (std::vector < float > { 0, 100, 50, 150 }));

   EXPECT_EQ(rectangles[2], (std::vector < float > { 50, 0, 150, 100 }));

   EXPECT_EQ(rectangles[4], (std::vector < float > { 150, 0, 250, 100 }));

}


TEST(WiringPath, CustomPathsPlaceTheirKeys)
{

   auto player = new_wiring_screen(3, 2);

   player->m_iHalfColumns = e_half_first_column;

   player->m_descriptionData.m_bCustomPath = 1;

   player->m_descriptionData.custom_paths_from_text("65536,0,1|131073");

   player->m_setExcludeBoxes.add(0);

   auto & boxa = player->m_snakeData.m_boxa;

   EXPECT_EQ(::led_design_test::path_text(player->m_snakeData), "(1,0)(0,0)(0,1)|(2,1)");

   EXPECT_EQ(port_marks(player->m_snakeData), "S - E S ");

   EXPECT_EQ(boxa[0].m_fLeft, 50.0f);

   EXPECT_EQ(boxa[0].m_fRight, 150.0f);

   EXPECT_EQ(boxa[1].m_fRight, 50.0f);

   EXPECT_EQ(boxa[3].m_fTop, 100.0f);

   EXPECT_EQ(boxa[3].m_iNumber, 2);

}


TEST(WiringPath, EmptyLayersGiveEmptyPaths)
{

   auto player = new_wiring_screen(0, 0);

   EXPECT_EQ(::led_design_test::path_text(player->m_snakeData), "");

   player = new_wiring_screen(2, 1);

   player->m_iDataDiagramType = 1;

   player->m_setExcludeBoxes.add(0);

   player->m_setExcludeBoxes.add(1u << 16);

   EXPECT_EQ(::led_design_test::path_text(player->m_snakeData), "");

}


TEST(WiringPath, RandomColoursCycleThroughTwentyPorts)
{

   ::snake_description description(::color::color{ 1, 2, 3, 255 });

   EXPECT_EQ(description.port_color(20), (::color::color{ 1, 2, 3, 255 }));

   description.m_bRandomColor = 1;

   EXPECT_EQ(description.port_color(0), (::color::color{ 128, 128, 128, 255 }));

   EXPECT_EQ(description.port_color(20), description.port_color(0));

   EXPECT_EQ(description.port_color(19), (::color::color{ 255, 216, 177, 255 }));

   EXPECT_EQ(::port_palette_color(1), (::color::color{ 0, 0, 117, 255 }));

   EXPECT_EQ(::port_palette_color(18), (::color::color{ 170, 255, 195, 255 }));

}


TEST(WiringPath, ALimitOfZeroOrBelowEndsInPortsOrTheLimitErrorNeverALoop)
{

   struct case_t { int limit; int type; const char * expected; };

   const case_t cases[] =
   {
      { 0, 0, "Some panels consume more pixels then limit used." },
      { -5, 0, "Some panels consume more pixels then limit used." },
      { -2147483647 - 1, 0, "Some panels consume more pixels then limit used." },
      // Every cabinet is over the limit: each a port of its own, every line begun on the first side.
      { 0, 1, "(0,0)|(1,0)|(0,1)|(1,1)" },
      { -5, 1, "(0,0)|(1,0)|(0,1)|(1,1)" },
      { -2147483647 - 1, 1, "(0,0)|(1,0)|(0,1)|(1,1)" },
   };

   for (const auto & c : cases)
   {

      auto player = new_wiring_screen(2, 2);

      player->m_iDataDiagramType = c.type;

      player->m_descriptionData.m_iLimit = c.limit;

      EXPECT_EQ(::led_design_test::path_text(player->m_snakeData), c.expected) << "limit " << c.limit << " type " << c.type;

   }

}


// A path whose first cabinet is over the limit: that cabinet is a port of its own, and the
// splitter writes nothing before the path's first box (the block holding the path keeps the
// size its allocation recorded there).
TEST(WiringPath, AFirstCabinetOverTheLimitMarksOnlyThePathsOwnBoxes)
{

   const ::box_line line = { { 0, 0, 0.0f, 0.0f, 100.0f, 100.0f }, { 1, 0, 100.0f, 0.0f, 200.0f, 100.0f } };

   ::path_costs costs;

   ::array < ::datagram::box > boxa;

   ::per_cabinet_splitter splitter(boxa, costs, 5000, false);

   splitter.add_line(line);

   EXPECT_EQ(port_marks(boxa), "E E ");

   ::array < ::datagram::box > boxaAlone;

   ::append_line(boxaAlone, line, false);

   ASSERT_EQ(boxa.get_count(), boxaAlone.get_count());

   EXPECT_EQ(::memory_size(&boxa.first()), ::memory_size(&boxaAlone.first()));

}
