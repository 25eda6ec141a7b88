#include "pixel_test_support.h"
#include "veru/color/color.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>


TEST(ImageComposition, FastBlendWeights)
{
   auto pimage = ::pixel_test::uniform_image(2, 1, 0xff000000u);
   auto psource = ::pixel_test::uniform_image(2, 1, 0xffffffffu);
   pimage->blend_fast({ 0, 0 }, psource, { 0, 0 }, { 2, 1 }, 128);
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), ::pixel_test::bgra(127, 127, 127, 255));

   auto pgrey = ::pixel_test::uniform_image(1, 1, ::pixel_test::bgra(200, 100, 10, 255));
   auto ptransparent = ::pixel_test::uniform_image(1, 1, 0u);
   pgrey->blend_fast({ 0, 0 }, ptransparent, { 0, 0 }, { 1, 1 });
   EXPECT_EQ(::pixel_test::at(pgrey, 0, 0), ::pixel_test::bgra(200 * 255 / 256, 100 * 255 / 256, 10 * 255 / 256, 255 * 255 / 256));
   auto pgrey255 = ::pixel_test::uniform_image(1, 1, ::pixel_test::bgra(200, 100, 10, 255));
   pgrey255->blend_fast({ 0, 0 }, ptransparent, { 0, 0 }, { 1, 1 }, 255);
   EXPECT_EQ(::pixel_test::at(pgrey255, 0, 0), ::pixel_test::bgra(200 * 255 / 256, 100 * 255 / 256, 10 * 255 / 256, 255 * 255 / 256)) << "an opacity of 255 is the opaque form";
   auto pblack = ::pixel_test::uniform_image(1, 1, 0xff000000u);
   pblack->blend_fast({ 0, 0 }, psource, { 0, 0 }, { 1, 1 }, 255);
   EXPECT_EQ(::pixel_test::at(pblack, 0, 0), 0xffffffffu) << "an opaque source replaces the pixel, not 254 by the weighted form";

   // Each byte on its own, also where a sum leaves 8 bits (colour above alpha).
   auto pwhite = ::pixel_test::uniform_image(1, 1, 0xffffffffu);
   auto pinvalid = ::pixel_test::uniform_image(1, 1, ::pixel_test::bgra(200, 3, 0, 100));
   pwhite->blend_fast({ 0, 0 }, pinvalid, { 0, 0 }, { 1, 1 });
   EXPECT_EQ(::pixel_test::at(pwhite, 0, 0), ::pixel_test::bgra((154 + 200) & 0xff, 154 + 3, 154, (154 + 100) & 0xff));
}


TEST(ImageComposition, BlendReplacesUnderOpaqueKeepsUnderTransparentAndNeverLosesTheDestination)
{
   auto pimage = ::pixel_test::mapped_image(2, 1, { ::pixel_test::bgra(10, 20, 30, 255), ::pixel_test::bgra(10, 20, 30, 255) });
   auto psource = ::pixel_test::mapped_image(2, 1, { ::pixel_test::bgra(1, 2, 3, 255), 0u });
   pimage->blend({ 0, 0 }, psource, { 0, 0 }, { 2, 1 });
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), ::pixel_test::bgra(1, 2, 3, 255));
   EXPECT_EQ(::pixel_test::at(pimage, 1, 0), ::pixel_test::bgra(10, 20, 30, 255));

   // A faint source at a low opacity: the destination keeps nearly all of its weight.
   auto pfaint = ::pixel_test::uniform_image(1, 1, ::pixel_test::bgra(0, 0, 0, 0));
   auto pwhite = ::pixel_test::uniform_image(1, 1, 0xffffffffu);
   pwhite->blend({ 0, 0 }, pfaint, { 0, 0 }, { 1, 1 }, 100);
   EXPECT_EQ(::pixel_test::at(pwhite, 0, 0), 0xffffffffu);

   auto pnothing = ::pixel_test::uniform_image(2, 1, 7u);
   pnothing->blend({ 0, 0 }, psource, { 0, 0 }, { 0, 5 });
   EXPECT_EQ(::pixel_test::count_equal(pnothing, 7u), 2);
   EXPECT_THROW(pnothing->blend({ 5, 0 }, psource, { 0, 0 }, { 2, 1 }), ::exception) << "the clipped column count is negative";
   EXPECT_EQ(::pixel_test::count_equal(pnothing, 7u), 2);
}


