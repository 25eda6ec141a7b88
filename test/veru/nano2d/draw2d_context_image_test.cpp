#include "../image/image_context_test_support.h"
#include "veru/exception/exception.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"

#include <gtest/gtest.h>


namespace
{


   // A vector context without a graphics (the image operations need none) over a system
   // whose factory makes the plain image context.
   class image_id_fixture :
      public ::image_context_test::fixture
   {
   public:


      ::pointer < ::nano2d::draw2d_context > m_pcontext2d = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());


      image_id_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image_context, ::image::image_context >();
      }


      ::image::image_context * system_context() { return m_psystem->image_context(); }


   };


} // namespace


TEST(Nano2dImageIds, PixelsRegisteredByIdReadBackAndUpdateAtTheImagesOwnStride)
{
   image_id_fixture f;
   const unsigned int pixels[6] = { 1, 2, 3, 4, 5, 6 };
   const int iImage = f.m_pcontext2d->create_image_rgba(3, 2, 0, pixels, -1);
   EXPECT_EQ(iImage, 1) << "the system's context gives the first id";
   int cx = 0, cy = 0;
   f.m_pcontext2d->image_size(iImage, cx, cy);
   EXPECT_EQ(cx, 3);
   EXPECT_EQ(cy, 2);
   const unsigned int pixelsNew[6] = { 10, 20, 30, 40, 50, 60 };
   f.m_pcontext2d->update_image(iImage, pixelsNew);
   auto pimage = f.system_context()->image_from_id(iImage);
   ASSERT_TRUE(pimage);
   EXPECT_EQ(*pimage->pixel_address(0, 0), 10u);
   EXPECT_EQ(*pimage->pixel_address(2, 1), 60u) << "rows packed at width x 4 land row by row";
   EXPECT_EQ(f.m_pcontext2d->create_image("pictures/a.png"), 2) << "paths take ids from the same counter";
   EXPECT_EQ(f.m_pcontext2d->create_image("pictures/a.png"), 2);
}


TEST(Nano2dImageIds, PatternByIdRegistersThatImageAndIdsBelowOneGiveNothing)
{
   image_id_fixture f;
   const unsigned int pixels[4] = { 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF };
   const int iImage = f.m_pcontext2d->create_image_rgba(2, 2, 0, pixels, 8);
   auto paint = f.m_pcontext2d->image_pattern(1, 2, 30, 40, 0, 0.5f, iImage);
   ASSERT_GT(paint.image, 0);
   auto & paintimage = f.m_pcontext2d->m_mapPaintImage[paint.image];
   EXPECT_EQ(paintimage.image.get(), f.system_context()->image_from_id(iImage).get());
   EXPECT_EQ(paintimage.opacity, 127);
   EXPECT_EQ(paintimage.rectangle.right, 31.0);
   for (int iId : { 0, -1 })
   {
      int cx = 7, cy = 7;
      f.m_pcontext2d->image_size(iId, cx, cy);
      EXPECT_EQ(cx, 0) << iId;
      EXPECT_EQ(cy, 0) << iId;
      EXPECT_EQ(f.m_pcontext2d->image_pattern(0, 0, 1, 1, 0, 1.f, iId).image, 0) << iId;
      f.m_pcontext2d->update_image(iId, pixels);
   }
   EXPECT_EQ(f.m_pcontext2d->m_iNextPaintHandle, 2) << "no paint was registered for ids below one";
}


TEST(Nano2dImageIds, AnEmptySideThrowsToTheCallerAndWithoutAnImageContextNothingIsGiven)
{
   {
      image_id_fixture f;
      EXPECT_THROW(f.m_pcontext2d->create_image_rgba(0, 10, 0, nullptr, -1), ::exception);
      EXPECT_THROW(f.m_pcontext2d->create_image_rgba(10, 0, 0, nullptr, -1), ::exception);
   }
   ::image_context_test::fixture fWithout;
   auto pcontext2d = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
   const unsigned int pixel = 1;
   EXPECT_EQ(pcontext2d->create_image_rgba(1, 1, 0, &pixel, -1), -1) << "nothing registered for the image context";
   EXPECT_EQ(pcontext2d->create_image("a.png"), -1);
   int cx = 7, cy = 7;
   pcontext2d->image_size(1, cx, cy);
   EXPECT_EQ(cx, 0);
}


TEST(Nano2dImageIds, DeletingAnImageMadeFromPixelsLetsItGoAndKeepsThoseOfPaths)
{
   image_id_fixture f;
   const unsigned int pixels[4] = { 1, 2, 3, 4 };
   const int iImage = f.m_pcontext2d->create_image_rgba(2, 2, 0, pixels, -1);
   const int iPath = f.m_pcontext2d->create_image("pictures/a.png");
   auto paint = f.m_pcontext2d->image_pattern(0, 0, 2, 2, 0, 1.f, iImage);
   const auto countImages = f.system_context()->m_mapImageByKey.get_count();
   f.m_pcontext2d->delete_image(iImage);
   ::string strKey;
   EXPECT_FALSE(f.system_context()->m_mapKeyById.lookup(iImage, strKey));
   EXPECT_EQ(f.system_context()->m_mapImageByKey.get_count(), countImages - 1);
   int cx = 7, cy = 7;
   f.m_pcontext2d->image_size(iImage, cx, cy);
   EXPECT_EQ(cx, 0) << "the id names no picture any more";
   EXPECT_EQ(*f.m_pcontext2d->m_mapPaintImage[paint.image].image->pixel_address(1, 1), 4u) << "a paint made before keeps its picture";
   f.m_pcontext2d->delete_image(iPath);
   f.m_pcontext2d->delete_image(0);
   f.m_pcontext2d->delete_image(99);
   EXPECT_EQ(f.m_pcontext2d->create_image("pictures/a.png"), iPath) << "a path's id is shared and stays";
   EXPECT_EQ(f.system_context()->m_mapIdByKey.get_count(), 1);
}
