#include "led_design/screen/boxes_layer.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include "path_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>


namespace
{


   ::pointer < ::boxes_layer > new_power_screen(int iWatts, int iAmps)
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      player->m_iColumns = 4;

      player->m_iRows = 2;

      player->m_iBoxWidth = 100;

      player->m_iBoxHeight = 100;

      player->m_iHalfColumns = 0;

      player->m_bSkipBlankBoxes = 0;

      player->m_iPowerWatts = iWatts;

      player->m_iWireAmps = iAmps;

      player->m_iPowerVolts = 230;

      player->m_iPowerPhases = 1;

      player->m_descriptionPower.m_iMode = 0;

      return player;

   }




} // namespace


TEST(PowerCircuit, CircuitsByWattsAndBox)
{

   struct case_t { int watts; int amps; int organised; int skip; int width; const char * expected; };

   const case_t cases[] =
   {
      { 500, 10, 0, 0, 100, "(0,0)(1,0)(2,0)(3,0)|(0,1)(1,1)(2,1)(3,1)" },
      { 500, 5, 0, 0, 100, "(0,0)(1,0)|(2,0)(3,0)|(0,1)(1,1)|(2,1)(3,1)" },
      { 500, 5, 1, 0, 100, "Some panels consume more pixels then limit used." },
      { 500, 10, 1, 0, 100, "(0,0)(1,0)(2,0)(3,0)|(0,1)(1,1)(2,1)(3,1)" },
      { 250, 10, 1, 0, 100, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      { 3000, 10, 0, 0, 100, "(0,0)|(1,0)|(2,0)|(3,0)|(0,1)|(1,1)|(2,1)|(3,1)" },
      { 3000, 10, 1, 0, 100, "Some panels consume more pixels then limit used." },
      { 0, 10, 1, 0, 100, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      // Negative watts from a file cost watts too, never the cabinets' pixels.
      { -500, 10, 0, 0, 100, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      { -500, 10, 1, 0, 100, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      // A cabinet without area: the box test is skipped, not divided by.
      { 250, 10, 1, 0, 0, "(0,0)(1,0)(2,0)(3,0)(3,1)(2,1)(1,1)(0,1)" },
      // Six cabinets draw 1500 W, but their box holds eight (2000 W), over 1840 W.
      { 250, 8, 1, 1, 100, "(0,0)(1,0)(2,0)(3,0)|(0,1)(3,1)" },
   };

   for (const auto & c : cases)
   {

      auto player = new_power_screen(c.watts, c.amps);

      player->m_iPowerDiagramType = c.organised;

      player->m_bSkipBlankBoxes = c.skip;

      player->m_iBoxWidth = c.width;

      if (c.skip)
      {

         player->m_setExcludeBoxes.add(1u << 16 | 1);

         player->m_setExcludeBoxes.add(2u << 16 | 1);

      }

      EXPECT_EQ(::led_design_test::path_text(player->m_snakePower), c.expected) << c.watts << " W, " << c.amps << " A, organised " << c.organised;

   }

}


TEST(PowerCircuit, BigLayersMeasureTheirBoxWithoutOverflow)
{

   // Two rows of eight of the largest cabinets span 2^32 pixels; the gap row's box holds
   // sixteen cabinets (1600 W) over the 1200 W circuit.
   auto player = new_power_screen(100, 12);

   player->m_iColumns = 8;

   player->m_iBoxWidth = 16384;

   player->m_iBoxHeight = 16384;

   player->m_iPowerVolts = 100;

   player->m_iPowerDiagramType = 1;

   player->m_bSkipBlankBoxes = 1;

   for (unsigned int uColumn = 1; uColumn <= 6; uColumn++)
   {

      player->m_setExcludeBoxes.add(uColumn << 16 | 1);

   }

   EXPECT_EQ(::led_design_test::path_text(player->m_snakePower), "(0,0)(1,0)(2,0)(3,0)(4,0)(5,0)(6,0)(7,0)|(0,1)(7,1)");

}


TEST(PowerCircuit, TotalCurrentAndLabel)
{

   auto player = new_power_screen(500, 10);

   EXPECT_NEAR(player->get_total_amperes(), 17.39f, 0.005f);

   EXPECT_EQ(std::string(player->get_power_label_text().c_str()), "17.39A | 230V | 1 Phase");

   player->m_iPowerPhases = 3;

   EXPECT_NEAR(player->get_total_amperes(), 10.04f, 0.005f);

   EXPECT_EQ(std::string(player->get_power_label_text().c_str()), "10.04A | 230V | 3 Phases");

   player->m_setExcludeBoxes.add(0);

   EXPECT_NEAR(player->get_total_amperes(), 10.04f, 0.005f);

   player->m_bSkipBlankBoxes = 1;

   EXPECT_NEAR(player->get_total_amperes(), 7 * 500 / (std::sqrt(3.0f) * 230), 0.005f);

   player->m_iPowerVolts = 0;

   EXPECT_EQ(std::string(player->get_power_label_text().c_str()), "0.00A | 0V | 3 Phases");

   player->m_iPowerVolts = 230;

   player->m_iPowerPhases = -1;

   EXPECT_EQ(player->get_total_amperes(), 0.0f);

   player->m_iPowerPhases = 0;

   EXPECT_EQ(player->get_total_amperes(), 0.0f);

}
