#include "../gdiplus_test_support.h"
#include "win32_screen_host.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/paint.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <algorithm>


namespace
{


   // "a", the screen diagonal's sign (which the text face has no glyph for), "b".
   const char * const SIGN_TEXT = "a\xE2\x97\xA9" "b";


   // How the sign came out: its measured place and the ink of its two diagonal halves.
   struct sign_drawn
   {
      int m_iPositions = 0;
      float m_fLeft = 0.f;
      float m_fRight = 0.f;
      float m_fNextLeft = 0.f;
      int m_iUpperLeft = 0;
      int m_iLowerRight = 0;
   };


   // The program's faces through the drawing department's text department, as the screens
   // use them; the text anchored at its bottom centre, as the summary line is.
   class fallback_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::nano2d::draw2d_context > m_pcontext2d = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::nano2d::font_sink > m_pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());


      fallback_fixture() :
         ::draw2d_gdiplus_test::fixture(240, 80)
      {
         m_psystem->create_file_services();
         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         ::draw2d_gdiplus_test::provide_program_faces();
         m_pfontsink->initialize(m_psystem.get());
         m_pcontext2d->set_graphics(graphics());
         m_pcontext2d->set_font_sink(m_pfontsink);
         m_pcontext2d->font_size(40.f);
         m_pcontext2d->text_align(2 | 32);
         m_pcontext2d->fill_color(::nano2d::argb(0xFF000000));
      }


      sign_drawn draw_sign(const char * pszFace)
      {
         sign_drawn drawn;
         m_pcontext2d->font_face(pszFace);
         ::nano2d::glyph_position positions[4] = {};
         drawn.m_iPositions = m_pcontext2d->text_glyph_positions(120.f, 70.f, SIGN_TEXT, positions, 4);
         drawn.m_fLeft = positions[1].x;
         drawn.m_fRight = positions[1].max_x;
         drawn.m_fNextLeft = positions[2].x;
         m_pcontext2d->text(120.f, 70.f, SIGN_TEXT);
         // The sign's ink box within its measured columns, then its halves along the diagonal.
         const int xLeft = (int) drawn.m_fLeft + 1;
         const int xRight = (int) drawn.m_fRight - 1;
         int yTop = m_pimage->m_size.cy;
         int yBottom = 0;
         for (int y = 0; y < m_pimage->m_size.cy; y++)
         {
            for (int x = xLeft; x < xRight; x++)
            {
               if (alpha(x, y))
               {
                  yTop = std::min(yTop, y);
                  yBottom = std::max(yBottom, y + 1);
               }
            }
         }
         for (int y = yTop; y < yBottom; y++)
         {
            for (int x = xLeft; x < xRight; x++)
            {
               const double d = (double) (x - xLeft) / (xRight - xLeft) + (double) (y - yTop) / (yBottom - yTop);
               if (alpha(x, y) > 127)
               {
                  (d < 1.0 ? drawn.m_iUpperLeft : drawn.m_iLowerRight)++;
               }
            }
         }
         return drawn;
      }


   };


} // namespace


TEST(Nano2dFontFallback, ACharacterTheTextFaceLacksIsMeasuredAndDrawnWithItsFallback)
{

   fallback_fixture f;

   auto drawn = f.draw_sign("sans");

   ASSERT_EQ(drawn.m_iPositions, 3);

   // Measured as the fallback face measures it, and the next letter follows it.
   fallback_fixture fReference;

   auto reference = fReference.draw_sign("DejaVu Sans");

   EXPECT_NEAR(drawn.m_fRight - drawn.m_fLeft, reference.m_fRight - reference.m_fLeft, 1.0f);

   EXPECT_NEAR(drawn.m_fNextLeft, drawn.m_fRight, 1.0f);

   // Drawn there as the sign: its upper left half black, its lower right half an outline.
   EXPECT_GT(drawn.m_iUpperLeft, 3 * drawn.m_iLowerRight) << drawn.m_iUpperLeft << " / " << drawn.m_iLowerRight;

   EXPECT_GT(drawn.m_iUpperLeft, 100);

}


TEST(Nano2dFontFallback, WithoutItsFallbackTheTextFaceDrawsTheMissingGlyphBox)
{

   fallback_fixture f;

   auto pfont = f.m_pfontsink->get_font("sans", 40.f);

   ASSERT_TRUE(pfont->m_pfontFallback) << "the text face has a fallback";

   pfont->m_pfontFallback.release();

   auto drawn = f.draw_sign("sans");

   ASSERT_EQ(drawn.m_iPositions, 3);

   EXPECT_LT(drawn.m_iUpperLeft, 2 * drawn.m_iLowerRight + 10) << drawn.m_iUpperLeft << " / " << drawn.m_iLowerRight;

}
