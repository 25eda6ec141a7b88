// Texts drawn from their kept coverage against the same texts drawn by GDI+.
#include "../gdiplus_test_support.h"
#include "win32_screen_host.h"
#include "veru/draw2d/graphics.h"
#include "veru/geometry/matrix.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/text_masks.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>


namespace
{


   constexpr int MASK_TEST_WIDTH = 220;
   constexpr int MASK_TEST_HEIGHT = 70;


   // The program's faces on pictures of their own, one context each, drawn with or without
   // kept coverage.
   class masks_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::nano2d::font_sink > m_pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());
      ::pointer < ::nano2d::text_masks > m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks());


      masks_fixture() :
         ::draw2d_gdiplus_test::fixture(8, 8)
      {
         m_psystem->create_file_services();
         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         ::draw2d_gdiplus_test::provide_program_faces();
         m_pfontsink->initialize(m_psystem.get());
      }


      // The picture filled by the background function, then the texts drawn over it.
      std::vector < unsigned int > drawn(bool bMasks, const std::function < void(::image::image *) > & background, const std::function < void(::nano2d::draw2d_context *) > & texts)
      {
         auto pimage = make < ::image::image >();
         pimage->create({ MASK_TEST_WIDTH, MASK_TEST_HEIGHT });
         pimage->map();
         background(pimage);
         auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
         pcontext->set_graphics(pimage->get_graphics());
         pcontext->set_font_sink(m_pfontsink);
         if (bMasks)
         {
            pcontext->set_text_masks(m_ptextmasks);
         }
         texts(pcontext);
         pimage->get_graphics()->sync();
         pimage->map();
         std::vector < unsigned int > pixels;
         for (int y = 0; y < MASK_TEST_HEIGHT; y++)
         {
            pixels.insert(pixels.end(), pimage->pixel_address(0, y), pimage->pixel_address(0, y) + MASK_TEST_WIDTH);
         }
         return pixels;
      }


      // Drawn by GDI+, then with the masks three times (seen, its coverage made, then kept):
      // how many pixels differ the second and the third time.
      std::pair < int, int > differences(const std::function < void(::image::image *) > & background, const std::function < void(::nano2d::draw2d_context *) > & texts)
      {
         const auto pixelsDirect = drawn(false, background, texts);
         drawn(true, background, texts);
         const auto pixelsFirst = drawn(true, background, texts);
         const auto pixelsAgain = drawn(true, background, texts);
         int iFirst = 0;
         int iAgain = 0;
         for (size_t i = 0; i < pixelsDirect.size(); i++)
         {
            iFirst += pixelsDirect[i] != pixelsFirst[i];
            iAgain += pixelsDirect[i] != pixelsAgain[i];
         }
         return { iFirst, iAgain };
      }


   };


   // Stripes of opaque colours, as cabinets under their names.
   void opaque_stripes(::image::image * pimage)
   {
      const unsigned int uaColour[] = { 0xFF336699u, 0xFFFFFFFFu, 0xFF000000u, 0xFFC03010u };
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            *pimage->pixel_address(x, y) = uaColour[(x / 23 + y / 17) % 4];
         }
      }
   }


} // namespace


