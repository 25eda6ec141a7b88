#include "pixel_test_support.h"
#include "veru/factory/factory.h"
#include "veru/image/two_pass_scale.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>


namespace
{


   ::pointer < ::image::image > gradient_image(int cx, int cy)
   {
      auto pimage = ::pixel_test::mapped_image(cx, cy);
      for (int y = 0; y < cy; y++)
      {
         for (int x = 0; x < cx; x++)
         {
            *pimage->pixel_address(x, y) = ::pixel_test::bgra(x * 7, y * 11, x + y, 255);
         }
      }
      return pimage;
   }


} // namespace


TEST(ImageResampling, BlackmanWeightsAtHalfWidthOneHalf)
{
   ::image::CBlackmanFilter filter;
   EXPECT_DOUBLE_EQ(filter.weight(0.0), 1.0);
   EXPECT_NEAR(filter.weight(0.5), 0.0, 1e-15);
   EXPECT_NEAR(filter.weight(-0.5), 0.0, 1e-15);
   EXPECT_NEAR(filter.weight(0.25), 0.34, 1e-12);
   EXPECT_NEAR(filter.weight(-0.25), 0.34, 1e-12);
   EXPECT_EQ(filter.weight(0.6), 0.0);
}


TEST(ImageResampling, SameSizeHalfAndDoubleKeepTheColoursAndTheAlpha)
{
   auto psource = gradient_image(6, 4);
   ::image::C2PassScale scale;
   auto pimage = ::pixel_test::mapped_image(6, 4);
   ASSERT_TRUE(scale.resample(pimage->m_pimage32, pimage->m_uChannelMap, 6, 4, pimage->m_iScan, psource->m_pimage32, 6, 4, psource->m_iScan));
   for (int y = 0; y < 4; y++)
   {
      for (int x = 0; x < 6; x++)
      {
         EXPECT_EQ(::pixel_test::at(pimage, x, y), ::pixel_test::at(psource, x, y)) << x << "," << y;
      }
   }
   // Half a sample each side, as the image's scaling sets it: a halving keeps every other pixel.
   scale.m_dWidth = 0.5;
   auto phalf = ::pixel_test::mapped_image(3, 2);
   scale.resample(phalf->m_pimage32, phalf->m_uChannelMap, 3, 2, phalf->m_iScan, psource->m_pimage32, 6, 4, psource->m_iScan);
   EXPECT_EQ(::pixel_test::at(phalf, 2, 1), ::pixel_test::at(psource, 4, 2));

   // Exactly twice the size: the odd pixels take their nearest source instead of black.
   auto pdouble = ::pixel_test::mapped_image(12, 8);
   scale.resample(pdouble->m_pimage32, pdouble->m_uChannelMap, 12, 8, pdouble->m_iScan, psource->m_pimage32, 6, 4, psource->m_iScan);
   EXPECT_EQ(::pixel_test::count_equal(pdouble, 0u), 0);
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pdouble, 3, 3), 3), 255);

   // Transparency survives: a half-transparent source stays half transparent.
   auto phalfalpha = ::pixel_test::uniform_image(4, 4, ::pixel_test::bgra(64, 64, 64, 128));
   auto psmall = ::pixel_test::mapped_image(2, 2);
   scale.resample(psmall->m_pimage32, psmall->m_uChannelMap, 2, 2, psmall->m_iScan, phalfalpha->m_pimage32, 4, 4, phalfalpha->m_iScan);
   EXPECT_EQ(::pixel_test::at(psmall, 1, 1), ::pixel_test::bgra(64, 64, 64, 128));
}


TEST(ImageResampling, TheWidthSetsTheWindowAndNothingAboveZeroGivesHalfASample)
{
   struct case_t { double dWidth; int iOut; int iIn; int iWindow; };
   const case_t cases[] = {
      { 1.0, 25, 100, 9 },
      { 0.5, 25, 100, 5 },
      { 0.0, 25, 100, 5 },
      { -1.0, 25, 100, 5 },
      { 1.0, 20, 10, 3 },
      { 1.0, 10, 10, 3 },
   };
   for (const auto & c : cases)
   {
      ::image::C2PassScale scale;
      scale.m_dWidth = c.dWidth;
      auto weights = scale.build_weights(c.iOut, c.iIn);
      EXPECT_EQ(weights.m_iWindow, c.iWindow) << c.dWidth << " " << c.iOut << "/" << c.iIn;
      ASSERT_EQ(weights.m_weighta.size(), (size_t) c.iOut);
      int iWidest = 0;
      for (const auto & entry : weights.m_weighta)
      {
         iWidest = std::max(iWidest, entry.m_iRight - entry.m_iLeft + 1);
         double dSum = 0.0;
         for (double w : entry.m_daWeight)
         {
            dSum += w;
         }
         EXPECT_NEAR(dSum, 1.0, 1e-12) << c.dWidth << " " << c.iOut << "/" << c.iIn;
      }
      EXPECT_EQ(iWidest, c.iWindow) << c.dWidth << " " << c.iOut << "/" << c.iIn;
   }
}


