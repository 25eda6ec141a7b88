// The frame's composition of a layer's pixels against the image's own source-over blend.
#include "led_design/document/layer_pixels_compose.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


namespace
{


   // A frame over pixels the test holds, a guard row after its last one.
   class guarded_frame :
      public ::image::image
   {
   public:


      static constexpr unsigned int GUARD_PIXEL = 0x5A5A5A5Au;


      std::vector < unsigned int > m_pixela;


      explicit guarded_frame(const ::size_type < int > & size) :
         m_pixela((size_t) size.cx * (size.cy + 1), GUARD_PIXEL)
      {

         set_pixels(size, m_pixela.data(), size.cx * 4);

      }


      bool guard_kept() const { return std::all_of(m_pixela.end() - m_size.cx, m_pixela.end(), [](unsigned int u) { return u == GUARD_PIXEL; }); }


   };


} // namespace


// Each row of the source is copied whole and no further: the last one, too, ends inside the frame.
TEST(FrameComposition, TheFirstLayerWritesNothingPastTheFramesLastRow)
{

   auto pimageSource = ::pointer < ::image::image >::adopt(new ::image::image());

   ASSERT_TRUE(pimageSource->create({ 8, 4 }));

   pimageSource->map();

   for (int y = 0; y < 4; y++)
   {

      for (int x = 0; x < 8; x++)
      {

         *pimageSource->pixel_address(x, y) = 0xFF000000u | (unsigned int) (y * 8 + x + 1);

      }

   }

   const ::point_type < int > offsets[] = { { 0, 0 }, { 3, 1 }, { -2, 0 } };

   for (const auto & offset : offsets)
   {

      auto pimageFrame = ::pointer < guarded_frame >::adopt(new guarded_frame({ 8, 4 }));

      compose_layer_pixels_over_clear(pimageFrame, offset, pimageSource);

      EXPECT_TRUE(pimageFrame->guard_kept()) << offset.x << ", " << offset.y;

      for (int y = 0; y < 4; y++)
      {

         for (int x = 0; x < 8; x++)
         {

            const int xSource = x - offset.x;

            const int ySource = y - offset.y;

            const bool bCovered = xSource >= 0 && xSource < 8 && ySource >= 0 && ySource < 4;

            EXPECT_EQ(*pimageFrame->pixel_address(x, y), bCovered ? *pimageSource->pixel_address(xSource, ySource) : 0u) << offset.x << ", " << offset.y << " at " << x << ", " << y;

         }

      }

   }

}


#ifdef _WIN32


#include "../frame_build_support.h"
#include "led_design/document/layer_pixels_compose.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   std::vector < unsigned int > all_pixels(::image::image * pimage)
   {
      std::vector < unsigned int > pixels;
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         pixels.insert(pixels.end(), pimage->pixel_address(0, y), pimage->pixel_address(0, y) + pimage->m_size.cx);
      }
      return pixels;
   }


   // Clear, opaque, translucent and a colour without alpha, in runs and alone.
   ::pointer < ::image::image > pattern_picture(::frame_build_test::fixture & fixture, const ::size_type < int > & size)
   {
      const unsigned int uaPattern[] = { 0u, 0u, 0xFF102030u, 0xFF102030u, 0xFF405060u, 0x80400000u, 0x80400000u, 0u, 0x01010101u, 0xFF0000FFu, 0x00102030u, 0x40404040u };
      auto pimage = picture_codec::create_image(fixture.m_pglobal, size);
      pimage->map();
      for (int y = 0; y < size.cy; y++)
      {
         for (int x = 0; x < size.cx; x++)
         {
            *pimage->pixel_address(x, y) = uaPattern[(x + 5 * y) % 12];
         }
      }
      return pimage;
   }


} // namespace


