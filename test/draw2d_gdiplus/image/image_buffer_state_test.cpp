#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/image/image.h"
#include "veru/color/color.h"
#include "veru/draw2d/bitmap.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::image::image > state_filled_image(::draw2d_gdiplus_test::fixture & fixture, int cx, int cy, unsigned int uPixel)
   {

      auto pimage = fixture.make < ::image::image >();

      pimage->create({ cx, cy });

      pimage->map();

      pimage->clear(uPixel);

      return pimage;

   }


   // An animation of one picture per pixel value given, 100 ms each.
   void give_frames(::draw2d_gdiplus_test::fixture & fixture, ::image::image * pimage, std::initializer_list < unsigned int > pixels)
   {

      pimage->reset_frames(pimage);

      auto pframea = pimage->m_pextension->m_pframea;

      pframea->m_size = pimage->m_size;

      for (auto uPixel : pixels)
      {

         auto pframe = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());

         pframe->m_timeDelay = { 0, 100'000'000 };

         pframe->m_pimage = state_filled_image(fixture, pimage->m_size.cx, pimage->m_size.cy, uPixel);

         pframea->m_framea.add(pframe);

         pframea->m_timeTotal = ::image::add_time(pframea->m_timeTotal, pframe->m_timeDelay);

      }

   }


} // namespace


TEST(Draw2dGdiplusImageState, ANullSourceCopiesNothingMappedOrNot)
{

   ::draw2d_gdiplus_test::fixture fixture(4, 4);

   fixture.m_pimage->map();

   fixture.m_pimage->clear(0xFF112233u);

   EXPECT_TRUE(fixture.m_pimage->copy_from({ 0, 0, 4, 4 }, nullptr, { 0, 0 }));

   fixture.m_pimage->unmap();

   EXPECT_TRUE(fixture.m_pimage->copy_from({ 0, 0, 4, 4 }, nullptr, { 0, 0 })) << "the GDI+ way has no source either";

   EXPECT_EQ(fixture.pixel(3, 3), 0xFF112233u);

}


TEST(Draw2dGdiplusImageState, OriginAndDrawingFactorReachTheContextOnlyWhileUnmapped)
{

   ::draw2d_gdiplus_test::fixture fixture(8, 8);

   auto & image = *fixture.m_pimage;

   auto pgraphics = image.m_pgraphics.get();

   image.unmap();

   image.set_origin({ 3, 4 });

   image.set_drawing_factor(2.0);

   EXPECT_EQ(pgraphics->get_origin(), (::point_type < double >{ 3.0, 4.0 }));

   EXPECT_EQ(pgraphics->m_dDrawingFactor, 2.0);

   image.map();

   image.set_origin({ 5, 6 });

   image.set_drawing_factor(3.0);

   EXPECT_EQ(image.m_point, (::point_type < int >{ 5, 6 })) << "stored for the rectangle blends";

   EXPECT_EQ(image.m_dDrawingFactor, 3.0);

   EXPECT_EQ(pgraphics->get_origin(), (::point_type < double >{ 3.0, 4.0 })) << "the mapped pixels are not the context's";

   EXPECT_EQ(pgraphics->m_dDrawingFactor, 2.0);

   image.unmap();

   EXPECT_EQ(pgraphics->get_origin(), (::point_type < double >{ 0.0, 0.0 })) << "unmapping hands the context its origin back";

}


TEST(Draw2dGdiplusImageState, ACreateOfTheSameSizeStartsUnmappedAndATooWideOneIsRefused)
{

   ::draw2d_gdiplus_test::fixture fixture(8, 8);

   auto & image = *fixture.m_pimage;

   auto pbitmap = image.m_pbitmap.get();

   image.map();

   image.create({ 8, 8 });

   EXPECT_EQ(image.m_pbitmap.get(), pbitmap);

   EXPECT_FALSE(image.m_bMapped);

   EXPECT_EQ(image.m_pointMap, (::point_type < int >{ 0, 0 }));

   EXPECT_FALSE(image.create({ 32768, 16385 })) << "its pixels would pass GDI+'s 32-bit offsets";

   EXPECT_FALSE(image.create({ 0x20000000, 1 })) << "its scan would not fit 32 bits";

   EXPECT_FALSE(image.is_ok());

   EXPECT_FALSE(image.m_pbitmap);

}


TEST(Draw2dGdiplusImageState, FinalizeEmptiesTheImageAndLetsItsSurfaceGo)
{

   ::draw2d_gdiplus_test::fixture fixture(8, 8);

   auto & image = *fixture.m_pimage;

   ::pointer < ::draw2d::graphics > pgraphics = image.m_pgraphics;

   ::pointer < ::draw2d::bitmap > pbitmap = image.m_pbitmap;

   ASSERT_TRUE(image.is_ok());

   image.finalize();

   EXPECT_EQ(image.m_size, (::size_type < int >{ 0, 0 }));

   EXPECT_EQ(image.m_sizeRaw, (::size_type < int >{ 0, 0 }));

   EXPECT_EQ(image.m_sizeStored, (::size_type < int >{ 0, 0 }));

   EXPECT_FALSE(image.is_ok());

   EXPECT_FALSE(image.has_flag(::e_flag_success));

   EXPECT_FALSE(image.m_pgraphics);

   EXPECT_FALSE(image.m_pbitmap);

   EXPECT_EQ(pbitmap->os_data(), nullptr) << "the native bitmap was finalised with it";

}