TEST(ImageResampling, AnOpaqueSameSizeResampleKeepsColoursAndAlpha255AndProgressRunsInTwoHalves)
{
   static std::vector < int > s_iaPercent;
   s_iaPercent.clear();
   auto psource = gradient_image(5, 4);
   auto pimage = ::pixel_test::mapped_image(5, 4);
   ::image::C2PassScale scale;
   scale.m_pfnProgress = [](int iPercent, double) { s_iaPercent.push_back(iPercent); return 1; };
   ASSERT_TRUE(scale.resample(pimage->m_pimage32, pimage->m_uChannelMap, 5, 4, pimage->m_iScan, psource->m_pimage32, 5, 4, psource->m_iScan));
   for (int y = 0; y < 4; y++)
   {
      for (int x = 0; x < 5; x++)
      {
         EXPECT_EQ(::pixel_test::at(pimage, x, y), ::pixel_test::at(psource, x, y)) << x << "," << y;
         EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, x, y), 3), 255);
      }
   }
   // Four source rows, then five destination columns.
   EXPECT_EQ(s_iaPercent, (std::vector < int >{ 0, 12, 25, 37, 50, 60, 70, 80, 90 }));
}


// Stopped at the first call, at a later row, at the first column and at the last one: the
// destination stays as it was however much of the work was done.
TEST(ImageResampling, AProgressAnsweringZeroAbortsAndLeavesTheDestination)
{
   static int s_iCalls;
   static int s_iStopAt;
   auto psource = gradient_image(4, 4);
   for (int iStopAt : { 0, 2, 4, 5 })
   {
      auto pimage = ::pixel_test::uniform_image(2, 2, 5u);
      ::image::C2PassScale scale;
      s_iCalls = 0;
      s_iStopAt = iStopAt;
      scale.m_pfnProgress = [](int, double) { return s_iCalls++ == s_iStopAt ? 0 : 1; };
      EXPECT_EQ(scale.resample(pimage->m_pimage32, pimage->m_uChannelMap, 2, 2, pimage->m_iScan, psource->m_pimage32, 4, 4, psource->m_iScan), nullptr) << iStopAt;
      EXPECT_TRUE(scale.m_bAborted) << iStopAt;
      EXPECT_EQ(s_iCalls, iStopAt + 1) << "no call after the answer 0";
      EXPECT_EQ(::pixel_test::count_equal(pimage, 5u), 4) << iStopAt;
   }
}


TEST(ImageResampling, MipStripRoundImagesAndResizedCopies)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();
   auto pimage = gradient_image(64, 64);
   pimage->initialize(psystem.get());
   auto corner = ::pixel_test::at(pimage, 63, 63);
   pimage->create_mip_levels(1);
   ASSERT_EQ(pimage->m_size, (::size_type < int >{ 95, 64 }));
   EXPECT_EQ(pimage->m_iMipMode, 1);
   EXPECT_EQ(::pixel_test::at(pimage, 63, 63), corner) << "the previous content stays at (0, 0)";
   int y = 0;
   for (int n : { 32, 16, 8, 4, 2, 1 })
   {
      EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, std::min(64 + n - 1, 94), y + n - 1), 3), 255) << "level " << n;
      if (n < 32)
      {
         EXPECT_EQ(::pixel_test::at(pimage, 64 + n, y), 0u) << "beside level " << n;
      }
      y += n;
   }
   EXPECT_EQ(pimage->get_resized(95, 64).get(), pimage.get());
   auto presized = pimage->get_resized(10, 5);
   ASSERT_TRUE(presized);
   EXPECT_EQ(presized->m_size, (::size_type < int >{ 10, 5 }));

   auto pround = ::pointer < ::image::image >::adopt(new ::image::image());
   pround->create_round(::pixel_test::uniform_image(4, 4, 0xffffffffu), 10);
   ASSERT_EQ(pround->m_size, (::size_type < int >{ 10, 10 }));
   EXPECT_EQ(::pixel_test::at(pround, 0, 0), 0u) << "premultiplied: a transparent corner has no colour";
   EXPECT_EQ(::pixel_test::at(pround, 5, 5), 0xffffffffu);
   for (int x = 0; x < 10; x++)
   {
      auto u = ::pixel_test::at(pround, x, 3);
      EXPECT_LE(::pixel_test::byte_of(u, 0), ::pixel_test::byte_of(u, 3)) << "column " << x;
   }
}