TEST(FrameComposition, LayerPixelsComposeAsTheImageBlendAtEveryOffset)
{
   ::frame_build_test::fixture fixture;
   auto pimageSource = pattern_picture(fixture, { 13, 7 });
   const ::point_type < int > offsets[] = { { 0, 0 }, { 3, 2 }, { -4, -3 }, { 10, 5 }, { -20, 0 }, { 30, 1 }, { 17, 0 }, { 0, 10 } };
   for (auto & offset : offsets)
   {
      auto pimageFrame = picture_codec::create_image(fixture.m_pglobal, { 16, 9 });
      auto pimageReference = picture_codec::create_image(fixture.m_pglobal, { 16, 9 });
      for (auto p : { pimageFrame.get(), pimageReference.get() })
      {
         p->map();
         for (int y = 0; y < 9; y++)
         {
            for (int x = 0; x < 16; x++)
            {
               *p->pixel_address(x, y) = (x + y) % 3 ? 0xC0604020u : 0u;
            }
         }
      }
      bool bThrown = false;
      try { compose_layer_pixels(pimageFrame, offset, pimageSource); } catch (const ::exception &) { bThrown = true; }
      // Past the far edge the blend throws and changes nothing; the frame draws nothing.
      try { pimageReference->blend(offset, pimageSource, { 0, 0 }, pimageSource->m_size); } catch (const ::exception &) {}
      EXPECT_FALSE(bThrown) << offset.x << ", " << offset.y;
      EXPECT_EQ(all_pixels(pimageFrame), all_pixels(pimageReference)) << offset.x << ", " << offset.y;
   }
}


TEST(FrameComposition, TheFirstLayerOverAFrameNotYetClearedGivesTheBlendOverAClearedOne)
{
   ::frame_build_test::fixture fixture;
   auto pimageSource = pattern_picture(fixture, { 13, 7 });
   const ::point_type < int > offsets[] = { { 0, 0 }, { 1, 0 }, { 3, 2 }, { -4, -3 }, { 10, 5 }, { -20, 0 }, { 30, 1 }, { 0, 40 } };
   for (auto & offset : offsets)
   {
      for (const ::size_type < int > size : { ::size_type < int > { 16, 9 }, ::size_type < int > { 13, 7 }, ::size_type < int > { 8, 4 } })
      {
         auto pimageFrame = pattern_picture(fixture, size);
         auto pimageReference = picture_codec::create_image(fixture.m_pglobal, size);
         pimageReference->map();
         pimageReference->clear(0);
         bool bThrown = false;
         try { compose_layer_pixels_over_clear(pimageFrame, offset, pimageSource); } catch (const ::exception &) { bThrown = true; }
         try { pimageReference->blend(offset, pimageSource, { 0, 0 }, pimageSource->m_size); } catch (const ::exception &) {}
         EXPECT_FALSE(bThrown) << offset.x << ", " << offset.y << " " << size.cx;
         EXPECT_EQ(all_pixels(pimageFrame), all_pixels(pimageReference)) << offset.x << ", " << offset.y << " " << size.cx;
      }
   }
}


TEST(FrameComposition, APictureOverABackgroundIsTheBlendOverThatColourInOnePass)
{
   ::frame_build_test::fixture fixture;
   auto pimageSource = pattern_picture(fixture, { 13, 7 });
   for (unsigned int uBackground : { 0xFF000000u, 0x80203040u })
   {
      auto pimageTarget = pattern_picture(fixture, { 13, 7 });
      auto pimageReference = picture_codec::create_image(fixture.m_pglobal, { 13, 7 });
      pimageReference->map();
      pimageReference->clear(uBackground);
      pimageReference->blend({ 0, 0 }, pimageSource, { 0, 0 }, pimageSource->m_size);
      compose_over_background(pimageTarget, pimageSource, uBackground);
      EXPECT_EQ(all_pixels(pimageTarget), all_pixels(pimageReference)) << std::hex << uBackground;
   }
   auto pimageSmaller = pattern_picture(fixture, { 12, 7 });
   EXPECT_THROW(compose_over_background(pimageSmaller, pimageSource, 0xFF000000u), ::exception);
}


#endif