TEST(ImageComposition, ClippingPlacesTheSourceByItsOffsetAndCutsTheOverhang)
{
   std::vector < unsigned int > numbers;
   for (int i = 1; i <= 16; i++)
   {
      numbers.push_back(0xff000000u | (unsigned int) i);
   }
   auto psource = ::pixel_test::mapped_image(4, 4);
   for (int i = 0; i < 16; i++)
   {
      *psource->pixel_address(i % 4, i / 4) = numbers[(size_t) i];
   }
   auto pimage = ::pixel_test::mapped_image(8, 8);
   pimage->blend({ 1, 1 }, psource, { -2, -3 }, { 4, 4 });
   EXPECT_EQ(::pixel_test::at(pimage, 3, 4), numbers[0]) << "source (0, 0) at P + (2, 3)";

   auto pcut = ::pixel_test::mapped_image(4, 4);
   pcut->blend({ -1, -2 }, psource, { 0, 0 }, { 4, 4 });
   EXPECT_EQ(::pixel_test::at(pcut, 0, 0), numbers[2 * 4 + 1]) << "the destination overhang is cut off the source";
   EXPECT_EQ(::pixel_test::at(pcut, 3, 0), 0u);
   EXPECT_EQ(::pixel_test::at(pcut, 0, 2), 0u);

   auto pvisible = ::pixel_test::mapped_image(4, 4);
   pvisible->copy_visible_from({ 0, 0 }, psource, { -1, -1, 2, 2 });
   EXPECT_EQ(::pixel_test::at(pvisible, 1, 1), numbers[0]) << "a negative source corner is clipped";
   EXPECT_EQ(::pixel_test::at(pvisible, 0, 0), 0u);
}


TEST(ImageComposition, MaskByAlphaHalvesUnderHalfAlpha)
{
   auto pimage = ::pixel_test::uniform_image(2, 1, ::pixel_test::bgra(200, 100, 50, 255));
   auto pmask = ::pixel_test::uniform_image(2, 1, ::pixel_test::bgra(0, 0, 0, 128));
   pimage->mask_by_alpha_of({ 0, 0 }, pmask, { 0, 0 }, { 2, 1 }, 255);
   EXPECT_EQ(::pixel_test::at(pimage, 1, 0), ::pixel_test::bgra(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255, 128));
}


TEST(ImageComposition, WholeImageModesNeedEqualSizesAndStepEachByItsScan)
{
   auto pimage = ::pixel_test::uniform_image(2, 2, ::pixel_test::bgra(90, 90, 90, 90));
   // A source whose rows hold a third, unused pixel.
   auto psource = ::pointer < ::image::image >::adopt(new ::image::image());
   const unsigned int wide[] =
   {
      ::pixel_test::bgra(50, 200, 50, 255), ::pixel_test::bgra(1, 1, 1, 1), 0xdeadbeefu,
      ::pixel_test::bgra(0, 0, 0, 0), ::pixel_test::bgra(2, 2, 2, 2), 0xdeadbeefu,
   };
   psource->create({ 3, 2 }, wide, 12, 1);
   psource->m_size = { 2, 2 };
   psource->map();
   pimage->darken_with(psource);
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), ::pixel_test::bgra(50, 90, 50, 90));
   EXPECT_EQ(::pixel_test::at(pimage, 1, 0), ::pixel_test::bgra(1, 1, 1, 90));
   EXPECT_EQ(::pixel_test::at(pimage, 0, 1), ::pixel_test::bgra(0, 0, 0, 90));
   EXPECT_EQ(::pixel_test::at(pimage, 1, 1), ::pixel_test::bgra(2, 2, 2, 90));
   struct case_t { const char * name; void (*operation)(::image::image *, ::image::image *); unsigned int expected; };
   const case_t cases[] =
   {
      { "lerp_toward", [](auto d, auto s) { d->lerp_toward(s, 128); }, ::pixel_test::bgra(70, 145, 70, 90) },
      { "difference_with", [](auto d, auto s) { d->difference_with(s); }, ::pixel_test::bgra(40, 110, 40, 90) },
      { "lighten_with", [](auto d, auto s) { d->lighten_with(s); }, ::pixel_test::bgra(90, 200, 90, 90) },
      { "multiply_with", [](auto d, auto s) { d->multiply_with(s); }, ::pixel_test::bgra(17, 70, 17, 90) },
      { "screen_with", [](auto d, auto s) { d->screen_with(s); }, ::pixel_test::bgra(123, 220, 123, 90) },
   };
   for (const auto & c : cases)
   {
      auto pmode = ::pixel_test::uniform_image(2, 2, ::pixel_test::bgra(90, 90, 90, 90));
      c.operation(pmode, psource);
      EXPECT_EQ(::pixel_test::at(pmode, 0, 0), c.expected) << c.name;
   }
   auto pother = ::pixel_test::mapped_image(1, 2);
   EXPECT_THROW(pimage->darken_with(pother), ::exception);
   EXPECT_THROW(pimage->screen_with(pother), ::exception);
}


