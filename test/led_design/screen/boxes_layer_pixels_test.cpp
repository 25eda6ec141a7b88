// The screen layer painted by GDI+ into the offscreen its draw makes.
#ifdef _WIN32


#include "led_design/screen/boxes_layer.h"
#include "veru/nano2d/draw2d_context.h"
#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   constexpr unsigned int OPAQUE_RED = 0xFFFF0000u;
   constexpr unsigned int OPAQUE_GREEN = 0xFF00FF00u;
   constexpr unsigned int OPAQUE_BLUE = 0xFF0000FFu;
   constexpr unsigned int OPAQUE_WHITE = 0xFFFFFFFFu;


   class painted_screen
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::boxes_layer > m_player;
      std::vector < std::string > m_straError;


      painted_screen(int iColumns, int iRows)
      {

         m_pcontext->set_graphics(m_fixture.graphics());

         m_player = ::pointer < ::boxes_layer >::initialize_new(m_fixture.m_psystem.get(), new ::boxes_layer());

         m_player->set_defaults();

         m_player->m_iColumns = iColumns;

         m_player->m_iRows = iRows;

         m_player->m_iBoxWidth = 20;

         m_player->m_iBoxHeight = 20;

         m_player->m_iBoxesNamesFontSize.m_iValue = 0;

         for (auto p : { &::BoxesLayerDescription::m_bDrawBoxes, &::BoxesLayerDescription::m_bDrawGrid, &::BoxesLayerDescription::m_bDrawCircle,
            &::BoxesLayerDescription::m_bDrawSnake, &::BoxesLayerDescription::m_bDrawPowerSnake, &::BoxesLayerDescription::m_bDrawScreenSize,
            &::BoxesLayerDescription::m_bDrawLayerName, &::BoxesLayerDescription::m_bDrawInfoLine })
         {

            m_player.m_p->*p = 0;

         }

         m_player->m_iCornersMode = 0;

      }


      void draw()
      {

         m_player->draw(m_pcontext.get(), [this](const ::string & str) { m_straError.push_back(str.c_str()); });

      }


      // Premultiplied B, G, R, A.
      unsigned int pixel(int x, int y)
      {

         return *m_player->m_pimageOffscreen->pixel_address(x, y);

      }


   };


} // namespace


TEST(ScreenPixels, CabinetsCheckerTheirColourAndTintInsideTheGridAndExcludedOnesStayClear)
{

   painted_screen screen(2, 2);

   auto & layer = *screen.m_player;

   layer.m_bDrawBoxes = 1;

   layer.m_bDrawGrid = 1;

   layer.m_coloraBox.clear();

   layer.m_coloraBox.add({ 255, 0, 0, 255 });

   layer.m_coloraBoxTint.clear();

   layer.m_coloraBoxTint.add({ 0, 0, 255, 255 });

   layer.m_setExcludeBoxes.add(::cabinet_key(1, 1));

   screen.draw();

   ASSERT_TRUE(layer.m_pimageOffscreen);

   ASSERT_EQ(layer.m_pimageOffscreen->m_size, (::size_type < int >{ 40, 40 }));

   struct case_t { int x; int y; unsigned int expected; const char * what; };

   const case_t cases[] =
   {
      { 8, 8, OPAQUE_RED, "cabinet (0, 0)" },
      { 28, 8, OPAQUE_BLUE, "cabinet (1, 0), its tint" },
      { 8, 28, OPAQUE_BLUE, "cabinet (0, 1)" },
      { 28, 28, 0u, "excluded (1, 1) stays clear" },
      { 0, 8, OPAQUE_WHITE, "grid at the layer's edge" },
      { 19, 8, OPAQUE_WHITE, "grid, right band of (0, 0)" },
      { 20, 8, OPAQUE_WHITE, "grid, left band of (1, 0)" },
      { 16, 8, OPAQUE_RED, "inside the grid" },
      { 28, 21, OPAQUE_WHITE, "the excluded cabinet keeps its outline" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(screen.pixel(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;

   }

   EXPECT_TRUE(screen.m_straError.empty());

}


TEST(ScreenPixels, BothPathsRunAQuarterCabinetEitherSideOfTheCentreLine)
{

   painted_screen screen(2, 1);

   auto & layer = *screen.m_player;

   layer.m_descriptionData.m_color = { 0, 255, 0, 255 };

   layer.m_descriptionData.m_iWidth = 2;

   layer.m_descriptionData.m_iMode = 0;

   layer.m_descriptionPower.m_color = { 255, 0, 0, 255 };

   layer.m_descriptionPower.m_iWidth = 2;

   layer.m_bDrawSnake = 1;

   layer.m_bDrawPowerSnake = 1;

   screen.draw();

   ASSERT_TRUE(layer.m_pimageOffscreen);

   EXPECT_EQ(screen.pixel(20, 15), OPAQUE_GREEN) << "data a quarter below the centre";

   EXPECT_EQ(screen.pixel(20, 4), OPAQUE_RED) << "power a quarter above";

   EXPECT_EQ(screen.pixel(20, 10) >> 24, 0u) << "nothing on the centre line";

   layer.m_bDrawPowerSnake = 0;

   screen.draw();

   EXPECT_EQ(screen.pixel(20, 10), OPAQUE_GREEN) << "alone, through the centres";

   EXPECT_EQ(screen.pixel(20, 15) >> 24, 0u) << "the offscreen is cleared for every draw";

}


#endif