namespace
{


   // One output pixel as written down: each channel summed over the window in window order,
   // in doubles, rounded with lround and clamped.
   template < typename SAMPLE >
   unsigned int window_sum(const ::image::line_weight & entry, SAMPLE && sample)
   {
      double sum[4] = {};
      for (int k = entry.m_iLeft; k <= entry.m_iRight; k++)
      {
         const unsigned int u = sample(k);
         for (int c = 0; c < 4; c++)
         {
            sum[c] += (double) ((u >> (c * 8)) & 0xff) * entry.m_daWeight[(size_t) (k - entry.m_iLeft)];
         }
      }
      unsigned int u = 0;
      for (int c = 0; c < 4; c++)
      {
         u |= (unsigned int) std::clamp((int) std::lround(sum[c]), 0, 255) << (c * 8);
      }
      return u;
   }


   // The resampler's two passes, pixel by pixel: rows first, then columns.
   std::vector < unsigned int > resampled_by_the_sums(const std::vector < unsigned int > & source, int cxSource, int cySource, int cxOut, int cyOut, double dWidth)
   {
      ::image::C2PassScale scale;
      scale.m_dWidth = dWidth;
      const auto tableX = scale.build_weights(cxOut, cxSource);
      const auto tableY = scale.build_weights(cyOut, cySource);
      std::vector < unsigned int > rows((size_t) cxOut * cySource);
      for (int y = 0; y < cySource; y++)
      {
         for (int x = 0; x < cxOut; x++)
         {
            rows[(size_t) y * cxOut + x] = window_sum(tableX.m_weighta[(size_t) x], [&](int k) { return source[(size_t) y * cxSource + k]; });
         }
      }
      std::vector < unsigned int > result((size_t) cxOut * cyOut);
      for (int y = 0; y < cyOut; y++)
      {
         for (int x = 0; x < cxOut; x++)
         {
            result[(size_t) y * cxOut + x] = window_sum(tableY.m_weighta[(size_t) y], [&](int k) { return rows[(size_t) k * cxOut + x]; });
         }
      }
      return result;
   }


} // namespace


// Shrunk, enlarged, one way each and halved either way (halving puts sums exactly on a half,
// where single precision alone would round the other way), on pixels whose bytes jump: every
// byte is the sum rounded once, as the plain sums give it.
TEST(ImageResampling, EveryPixelIsTheWindowSumRoundedOnceAtAnySize)
{
   struct size_case { int cxSource; int cySource; int cx; int cy; double dWidth; };
   const size_case cases[] = { { 150, 37, 75, 18, 1.0 }, { 150, 37, 301, 80, 1.0 }, { 150, 37, 40, 74, 1.0 }, { 150, 37, 149, 37, 0.5 }, { 150, 37, 7, 3, 1.0 },
      { 37, 150, 37, 75, 1.0 }, { 37, 150, 18, 75, 1.0 } };
   for (const auto & c : cases)
   {
      auto psource = ::pixel_test::mapped_image(c.cxSource, c.cySource);
      std::vector < unsigned int > source;
      unsigned int uSeed = 12345;
      for (int y = 0; y < c.cySource; y++)
      {
         for (int x = 0; x < c.cxSource; x++)
         {
            uSeed = uSeed * 1103515245u + 12345u;
            const unsigned int u = (x / 9 + y / 5) % 3 == 0 ? uSeed : ::pixel_test::bgra(x * 3, y * 7, 255 - x, 255);
            *psource->pixel_address(x, y) = u;
            source.push_back(u);
         }
      }
      ::image::C2PassScale scale;
      scale.m_dWidth = c.dWidth;
      auto pimage = ::pixel_test::mapped_image(c.cx, c.cy);
      ASSERT_TRUE(scale.resample(pimage->m_pimage32, pimage->m_uChannelMap, c.cx, c.cy, pimage->m_iScan, psource->m_pimage32, c.cxSource, c.cySource, psource->m_iScan));
      const auto expected = resampled_by_the_sums(source, c.cxSource, c.cySource, c.cx, c.cy, c.dWidth);
      int iWrong = 0;
      for (int y = 0; y < c.cy; y++)
      {
         for (int x = 0; x < c.cx; x++)
         {
            iWrong += ::pixel_test::at(pimage, x, y) != expected[(size_t) y * c.cx + x];
         }
      }
      EXPECT_EQ(iWrong, 0) << c.cxSource << " x " << c.cySource << " to " << c.cx << " x " << c.cy;
   }
}
