#include "../gdiplus_test_support.h"
#include "veru/color/color.h"
#include "veru/draw2d/draw2d.h"
#include "veru/exception/exception.h"
#include "veru/image/fastblur.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/image/imaging.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <climits>


namespace
{


   // Counts the passes, so a test sees whether the halo was rebuilt.
   class counting_fastblur :
      public ::image::fastblur
   {
   public:


      int m_iBlurs = 0;


      void blur(::image::image * pimage) override
      {
         m_iBlurs++;
         ::image::fastblur::blur(pimage);
      }


   };


   // A full block of DejaVu Sans (solid ink) in red over a blue halo on a clear 200 x 100
   // image: spread 2, blur radius 1, 2 passes, so the halo reaches 2 × 6 = 12 px out.
   class embossed_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::write_text::font > m_pfont = make < ::write_text::font >();
      ::pointer < ::draw2d::graphics > m_pgraphics;
      ::pointer < ::image::image > m_pimageHalo;
      counting_fastblur m_fastblur;
      ::rectangle_type < int > m_rectangle{ 60, 30, 140, 70 };


      embossed_fixture() :
         ::draw2d_gdiplus_test::fixture(200, 100)
      {
         m_pfont->set_family_name("DejaVu Sans");
         m_pfont->set_size(30.0, ::write_text::e_unit_pixel);
         m_pgraphics = graphics();
         // The halo's temporary images come from the system's image service.
         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image_context, ::image::image_context >();
         m_psystem->imaging();
         // The text layout takes the text department's lock; the plain department serves.
         m_pdraw2d->m_pwritetext = ::pointer < ::write_text::write_text >::adopt(new ::write_text::write_text());
         m_pdraw2d->m_pwritetext->initialize(m_psystem.get());
      }


      void draw(const ::string & str, int iBlurRadius, bool bRedraw, unsigned char uchOpacity = 255)
      {
         ::image::color_filter colorfilter;
         colorfilter.m_uOpacity = uchOpacity;
         m_pdraw2d->embossed_text_out(m_pgraphics, m_rectangle, str, m_fastblur, m_pimageHalo, m_pfont, ::e_align_left, ::e_draw_text_none,
            ::color::color(255, 0, 0), ::color::color(0, 0, 255), 2, iBlurRadius, 2, bRedraw, colorfilter);
      }


      // Premultiplied B, G, R, A bytes.
      static unsigned int red(unsigned int u) { return (u >> 16) & 0xFF; }
      static unsigned int blue(unsigned int u) { return u & 0xFF; }


   };


   const char * const FULL_BLOCK = "\xE2\x96\x88";


} // namespace


TEST(EmbossedText, TheTextIsDrawnOverABlurredHaloInTheHaloColour)
{
   embossed_fixture f;
   f.draw(FULL_BLOCK, 1, true);
   ASSERT_TRUE(f.m_pimageHalo);
   EXPECT_EQ(f.m_pimageHalo->m_size.cx, 80 + 2 * 12) << "the rectangle grown by the margin on both sides";
   EXPECT_EQ(f.m_pimageHalo->m_size.cy, 40 + 2 * 12);
   int iText = 0, iHalo = 0, xInk = -1, yInk = -1;
   for (int y = 0; y < 100; y++)
   {
      for (int x = 0; x < 200; x++)
      {
         auto u = f.pixel(x, y);
         if (u >> 24 == 255 && f.red(u) == 255 && f.blue(u) == 0)
         {
            iText++;
            xInk = x;
            yInk = y;
         }
         else if ((u >> 24) > 0 && f.blue(u) > f.red(u))
         {
            iHalo++;
         }
      }
   }
   EXPECT_GT(iText, 100) << "solid red ink of the block";
   EXPECT_GT(iHalo, 100) << "blue halo around it";
   EXPECT_EQ(f.alpha(5, 5), 0u) << "nothing beyond the halo";
   EXPECT_EQ(f.alpha(60 - 13, 50), 0u);
   EXPECT_GT(f.alpha(xInk + 3, yInk), 0u) << "the halo reaches past the ink's edge";
}


TEST(EmbossedText, TheHaloIsRebuiltOnlyWhenAskedOrNotValid)
{
   embossed_fixture f;
   EXPECT_THROW(f.draw("", 1, true), ::exception);
   EXPECT_THROW(f.draw(FULL_BLOCK, 0, true), ::exception) << "the blur engine refuses radius 0";
   // A margin that grows the halo past any image, or past the int range, is refused before anything is drawn.
   for (int iBlurRadius : { 100'000, INT_MAX })
   {
      EXPECT_THROW(f.draw(FULL_BLOCK, iBlurRadius, true), ::exception) << iBlurRadius;
      EXPECT_EQ(f.lit_pixels(0, 0, 200, 100), 0) << iBlurRadius;
   }
   f.m_pimageHalo.release();
   f.draw(FULL_BLOCK, 1, true);
   EXPECT_EQ(f.m_fastblur.m_iBlurs, 2);
   auto pimageHalo = f.m_pimageHalo.get();
   auto uHaloPixel = *pimageHalo->pixel_address(8, 20);
   f.draw(FULL_BLOCK, 1, false);
   EXPECT_EQ(f.m_fastblur.m_iBlurs, 2) << "a valid halo is drawn as it is";
   EXPECT_EQ(f.m_pimageHalo.get(), pimageHalo);
   f.draw(FULL_BLOCK, 1, true);
   EXPECT_EQ(f.m_fastblur.m_iBlurs, 4);
   EXPECT_EQ(*pimageHalo->pixel_address(8, 20), uHaloPixel) << "a rebuilt halo starts clear, so it does not grow";
}


TEST(EmbossedText, TheFiltersOpacityFadesTheTextWhateverItsColoursOwn)
{
   struct opacity_case
   {
      unsigned char uchOpacity;
      unsigned int uMinimum;
      unsigned int uMaximum;
   };
   const opacity_case cases[] = { { 255, 255, 255 }, { 128, 150, 235 } };
   for (auto & c : cases)
   {
      embossed_fixture f;
      f.draw(FULL_BLOCK, 1, true, c.uchOpacity);
      int xLeft = 200, xRight = -1;
      for (int x = 0; x < 200; x++)
      {
         if (f.red(f.pixel(x, 50)) > f.blue(f.pixel(x, 50)))
         {
            xLeft = x < xLeft ? x : xLeft;
            xRight = x;
         }
      }
      ASSERT_GT(xRight, xLeft) << (int) c.uchOpacity;
      const unsigned int uAlpha = f.alpha((xLeft + xRight) / 2, 50);
      EXPECT_GE(uAlpha, c.uMinimum) << (int) c.uchOpacity;
      EXPECT_LE(uAlpha, c.uMaximum) << (int) c.uchOpacity;
   }
}