TEST(ImageComposition, CopyModesTilesAndColourCopies)
{
   auto psource = ::pixel_test::mapped_image(2, 2, { 1, 2, 3, 4 });
   auto pimage = ::pixel_test::mapped_image(2, 2);
   pimage->copy_from(2, 2, psource, 1);
   EXPECT_EQ(::pixel_test::at(pimage, 1, 1), 4u);
   auto pnone = ::pixel_test::mapped_image(2, 2);
   pnone->copy_from(2, 2, psource, 2);
   EXPECT_EQ(::pixel_test::count_equal(pnone, 0u), 4);

   auto ptiles = ::pixel_test::mapped_image(4, 4);
   const unsigned int tile[] = { 9, 9, 9, 9 };
   ptiles->set_tile(tile, 3, 4);
   EXPECT_EQ(::pixel_test::count_equal(ptiles, 9u), 4);
   EXPECT_EQ(::pixel_test::at(ptiles, 2, 2), 9u);
   EXPECT_EQ(::pixel_test::at(ptiles, 3, 3), 9u);
   ptiles->set_tile(tile, 4, 4);
   ptiles->set_tile(tile, -1, 4);
   EXPECT_EQ(::pixel_test::count_equal(ptiles, 9u), 4) << "indexes outside the grid are refused";

   auto pcolour = ::pixel_test::mapped_image(1, 1);
   auto pfrom = ::pixel_test::mapped_image(2, 1, { ::pixel_test::bgra(1, 2, 3, 4), ::pixel_test::bgra(5, 6, 7, 8) });
   pcolour->copy_rgb_from(pfrom);
   EXPECT_EQ(pcolour->m_size, pfrom->m_size);
   EXPECT_EQ(::pixel_test::at(pcolour, 1, 0), ::pixel_test::bgra(5, 6, 7, 0));
   EXPECT_EQ(::pixel_test::at(pfrom, 0, 0), ::pixel_test::bgra(1, 2, 3, 4)) << "the source is not written";

   auto packed = pfrom->get_packed_copy_bottom_up();
   ASSERT_EQ(packed.size(), 8);
   EXPECT_EQ(((const unsigned int *) packed.data())[0], ::pixel_test::bgra(1, 2, 3, 4)) << "rows whole from the first column";
}