// Aligned every way, at whole and half pixels, in opaque and translucent colours (the
// widgets' texts and shadows are), in the program's faces, over opaque stripes, moved by the
// context, clipped to whole pixels and to parts of pixels (a text box's clip, whose pixels
// GDI+ gives as whole rectangles): the same pixels as GDI+ draws, from coverage kept once for
// the text and its shadow a pixel below.
TEST(Nano2dTextMasks, TextsFromKeptCoverageGiveThePixelsGdiplusDraws)
{
   struct text_case { const char * pszFace; int iAlign; float x; float y; unsigned int uColour; float fSize; float fMoveX; float fMoveY; float fa[4]; };
   const text_case cases[] =
   {
      { "sans", 1 | 8, 20.f, 10.f, 0xFFFFFFFFu, 14.f, 0.f, 0.f, {} },
      { "sans", 2 | 16, 110.f, 35.f, 0xFF000000u, 14.f, 0.f, 0.f, {} },
      { "sans", 2 | 16, 110.5f, 35.5f, 0xFF1D1D1Du, 17.f, 0.f, 0.f, {} },
      { "sans", 4 | 32, 200.25f, 60.75f, 0xFF40A0F0u, 20.f, 0.f, 0.f, {} },
      { "sans", 2 | 16, 90.f, 30.f, 0xFFE0E0E0u, 14.f, 7.f, 3.f, {} },
      { "sans-bold", 1 | 16, 12.f, 30.f, 0xA0FFFFFFu, 16.f, 0.f, 0.f, {} },
      { "sans-bold", 2 | 16, 110.f, 30.5f, 0xA0000000u, 18.f, 0.f, 0.f, {} },
      { "sans", 1 | 16, 30.f, 36.f, 0x50FFFFFFu, 15.f, 2.f, 1.f, {} },
      { "mono", 4 | 8, 210.f, 12.f, 0xC0FF8020u, 13.f, 0.f, 0.f, {} },
      { "sans-bold", 2 | 16, 110.f, 35.f, 0xA0FFFFFFu, 16.f, 0.f, 0.f, { 60.f, 20.f, 60.f, 30.f } },
      { "sans", 1 | 16, 20.f, 35.f, 0xFFFFFFFFu, 18.f, 3.f, 0.f, { 10.f, 28.f, 40.f, 14.f } },
      { "sans", 1 | 16, 20.f, 35.f, 0xFFFFFFFFu, 18.f, 0.f, 0.f, { 9.6f, 20.5f, 140.3f, 30.25f } },
      { "sans-bold", 2 | 16, 110.5f, 40.f, 0xA0FFFFFFu, 16.f, 3.f, 2.f, { 57.4f, 25.7f, 110.2f, 29.9f } },
   };
   for (auto & c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.pszFace << " align " << c.iAlign << " at " << c.x << "," << c.y << " in " << std::hex << c.uColour);
      masks_fixture f;
      const auto [iFirst, iAgain] = f.differences(opaque_stripes, [&c](::nano2d::draw2d_context * pcontext)
      {
         pcontext->translate(c.fMoveX, c.fMoveY);
         if (c.fa[2] > 0.f)
         {
            pcontext->scissor(c.fa[0], c.fa[1], c.fa[2], c.fa[3]);
         }
         pcontext->fill_color(::nano2d::argb(c.uColour));
         pcontext->font_size(c.fSize);
         pcontext->font_face(c.pszFace);
         pcontext->text_align(c.iAlign);
         pcontext->text(c.x, c.y, "12-34 Wg");
         pcontext->text(c.x, c.y + 1.f, "12-34 Wg");
      });
      EXPECT_EQ(iFirst, 0);
      EXPECT_EQ(iAgain, 0) << "again";
      EXPECT_EQ(f.m_ptextmasks->kept_count(), 1u) << "one coverage for the text and its shadow";
      EXPECT_GT(f.m_ptextmasks->coverage_size(), 0);
   }
}