TEST(Draw2dGdiplusImageState, ACloneIsANewImageWithTheSamePixels)
{

   ::draw2d_gdiplus_test::fixture fixture(6, 3);

   auto & image = *fixture.m_pimage;

   image.map();

   image.clear(0xFF0000FFu);

   *image.pixel_address(5, 2) = 0xFF00FF00u;

   auto pparticle = image.clone();

   auto pclone = dynamic_cast < ::draw2d_gdiplus::image * >(pparticle.get());

   ASSERT_NE(pclone, nullptr) << "made by the factory";

   ASSERT_NE(pclone, &image);

   EXPECT_EQ(pclone->m_size, image.m_size);

   pclone->map();

   EXPECT_EQ(*pclone->pixel_address(0, 0), 0xFF0000FFu);

   EXPECT_EQ(*pclone->pixel_address(5, 2), 0xFF00FF00u);

   *pclone->pixel_address(0, 0) = 0;

   EXPECT_EQ(*image.pixel_address(0, 0), 0xFF0000FFu) << "its own pixels";

}


TEST(Draw2dGdiplusImageState, UpdateFromSourceAdoptsTheCurrentFramesSurface)
{

   ::draw2d_gdiplus_test::fixture fixture(4, 4);

   auto & image = *fixture.m_pimage;

   give_frames(fixture, &image, { 0xFF0000FFu, 0xFF00FF00u });

   image.m_pextension->m_animationstate.m_iFrame = 1;

   auto pimageFrame = image.m_pextension->m_pframea->m_framea[1]->m_pimage;

   image.update_from_source();

   EXPECT_EQ(image.m_pgraphics.get(), pimageFrame->m_pgraphics.get());

   EXPECT_EQ(image.m_pbitmap.get(), pimageFrame->m_pbitmap.get());

   EXPECT_EQ(image.m_pimage32Raw, pimageFrame->m_pimage32Raw);

   EXPECT_EQ(image.m_iScan, pimageFrame->m_iScan);

   image.map();

   EXPECT_EQ(*image.pixel_address(2, 2), 0xFF00FF00u) << "the second frame's pixels";

   auto pgraphics = image.m_pgraphics.get();

   image.update_from_source();

   EXPECT_EQ(image.m_pgraphics.get(), pgraphics) << "the same surface is not adopted again";

   auto pimagePlain = fixture.make < ::image::image >();

   pimagePlain->create({ 4, 4 });

   auto pbitmapPlain = pimagePlain->m_pbitmap.get();

   pimagePlain->update_from_source();

   EXPECT_EQ(pimagePlain->m_pbitmap.get(), pbitmapPlain) << "no frames: nothing changes";

}


TEST(Draw2dGdiplusImageState, DrawingAnAnimationMakesAScaledCopyOfEveryFrame)
{

   ::draw2d_gdiplus_test::fixture fixture(8, 8);

   auto psource = fixture.make < ::image::image >();

   psource->create({ 2, 2 });

   give_frames(fixture, psource, { 0xFFFF0000u, 0xFF0000FFu });

   ::image::image_drawing imagedrawing;

   imagedrawing.m_rectangleTarget = { 0.0, 0.0, 8.0, 8.0 };

   imagedrawing.m_pimagesource = psource;

   imagedrawing.m_bFrames = true;

   ASSERT_TRUE(fixture.m_pimage->draw(imagedrawing));

   auto pframea = ::image::get_frame_array(fixture.m_pimage);

   ASSERT_NE(pframea, nullptr);

   ASSERT_EQ(pframea->m_framea.get_count(), 2);

   EXPECT_EQ(pframea->m_size, (::size_type < int >{ 8, 8 }));

   EXPECT_EQ(pframea->m_timeTotal.m_iNanosecond, 200'000'000);

   const unsigned int pixels[] = { 0xFFFF0000u, 0xFF0000FFu };

   for (int i = 0; i < 2; i++)
   {

      auto pimageFrame = pframea->m_framea[i]->m_pimage;

      ASSERT_TRUE(pimageFrame) << i;

      EXPECT_EQ(pimageFrame->m_size, (::size_type < int >{ 8, 8 })) << i;

      pimageFrame->get_graphics()->sync();

      pimageFrame->map();

      EXPECT_EQ(*pimageFrame->pixel_address(7, 7), pixels[i]) << "frame " << i << " stretched over the whole picture";

   }

   ::image::image_drawing imagedrawingPlain(imagedrawing);

   imagedrawingPlain.m_bFrames = false;

   auto ptarget = fixture.make < ::image::image >();

   ptarget->create({ 8, 8 });

   ptarget->draw(imagedrawingPlain);

   EXPECT_EQ(::image::get_frame_array(ptarget), nullptr) << "without the mark the picture is drawn, not its frames";

   ::image::image_drawing imagedrawingEmpty;

   EXPECT_FALSE(ptarget->draw(imagedrawingEmpty)) << "no source";

}
