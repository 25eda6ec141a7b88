#include "../image/pixel_test_support.h"
#include "veru/color/color.h"
#include "veru/draw2d/disc_masks.h"
#include "veru/draw2d/draw2d.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>


TEST(Dilation, BrightDilationAtRadiusZeroWhitensOnlyBrightPixels)
{
   auto pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
   auto & draw2d = *pdraw2d;
   const std::vector < unsigned char > source = { 100, 100, 101, 100, 100, 100, 255, 255, 255 };
   auto destination = std::vector < unsigned char >(9, 7);
   draw2d.dilate_bright_24(destination.data(), 9, 3, 1, source.data(), 9, 100, 0);
   EXPECT_EQ(destination, (std::vector < unsigned char >{ 255, 255, 255, 7, 7, 7, 255, 255, 255 }));
   auto unchanged = std::vector < unsigned char >(9, 7);
   draw2d.dilate_bright_24(unchanged.data(), 9, 3, 1, source.data(), 9, 255, 0);
   EXPECT_EQ(unchanged, std::vector < unsigned char >(9, 7)) << "no sum exceeds 765";
}


TEST(Dilation, RadiusLargerThanTheImageStaysInside)
{
   auto pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
   auto & draw2d = *pdraw2d;
   const std::vector < unsigned char > source = { 0, 0, 0, 255, 255, 255 };
   std::vector < unsigned char > destination(6, 0);
   draw2d.dilate_bright_24(destination.data(), 6, 2, 1, source.data(), 6, 10, 5);
   EXPECT_EQ(destination, std::vector < unsigned char >(6, 255));

   auto pimage = ::pixel_test::mapped_image(2, 1);
   auto psource = ::pixel_test::mapped_image(2, 1, { 0u, 1u });
   ASSERT_TRUE(draw2d.dilate_channel_32(pimage, psource, 0, 7, ::color::color(255, 0, 0, 255)));
   EXPECT_EQ(::pixel_test::count_equal(pimage, ::pixel_test::bgra(0, 0, 255, 255)), 2);

   // The largest radius reaches as far as one of the block's width plus height.
   std::vector < unsigned char > destinationWidest(6, 0);
   draw2d.dilate_bright_24(destinationWidest.data(), 6, 2, 1, source.data(), 6, 10, std::numeric_limits < int >::max());
   EXPECT_EQ(destinationWidest, std::vector < unsigned char >(6, 255));
   auto pimageWidest = ::pixel_test::mapped_image(2, 1);
   ASSERT_TRUE(draw2d.dilate_channel_32(pimageWidest, psource, 0, std::numeric_limits < int >::max(), ::color::color(255, 0, 0, 255)));
   EXPECT_EQ(::pixel_test::count_equal(pimageWidest, ::pixel_test::bgra(0, 0, 255, 255)), 2);
}


TEST(Dilation, ChannelDilationKeepsWhiteRefusesOtherSizesAndPremultiplies)
{
   auto pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
   auto & draw2d = *pdraw2d;
   auto psource = ::pixel_test::mapped_image(3, 1, { 0u, 5u, 0u });
   auto pimage = ::pixel_test::mapped_image(3, 1, { 0xffffffffu, 0u, 0u });
   ASSERT_TRUE(draw2d.dilate_channel_32(pimage, psource, 0, 0, ::color::color(255, 0, 0, 128)));
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 0xffffffffu);
   EXPECT_EQ(::pixel_test::at(pimage, 1, 0), ::pixel_test::bgra(0, 0, 128, 128));
   EXPECT_EQ(::pixel_test::at(pimage, 2, 0), 0u);

   auto pother = ::pixel_test::uniform_image(2, 1, 3u);
   EXPECT_FALSE(draw2d.dilate_channel_32(pother, psource, 0, 1, ::color::color(255, 0, 0, 255)));
   EXPECT_EQ(::pixel_test::count_equal(pother, 3u), 2);

   auto pclear = ::pixel_test::uniform_image(3, 1, 9u);
   ASSERT_TRUE(draw2d.dilate_channel_32(pclear, psource, 0, 1, ::color::color(255, 255, 255, 0)));
   EXPECT_EQ(::pixel_test::count_equal(pclear, 0u), 3) << "a colour of opacity 0 writes zero pixels";

   // A lit pixel at a row's right end grows within the picture, not into the next row's start.
   auto pedge = ::pixel_test::mapped_image(3, 3, { 0u, 0u, 5u, 0u, 0u, 0u, 0u, 0u, 0u });
   auto pgrown = ::pixel_test::mapped_image(3, 3);
   ASSERT_TRUE(draw2d.dilate_channel_32(pgrown, pedge, 0, 1, ::color::color(255, 0, 0, 255)));
   EXPECT_EQ(::pixel_test::count_equal(pgrown, ::pixel_test::bgra(0, 0, 255, 255)), 3);
   EXPECT_EQ(::pixel_test::at(pgrown, 0, 1), 0u);
   EXPECT_EQ(::pixel_test::at(pgrown, 2, 1), ::pixel_test::bgra(0, 0, 255, 255));

   auto pemptyDestination = ::pointer < ::image::image >::adopt(new ::image::image());
   auto pemptySource = ::pointer < ::image::image >::adopt(new ::image::image());
   EXPECT_TRUE(draw2d.dilate_channel_32(pemptyDestination, pemptySource, 0, 1, ::color::color(255, 0, 0, 255))) << "two empty pictures of one size: nothing to do";
}


TEST(Dilation, DiscMasksAreMadeOncePerRadiusUntilCleared)
{
   ::draw2d::disc_masks discmasks;
   auto pmask = discmasks.get(::draw2d::disc_masks::e_kind_bright_24, 1);
   ASSERT_TRUE(pmask);
   ASSERT_EQ(pmask->size(), 9);
   const std::vector < unsigned char > plus = { 0, 1, 0, 1, 1, 1, 0, 1, 0 };
   EXPECT_EQ(std::vector < unsigned char >(pmask->data(), pmask->data() + 9), plus);
   EXPECT_EQ(discmasks.get(::draw2d::disc_masks::e_kind_bright_24, 1), pmask) << "made once";
   auto pmaskChannel = discmasks.get(::draw2d::disc_masks::e_kind_channel_32, 1);
   EXPECT_NE(pmaskChannel, pmask) << "one per operation";
   discmasks.clear();
   EXPECT_NE(discmasks.get(::draw2d::disc_masks::e_kind_bright_24, 1), pmask) << "a clear drops every mask";
   EXPECT_NE(discmasks.get(::draw2d::disc_masks::e_kind_channel_32, 1), pmaskChannel);
}