// Where the coverage cannot be blended as GDI+ blends it, GDI+ draws the text: over pixels
// that are neither opaque nor clear, a translucent colour over clear ones, and moved by part of
// a pixel; where the middle of its bounds lies on such pixels too, its coverage is not made. An opaque colour
// over clear pixels, or over clear and opaque ones (a screen's names over cabinets without a
// colour, across the grid's lines), comes from the coverage: GDI+ leaves the colour
// premultiplied by the coverage there.
TEST(Nano2dTextMasks, TextsThatCannotComeFromCoverageAreDrawnByGdiplus)
{
   masks_fixture f;
   const auto clear = [](::image::image * pimage) { pimage->clear(0u); };
   const auto clear_and_opaque = [](::image::image * pimage)
   {
      opaque_stripes(pimage);
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = (y / 3) % 2; x < pimage->m_size.cx; x += 2)
         {
            *pimage->pixel_address(x, y) = 0u;
         }
      }
   };
   struct fallback_case
   {
      const char * pszName;
      std::function < void(::image::image *) > background;
      unsigned int uColour;
      std::function < void(::nano2d::draw2d_context *) > prepare;
      // Laid from its coverage: over clear pixels, or in a clip of parts of pixels, which GDI+
      // gives as whole rectangles.
      bool bFromCoverage = false;
   };
   const fallback_case cases[] =
   {
      { "over translucent pixels", [](::image::image * pimage) { pimage->clear(0x80204060u); }, 0xFFFFFFFFu, [](::nano2d::draw2d_context *) {} },
      { "translucent over clear pixels", [](::image::image * pimage) { pimage->clear(0u); }, 0xA0FFFFFFu, [](::nano2d::draw2d_context *) {} },
      { "over pixels of part clear", [](::image::image * pimage) { pimage->clear(0x80204060u); *pimage->pixel_address(60, 30) = 0u; }, 0xFFFFFFFFu, [](::nano2d::draw2d_context *) {} },
      { "over translucent pixels crossed by an opaque line at its middle", [](::image::image * pimage) { pimage->clear(0x80204060u); for (int y = 0; y < pimage->m_size.cy; y++) { *pimage->pixel_address(70, y) = 0xFF000000u; } }, 0xFFFFFFFFu, [](::nano2d::draw2d_context *) {} },
      { "inside a clip of parts of pixels", opaque_stripes, 0xFFFFFFFFu, [](::nano2d::draw2d_context * pcontext) { pcontext->scissor(40.5f, 20.25f, 60.f, 20.f); }, true },
      { "moved by part of a pixel", opaque_stripes, 0xFFFFFFFFu, [](::nano2d::draw2d_context * pcontext) { pcontext->translate(0.5f, 0.25f); } },
      { "white over clear pixels", clear, 0xFFFFFFFFu, [](::nano2d::draw2d_context *) {}, true },
      { "a colour over clear pixels", clear, 0xFF40A0F0u, [](::nano2d::draw2d_context *) {}, true },
      { "another colour over clear pixels", clear, 0xFFFEDCBAu, [](::nano2d::draw2d_context *) {}, true },
      { "a colour over clear and opaque pixels", clear_and_opaque, 0xFF123456u, [](::nano2d::draw2d_context *) {}, true },
   };
   for (auto & c : cases)
   {
      const long long iDrawnBefore = f.m_ptextmasks->drawn_count();
      const long long iCoverageBefore = f.m_ptextmasks->coverage_size();
      const auto [iFirst, iAgain] = f.differences(c.background, [&c](::nano2d::draw2d_context * pcontext)
      {
         c.prepare(pcontext);
         pcontext->fill_color(::nano2d::argb(c.uColour));
         pcontext->font_size(16.f);
         pcontext->font_face("sans");
         pcontext->text_align(2 | 16);
         pcontext->text(70.f, 30.f, "Button 12");
      });
      EXPECT_EQ(iFirst, 0) << c.pszName;
      EXPECT_EQ(iAgain, 0) << c.pszName << ", again";
      EXPECT_EQ(f.m_ptextmasks->drawn_count() > iDrawnBefore, c.bFromCoverage) << c.pszName << ": drawn from the coverage";
      if (!c.bFromCoverage)
      {
         EXPECT_EQ(f.m_ptextmasks->coverage_size(), iCoverageBefore) << c.pszName << ": no coverage made";
      }
   }
}