// The lock of the blend comes from no department state here: it blends as `blend_fast`.
TEST(ImageComposition, LockedBlendNeedsNoStateAndBlendsAsTheFastBlend)
{
   auto psource = ::pixel_test::mapped_image(2, 1, { ::pixel_test::bgra(1, 2, 3, 255), 0u });
   auto plocked = ::pixel_test::uniform_image(3, 1, ::pixel_test::bgra(10, 20, 30, 255));
   auto pfast = ::pixel_test::uniform_image(3, 1, ::pixel_test::bgra(10, 20, 30, 255));
   plocked->blend_locked({ -1, 0 }, psource, { 0, 0 }, { 2, 1 }, 128);
   pfast->blend_fast({ -1, 0 }, psource, { 0, 0 }, { 2, 1 }, 128);
   for (int x = 0; x < 3; x++)
   {
      EXPECT_EQ(::pixel_test::at(plocked, x, 0), ::pixel_test::at(pfast, x, 0)) << x;
   }
   plocked->blend_locked({ 2, 0 }, psource, { 0, 0 }, { 2, 1 });
   EXPECT_EQ(::pixel_test::at(plocked, 2, 0), ::pixel_test::bgra(1, 2, 3, 255)) << "opaque form";
   plocked->blend_locked({ 0, 0 }, nullptr, { 0, 0 }, { 2, 1 });
   EXPECT_EQ(::pixel_test::at(plocked, 2, 0), ::pixel_test::bgra(1, 2, 3, 255)) << "no source, nothing";
}


// Every destination byte under every source alpha, with colour bytes below, at and past the
// alpha: each byte is d × (255 − sA) / 255 + s, kept to a byte.
TEST(ImageComposition, OpaqueBlendGivesEveryByteItsFormula)
{
   for (int iColour : { 0, 1, 2 })
   {
      auto psource = ::pixel_test::mapped_image(256, 256);
      auto pimage = ::pixel_test::mapped_image(256, 256);
      for (int a = 0; a < 256; a++)
      {
         for (int d = 0; d < 256; d++)
         {
            const int s = iColour == 0 ? a / 3 : (iColour == 1 ? a : 255 - a / 7);
            *psource->pixel_address(d, a) = ::pixel_test::bgra(s, s / 2, 255 - s, a);
            *pimage->pixel_address(d, a) = ::pixel_test::bgra(d, 255 - d, d / 2, d);
         }
      }
      pimage->blend({ 0, 0 }, psource, { 0, 0 }, psource->m_size);
      int iWrong = 0;
      for (int a = 0; a < 256; a++)
      {
         for (int d = 0; d < 256; d++)
         {
            const unsigned int uS = ::pixel_test::at(psource, d, a);
            const unsigned int uD = ::pixel_test::bgra(d, 255 - d, d / 2, d);
            const unsigned int uResult = ::pixel_test::at(pimage, d, a);
            for (int k = 0; k < 4; k++)
            {
               const int iExpected = (::pixel_test::byte_of(uD, k) * (255 - a) / 255 + ::pixel_test::byte_of(uS, k)) & 0xff;
               iWrong += ::pixel_test::byte_of(uResult, k) != iExpected;
            }
         }
      }
      EXPECT_EQ(iWrong, 0) << "colour case " << iColour;
   }
}


