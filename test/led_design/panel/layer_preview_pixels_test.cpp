#ifdef _WIN32


#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/layer/image_layer.h"
#include "veru/nanoui/widget.h"

#include "preview_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::LayerPreviewImage;


   // Previews drawn through GDI+ with a real face for "sans", as the screen draws them.
   class preview_pixels
   {
   public:


      ::led_design_test::preview_drawing m_drawing;
      ::frame_build_test::fixture & m_fixture = m_drawing.m_fixture;
      ::pointer < ::nanoui::Widget > m_pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));


      ~preview_pixels() { m_pparent->dispose(); }


      // The preview's picture of the layer, read back as 0xAARRGGBB rows.
      std::vector < unsigned int > render(::app_layer * player)
      {

         auto ppreview = ::pointer < LayerPreviewImage >::adopt(new LayerPreviewImage(m_pparent, m_fixture.m_pglobal)).get();

         ppreview->set_size({ 140, 85 });

         ppreview->set_layer(player);

         ppreview->render_preview(m_drawing.m_pcontext);

         std::vector < unsigned int > uaPixel;

         auto pimage = ppreview->m_pimagePreview;

         if (!pimage)
         {

            return uaPixel;

         }

         pimage->map();

         for (int y = 0; y < pimage->m_size.cy; y++)
         {

            for (int x = 0; x < pimage->m_size.cx; x++)
            {

               uaPixel.push_back(*pimage->pixel_address(x, y));

            }

         }

         return uaPixel;

      }


      ::pointer < ::image_layer > picture_layer(const char * pszName)
      {

         ::pointer < ::image_layer > player = m_fixture.design()->create_layer(e_layer_type_picture);

         player->m_strName = pszName;

         return player;

      }


   };


   constexpr int PREVIEW_X = 140;


   unsigned int at(const std::vector < unsigned int > & uaPixel, int x, int y) { return uaPixel[(size_t) (y * PREVIEW_X + x)]; }


   // The title band's pixels only (rows 0 to 19).
   std::vector < unsigned int > band(const std::vector < unsigned int > & uaPixel)
   {

      return std::vector < unsigned int >(uaPixel.begin(), uaPixel.begin() + std::min < size_t >(uaPixel.size(), 20 * PREVIEW_X));

   }


   // Where the white text lies in the band: the bright pixels' leftmost and rightmost columns.
   struct text_extent
   {

      int m_iLeft = PREVIEW_X;
      int m_iRight = -1;
      int m_iCount = 0;

   };


   text_extent bright_extent(const std::vector < unsigned int > & uaPixel)
   {

      text_extent extent;

      for (int y = 0; y < 20; y++)
      {

         for (int x = 0; x < PREVIEW_X; x++)
         {

            if (((at(uaPixel, x, y) >> 8) & 0xFF) > 0x80)
            {

               extent.m_iLeft = std::min(extent.m_iLeft, x);

               extent.m_iRight = std::max(extent.m_iRight, x);

               extent.m_iCount++;

            }

         }

      }

      return extent;

   }


} // namespace


// The logo layer's band carries the same pixels as a layer whose name is "Logo", and not
// those of its own name: the title drawn is "Logo", white, centred in the band.
TEST(LayerPreviewPixels, TheLogoLayersBandReadsLogo)
{

   preview_pixels p;

   auto plogo = p.picture_layer("company.png");

   plogo->m_bLogo = true;

   auto pnamedLogo = p.picture_layer("Logo");

   auto pnamed = p.picture_layer("company.png");

   auto uaLogo = p.render(plogo);

   auto uaNamedLogo = p.render(pnamedLogo);

   auto uaNamed = p.render(pnamed);

   ASSERT_EQ(uaLogo.size(), (size_t) (140 * 85));

   EXPECT_TRUE(band(uaLogo) == band(uaNamedLogo));

   EXPECT_FALSE(band(uaLogo) == band(uaNamed));

   auto extent = bright_extent(uaLogo);

   ASSERT_GT(extent.m_iCount, 20) << "white text in the band";

   EXPECT_NEAR((extent.m_iLeft + extent.m_iRight) / 2.0, 70.0, 2.0);

   EXPECT_LT(extent.m_iRight - extent.m_iLeft, bright_extent(uaNamed).m_iRight - bright_extent(uaNamed).m_iLeft) << "a shorter text";

   // Below the band a picture layer without a picture stays empty.
   EXPECT_EQ(at(uaLogo, 70, 50), 0u);

}


// A 20 x 20 picture of four coloured quarters covers the whole 140 x 85 preview, each quarter
// stretched to its own corner, with the band drawn over it.
TEST(LayerPreviewPixels, APictureLayerIsStretchedOverThePreviewUnderTheBand)
{

   preview_pixels p;

   auto player = p.picture_layer("quarters.png");

   player->m_pimage = ::picture_codec::create_image(p.m_fixture.m_pglobal, { 20, 20 });

   ASSERT_TRUE(player->m_pimage);

   player->m_pimage->map();

   const unsigned int R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu, W = 0xFFFFFFFFu;

   for (int y = 0; y < 20; y++)
   {

      for (int x = 0; x < 20; x++)
      {

         *player->m_pimage->pixel_address(x, y) = y < 10 ? (x < 10 ? R : G) : (x < 10 ? B : W);

      }

   }

   auto uaPixel = p.render(player);

   ASSERT_EQ(uaPixel.size(), (size_t) (140 * 85));

   struct case_t { int x; int y; unsigned int u; };

   const case_t cases[] = { { 10, 25, R }, { 60, 35, R }, { 80, 25, G }, { 130, 35, G }, { 10, 50, B }, { 60, 80, B }, { 80, 50, W }, { 130, 80, W } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(at(uaPixel, c.x, c.y), c.u) << c.x << ", " << c.y;

   }

   // The band halves the red at its left end.
   const unsigned int uBand = at(uaPixel, 3, 10);

   EXPECT_EQ(uBand & 0xFF00FFFFu, 0xFF000000u) << std::hex << uBand;

   EXPECT_NEAR((int) ((uBand >> 16) & 0xFF), 128, 3) << std::hex << uBand;

   // A picture layer whose image is not read yet, or is unusable, shows the band alone.
   for (bool bEmpty : { false, true })
   {

      auto playerUnread = p.picture_layer("unread.png");

      if (bEmpty)
      {

         playerUnread->m_pimage = ::picture_codec::create_image(p.m_fixture.m_pglobal, { 0, 0 });

      }

      auto uaPixelUnread = p.render(playerUnread);

      ASSERT_EQ(uaPixelUnread.size(), (size_t) (140 * 85)) << bEmpty;

      EXPECT_EQ(at(uaPixelUnread, 60, 50), 0u) << bEmpty;

      EXPECT_EQ(at(uaPixelUnread, 3, 10) >> 24, 127u) << bEmpty;

   }

}


#endif