// A layer's names come again on every rebuild: their coverage is kept from the first draw,
// which already gives the pixels GDI+ draws; by default a first draw keeps nothing.
TEST(Nano2dTextMasks, TextsKeptFromTheirFirstDrawGiveThePixelsGdiplusDrawsFromTheFirstTime)
{
   masks_fixture f;
   const auto texts = [](::nano2d::draw2d_context * pcontext)
   {
      pcontext->fill_color(::nano2d::argb(0xFFFFFFFFu));
      pcontext->font_size(14.f);
      pcontext->font_face("sans");
      pcontext->text_align(2 | 16);
      pcontext->text(110.f, 35.f, "12-34 Wg");
      pcontext->text(60.5f, 20.5f, "Button 7");
   };
   const auto pixelsDirect = f.drawn(false, opaque_stripes, texts);
   f.m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks(::nano2d::text_masks::e_first_draw_kept));
   EXPECT_EQ(f.drawn(true, opaque_stripes, texts), pixelsDirect) << "the first draw";
   EXPECT_GT(f.m_ptextmasks->coverage_size(), 0) << "kept from the first draw";
   EXPECT_EQ(f.drawn(true, opaque_stripes, texts), pixelsDirect) << "again";
   f.m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks());
   EXPECT_EQ(f.drawn(true, opaque_stripes, texts), pixelsDirect) << "the first draw by default";
   EXPECT_EQ(f.m_ptextmasks->coverage_size(), 0) << "nothing kept by default";
}


// A wall's cabinet names (a column's letters, repeated past Z, and its row's number) centred
// on a grid, in the program's faces at sizes where neighbouring glyphs touch and overlap:
// composed from each glyph's coverage, the pixels GDI+ draws for each whole name; one set of
// kept glyphs serves every face and size.
TEST(Nano2dTextMasks, NamesComposedFromTheirGlyphsGiveThePixelsGdiplusDrawsForEachName)
{
   struct names_case { const char * pszFace; float fSize; unsigned int uColour; };
   const names_case cases[] =
   {
      { "sans", 9.f, 0xFFFFFFFFu },
      { "sans", 12.f, 0xFF000000u },
      { "sans", 13.f, 0xFFFFFFFFu },
      { "sans-bold", 12.f, 0xFFFFFFFFu },
      { "sans-bold", 16.f, 0xFF1D1D1Du },
      { "sans", 21.f, 0xFFE0E0E0u },
      { "mono", 14.f, 0xFFFFFFFFu },
      { "sans-bold", 25.f, 0xFF40A0F0u },
   };
   masks_fixture f;
   f.m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks(::nano2d::text_masks::e_first_draw_kept));
   long long iNames = 0;
   for (auto & c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.pszFace << " " << c.fSize << " in " << std::hex << c.uColour);
      const auto names = [&c, &iNames](::nano2d::draw2d_context * pcontext)
      {
         pcontext->fill_color(::nano2d::argb(c.uColour));
         pcontext->font_size(c.fSize);
         pcontext->font_face(c.pszFace);
         pcontext->text_align(2 | 16);
         for (int iColumn = 0; iColumn < 60; iColumn++)
         {
            ::string strLetters;
            for (int i = 0; i < iColumn / 26 + 1; i++)
            {
               strLetters += (char) ('A' + iColumn % 26);
            }
            for (int iRow = 0; iRow < 34; iRow += 3)
            {
               pcontext->text(20.f + (float) (iColumn % 6) * 36.f + (float) (iRow % 2) * 0.5f, 8.f + (float) (iColumn / 6) * 6.f + (float) (iRow % 4), strLetters + std::to_string(iRow + 1).c_str());
               iNames++;
            }
         }
      };
      const long long iStampedBefore = f.m_ptextmasks->stamped_count();
      const long long iNamesBefore = iNames;
      const auto pixelsComposed = f.drawn(true, opaque_stripes, names);
      EXPECT_GT(f.m_ptextmasks->stamped_count() - iStampedBefore, (iNames - iNamesBefore) / 2) << "names composed from their glyphs";
      const auto pixelsDirect = f.drawn(false, opaque_stripes, names);
      long long iDiffering = 0;
      for (size_t i = 0; i < pixelsDirect.size(); i++)
      {
         iDiffering += pixelsDirect[i] != pixelsComposed[i];
      }
      EXPECT_EQ(iDiffering, 0);
   }
}