// Starts and extents at the ends of int reach no pixel outside the images: the clipping
// works in 64 bits, so nothing wraps around into the image.
TEST(ImageComposition, OffsetsAtTheEndsOfIntChangeNothing)
{
   const unsigned int uKept = ::pixel_test::bgra(40, 40, 40, 128);
   auto psource = ::pixel_test::uniform_image(6, 2, 0xffffffffu);
   struct case_t { const char * name; std::function < void(::image::image *) > operation; };
   const case_t cases[] =
   {
      { "blend_fast, source left INT_MIN", [&](::image::image * p) { p->blend_fast({ 1, 0 }, psource, { INT_MIN, 0 }, { 3, 2 }, 100); } },
      { "blend, source top INT_MIN", [&](::image::image * p) { p->blend({ 0, 1 }, psource, { 0, INT_MIN }, { 3, 2 }); } },
      { "blend, destination INT_MAX", [&](::image::image * p) { p->blend({ INT_MAX, 0 }, psource, { INT_MIN, 0 }, { 3, 2 }); } },
      { "blend_straight, source left INT_MIN", [&](::image::image * p) { p->blend_straight({ 1, 0 }, psource, { INT_MIN, 0 }, p, 0, { 3, 2 }); } },
      { "copy_from a rectangle over all of int", [&](::image::image * p) { p->copy_from({ INT_MIN, 0, INT_MAX, 2 }, psource, { 0, 0 }); } },
      { "copy_from, source left INT_MIN", [&](::image::image * p) { p->copy_from({ 1, 0, 3, 2 }, psource, { INT_MIN, 0 }); } },
      { "copy_with_opacity a rectangle over all of int", [&](::image::image * p) { p->copy_with_opacity({ INT_MIN, INT_MIN, INT_MAX, INT_MAX }, psource, { 0, 0 }, 128); } },
      { "copy_region_from at INT_MIN", [&](::image::image * p) { p->copy_region_from(psource, { INT_MIN, INT_MIN }); } },
      { "copy_visible_from at INT_MIN", [&](::image::image * p) { p->copy_visible_from({ INT_MIN, INT_MIN }, psource, { 0, 0, 6, 2 }); } },
      { "darken_with_at INT_MIN", [&](::image::image * p) { p->darken_with_at(psource, INT_MIN, 0); } },
      { "premultiply_rect, width INT_MIN from -5", [&](::image::image * p) { p->premultiply_rect({ -5, 0 }, { INT_MIN, 3 }); } },
      { "unpremultiply_rect, height INT_MIN from -5", [&](::image::image * p) { p->unpremultiply_rect({ 0, -5 }, { 4, INT_MIN }); } },
      { "mix_rect_with_colour, right INT_MIN", [&](::image::image * p) { p->mix_rect_with_colour({ 1, 0, INT_MIN, 3 }, 255, 255, 255, 255); } },
      { "mix_rect_with_colour, bottom INT_MIN", [&](::image::image * p) { p->mix_rect_with_colour({ 0, 1, 4, INT_MIN }, 255, 255, 255, 255); } },
   };
   for (const auto & c : cases)
   {
      auto pimage = ::pixel_test::uniform_image(4, 3, uKept);
      try
      {
         c.operation(pimage);
      }
      catch (const ::exception &)
      {
      }
      EXPECT_EQ(::pixel_test::count_equal(pimage, uKept), 12) << c.name;
   }

   // The size the source leaves from INT_MIN on is past int: nothing can be made at it.
   auto pimage = ::pixel_test::uniform_image(4, 3, uKept);
   pimage->assign_region_from(psource, { INT_MIN, 0 }, 0);
   EXPECT_FALSE(pimage->is_ok());
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 0, 0 }));
}


// The channel transfers change one byte (or all four) by the source's; the rectangle forms
// only inside the columns and rows both images share.
TEST(ImageComposition, ChannelTransfersChangeTheirByteInsideTheSharedRectangle)
{
   using ::pixel_test::bgra;
   const unsigned int uDst = bgra(100, 100, 100, 200);
   const unsigned int uSrc = bgra(10, 20, 30, 255);
   struct case_t { const char * name; bool bRect; std::function < void(::image::image *, ::image::image *) > operation; unsigned int expected; bool bMapsSource; };
   const case_t cases[] =
   {
      { "copy_channel_from", false, [](auto d, auto s) { d->copy_channel_from(1, s); }, bgra(100, 20, 100, 200), true },
      { "min_channel_with", false, [](auto d, auto s) { d->min_channel_with(2, s); }, bgra(100, 100, 30, 200), false },
      { "max_channel_with", false, [](auto d, auto s) { d->max_channel_with(3, s); }, bgra(100, 100, 100, 255), false },
      { "multiply_channel_by", false, [](auto d, auto s) { d->multiply_channel_by(0, s, true); }, bgra(100 * 10 / 255, 100, 100, 200), true },
      { "copy_channel_between", false, [](auto d, auto s) { d->copy_channel_between(2, 0, s); }, bgra(100, 100, 10, 200), true },
      { "grey_from_channel_of", false, [](auto d, auto s) { d->grey_from_channel_of(1, s); }, bgra(20, 20, 20, 20), true },
      { "copy_channel_from_in_rect", true, [](auto d, auto s) { d->copy_channel_from_in_rect(1, s, { -1, -1, 1, 5 }); }, bgra(100, 20, 100, 200), true },
      { "multiply_channel_by_in_rect", true, [](auto d, auto s) { d->multiply_channel_by_in_rect(0, s, { -1, -1, 1, 5 }, true); }, bgra(100 * 10 / 255, 100, 100, 200), true },
   };
   for (const auto & c : cases)
   {
      auto pimage = ::pixel_test::uniform_image(3, 2, uDst);
      auto psource = c.bRect ? ::pixel_test::uniform_image(2, 3, uSrc) : ::pixel_test::uniform_image(3, 2, uSrc);
      psource->unmap();
      c.operation(pimage, psource);
      EXPECT_EQ(psource->m_bMapped, c.bMapsSource) << c.name;
      const int iChanged = c.bRect ? 2 : 6;
      EXPECT_EQ(::pixel_test::count_equal(pimage, c.expected), iChanged) << c.name;
      EXPECT_EQ(::pixel_test::at(pimage, 0, 1), c.expected) << c.name;
      EXPECT_EQ(::pixel_test::count_equal(pimage, uDst), 6 - iChanged) << c.name;
   }
   auto pother = ::pixel_test::uniform_image(2, 3, uSrc);
   auto pimage = ::pixel_test::uniform_image(3, 2, uDst);
   EXPECT_THROW(pimage->copy_channel_between(2, 0, pother), ::exception);
   EXPECT_THROW(pimage->grey_from_channel_of(1, pother), ::exception);
   pimage->copy_channel_from_in_rect(1, pother, { 1, 0, 1, 2 });
   pimage->multiply_channel_by_in_rect(0, pother, { 0, 2, 3, 9 }, true);
   pimage->copy_channel_from_in_rect(1, nullptr, { 0, 0, 3, 2 });
   EXPECT_EQ(::pixel_test::count_equal(pimage, uDst), 6) << "empty shared rectangles change nothing";
}


