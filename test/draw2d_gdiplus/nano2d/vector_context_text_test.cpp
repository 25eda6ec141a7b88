#include "../gdiplus_test_support.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/text_box.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>


namespace
{


   struct ink_box
   {
      int left = 1 << 30;
      int top = 1 << 30;
      int right = -1;
      int bottom = -1;
      int count = 0;
   };


   // The vector context over a GDI+ image with the screen's font cache, the text department
   // and a system face of the Wine prefix, drawing black text.
   class text_context_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::nano2d::draw2d_context > m_pcontext2d = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::nano2d::font_sink > m_pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());


      text_context_fixture() :
         ::draw2d_gdiplus_test::fixture(200, 80)
      {
         auto pwritetext = ::pointer < ::write_text::write_text >::adopt(new ::write_text::write_text());
         pwritetext->initialize(m_psystem.get());
         m_pfontsink->initialize(m_psystem.get());
         m_pfontsink->m_pwritetext = pwritetext;
         m_pcontext2d->set_graphics(graphics());
         m_pcontext2d->set_font_sink(m_pfontsink);
         m_pcontext2d->font_face("DejaVu Sans");
         m_pcontext2d->font_size(40.f);
         m_pcontext2d->fill_color(::nano2d::argb(0xFF000000));
      }


      ink_box ink()
      {
         ink_box box;
         for (int y = 0; y < m_pimage->m_size.cy; y++)
         {
            for (int x = 0; x < m_pimage->m_size.cx; x++)
            {
               if (alpha(x, y) == 0)
               {
                  continue;
               }
               box.count++;
               box.left = x < box.left ? x : box.left;
               box.top = y < box.top ? y : box.top;
               box.right = x + 1 > box.right ? x + 1 : box.right;
               box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
            }
         }
         return box;
      }


   };


} // namespace


TEST(Nano2dGdiplusText, InkLandsInsideTheMeasuredBoxForEachAlignment)
{
   struct alignment_case
   {
      int iAlign;
      float x;
      float y;
   };
   // left top, centre middle, right bottom
   const alignment_case cases[] = { { 1 + 8, 20.f, 10.f }, { 2 + 16, 100.f, 40.f }, { 4 + 32, 180.f, 70.f } };
   for (auto & c : cases)
   {
      text_context_fixture f;
      f.m_pcontext2d->text_align(c.iAlign);
      float bounds[4] = {};
      const float fRight = f.m_pcontext2d->text_bounds(c.x, c.y, "Hm", bounds);
      EXPECT_FLOAT_EQ(fRight, bounds[2]) << c.iAlign;
      EXPECT_GT(bounds[2] - bounds[0], 30.f) << "two letters of a 32 px font measure wide: " << c.iAlign;
      EXPECT_GT(bounds[3] - bounds[1], 25.f) << c.iAlign;
      auto rectangle = f.m_pcontext2d->text(c.x, c.y, "Hm");
      EXPECT_NEAR(rectangle.right - rectangle.left, (bounds[2] - bounds[0]) * 1.01f, 0.01f) << c.iAlign;
      auto box = f.ink();
      ASSERT_GT(box.count, 100) << "the text was drawn: " << c.iAlign;
      EXPECT_GE(box.left, (int) rectangle.left - 1) << c.iAlign;
      EXPECT_LE(box.right, (int) rectangle.right + 2) << c.iAlign;
      EXPECT_GE(box.top, (int) rectangle.top - 1) << c.iAlign;
      EXPECT_LE(box.bottom, (int) rectangle.bottom + 2) << c.iAlign;
      EXPECT_LT(box.left - (int) rectangle.left, 8) << "ink starts near the box's left: " << c.iAlign;
   }
}


TEST(Nano2dGdiplusText, MetricsAndGlyphPositionsComeFromTheGraphicsFont)
{
   text_context_fixture f;
   float fAscender = 0.f, fDescender = 0.f, fLine = 0.f;
   f.m_pcontext2d->text_metrics(&fAscender, &fDescender, &fLine);
   EXPECT_GT(fAscender, 20.f);
   EXPECT_GT(fDescender, 4.f);
   EXPECT_GE(fLine, fAscender + fDescender);
   ::nano2d::glyph_position positions[4] = {};
   const ::string str("iWi");
   ASSERT_EQ(f.m_pcontext2d->text_glyph_positions(5.f, 0.f, str, positions, 4), 3);
   EXPECT_FLOAT_EQ(positions[0].x, 5.f);
   EXPECT_GT(positions[1].max_x - positions[1].min_x, 2.f * (positions[0].max_x - positions[0].min_x)) << "W is wider than i";
   EXPECT_FLOAT_EQ(positions[1].min_x, positions[0].max_x);
   EXPECT_NEAR(positions[2].max_x, f.m_pcontext2d->text_bounds(5.f, 0.f, str, nullptr), 1.0f) << "the last glyph ends where the text does";
   auto ptextbox = f.m_pcontext2d->break_text("iWi iWi", positions[2].max_x - 5.f + 2.f);
   ASSERT_TRUE(ptextbox);
   EXPECT_EQ(ptextbox->rows.get_count(), 2) << "measured offsets break two words of that width apart";
}
