#include "../gdiplus_test_support.h"
#include "veru/image/image_context.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // The GDI+ fixture whose system also makes the plain image context, as the program's
   // layers reach it.
   class image_id_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::nano2d::draw2d_context > m_pcontext2d = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());


      image_id_fixture() :
         ::draw2d_gdiplus_test::fixture(32, 16)
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image_context, ::image::image_context >();
         m_pcontext2d->set_graphics(graphics());
      }


      void fill_with_image_id(int iImage, float fAlpha)
      {
         auto paint = m_pcontext2d->image_pattern(0, 0, 16, 16, 0, fAlpha, iImage);
         m_pcontext2d->begin_path();
         m_pcontext2d->rect(0, 0, 16, 16);
         m_pcontext2d->fill_paint(paint);
         m_pcontext2d->fill();
      }


   };


} // namespace


TEST(Nano2dGdiplusImageIds, PixelsGivenByIdAreWhatTheImagePatternFillsAndAnUpdateShowsInTheNextFill)
{
   image_id_fixture f;
   std::vector < unsigned int > pixels(16 * 16, 0xFF2040C0u);
   const int iImage = f.m_pcontext2d->create_image_rgba(16, 16, 0, pixels.data(), 16 * 4);
   ASSERT_GT(iImage, 0);
   f.fill_with_image_id(iImage, 1.f);
   EXPECT_EQ(f.pixel(8, 8), 0xFF2040C0u) << "the registered pixels, drawn through GDI+";
   EXPECT_EQ(f.pixel(24, 8), 0u) << "outside the path nothing is drawn";
   std::vector < unsigned int > pixelsNew(16 * 16, 0xFF00FF00u);
   f.m_pcontext2d->update_image(iImage, pixelsNew.data());
   f.fill_with_image_id(iImage, 1.f);
   EXPECT_EQ(f.pixel(8, 8), 0xFF00FF00u) << "the update replaced the registered image's pixels";
}


TEST(Nano2dGdiplusImageIds, HalfAlphaBlendsTheImageAndIdZeroDrawsNothing)
{
   image_id_fixture f;
   std::vector < unsigned int > pixels(16 * 16, 0xFFFFFFFFu);
   const int iImage = f.m_pcontext2d->create_image_rgba(16, 16, 0, pixels.data(), -1);
   f.fill_with_image_id(0, 1.f);
   EXPECT_EQ(f.lit_pixels(0, 0, 32, 16), 0);
   f.fill_with_image_id(iImage, 0.5f);
   const unsigned int uAlpha = f.alpha(8, 8);
   EXPECT_GE(uAlpha, 126u) << "opacity 127 over a clear image";
   EXPECT_LE(uAlpha, 128u);
}