// The offset operations and the copy at an opacity change the overlap only.
TEST(ImageComposition, OffsetOperationsAndOpacityCopiesChangeTheOverlapOnly)
{
   using ::pixel_test::bgra;
   const unsigned int uDst = bgra(100, 100, 100, 200);
   struct case_t { const char * name; std::function < void(::image::image *, ::image::image *) > operation; unsigned int expected; int iChanged; int x; int y; };
   const case_t cases[] =
   {
      { "darken_with_at the last column and row", [](auto d, auto s) { d->darken_with_at(s, 2, 1); }, bgra(50, 100, 100, 200), 1, 2, 1 },
      { "lighten_with_at over the left edge", [](auto d, auto s) { d->lighten_with_at(s, -1, 0); }, bgra(100, 150, 250, 200), 2, 0, 1 },
      { "difference_with_at", [](auto d, auto s) { d->difference_with_at(s, 2, 1); }, bgra(50, 50, 150, 200), 1, 2, 1 },
      { "multiply_with_at", [](auto d, auto s) { d->multiply_with_at(s, 2, 1); }, bgra(19, 58, 97, 200), 1, 2, 1 },
      { "screen_with_at", [](auto d, auto s) { d->screen_with_at(s, 2, 1); }, bgra(131, 192, 252, 200), 1, 2, 1 },
      { "lerp_toward_at", [](auto d, auto s) { d->lerp_toward_at(s, 2, 1, 128); }, bgra(75, 125, 175, 200), 1, 2, 1 },
      { "copy_with_opacity up to the right edge", [](auto d, auto s) { d->copy_with_opacity({ 1, 0, 3, 1 }, s, { 0, 0 }, 128); }, bgra(25, 75, 125, 127), 2, 2, 0 },
      { "copy_with_opacity from over the left edge to INT_MAX", [](auto d, auto s) { d->copy_with_opacity({ -1, 0, INT_MAX, 1 }, s, { 0, 0 }, 128); }, bgra(25, 75, 125, 127), 1, 0, 0 },
   };
   for (const auto & c : cases)
   {
      auto pimage = ::pixel_test::uniform_image(3, 2, uDst);
      auto psource = ::pixel_test::uniform_image(2, 2, bgra(50, 150, 250, 255));
      c.operation(pimage, psource);
      EXPECT_EQ(::pixel_test::at(pimage, c.x, c.y), c.expected) << c.name;
      EXPECT_EQ(::pixel_test::count_equal(pimage, c.expected), c.iChanged) << c.name;
      EXPECT_EQ(::pixel_test::count_equal(pimage, uDst), 6 - c.iChanged) << c.name;
   }
}
