#include "veru/draw2d/draw2d.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/factory.h"
#include "veru/image/image.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"
#include "veru/image/size_image.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>


namespace
{


   ::pointer < ::image::image > new_plain_image()
   {
      return ::pointer < ::image::image >::adopt(new ::image::image());
   }


   // A back-end whose visible area starts inside its pixel memory.
   class offset_image :
      public ::image::image
   {
   public:

      ::point_type < int > m_pointOffset;

      void on_map() override
      {
         m_pointMap = m_pointOffset;
      }

   };


} // namespace


TEST(ImageBuffer, NewImageIsEmptyAndAnOkOneIsItsOnlyFrame)
{
   auto pimage = new_plain_image();
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 0, 0 }));
   const unsigned char map[4] = { 2, 1, 0, 3 };
   for (int i = 0; i < 4; i++)
   {
      EXPECT_EQ((pimage->m_uChannelMap >> (i * 8)) & 0xff, map[i]) << "component " << i;
   }
   EXPECT_DOUBLE_EQ(pimage->m_dMipScale, 1.0);
   EXPECT_FALSE(pimage->m_bMapped);
   EXPECT_EQ(pimage->frame_count(), 0);
   pimage->create({ 3, 2 });
   EXPECT_TRUE(pimage->is_ok());
   EXPECT_EQ(pimage->frame_count(), 1);
   EXPECT_EQ(pimage->get_frame(0).get(), (::particle *) pimage.get());
   pimage->reset_frames(pimage);
   for (int i = 0; i < 3; i++)
   {
      pimage->get_extension()->m_pframea->m_framea.add(::pointer < ::image::image_frame >::adopt(new ::image::image_frame()));
   }
   EXPECT_EQ(pimage->frame_count(), 3);
   EXPECT_EQ(pimage->get_frame(1).get(), (::particle *) pimage->m_pextension->m_pframea->m_framea[1].get());
}


TEST(ImageBuffer, MapAndUnmapChangeStateOnceAndReservedThreeRefuses123)
{
   auto pimage = new_plain_image();
   pimage->create({ 4, 4 });
   pimage->unmap();
   EXPECT_FALSE(pimage->m_bMapped) << "unmapping an unmapped image changes nothing";
   pimage->map();
   auto p = pimage->m_pimage32;
   auto iChange = pimage->m_iChange;
   pimage->map();
   EXPECT_TRUE(pimage->m_bMapped);
   EXPECT_EQ(pimage->m_pimage32, p);
   EXPECT_EQ(pimage->m_iChange, iChange) << "the second map does nothing";
   pimage->unmap();
   EXPECT_FALSE(pimage->m_bMapped);
   EXPECT_THROW(pimage->reserved_3(0, 123), ::exception);
   EXPECT_NO_THROW(pimage->reserved_3(0, 122));
   EXPECT_TRUE(pimage->run_hooks(1, 2, 3)) << "the base hook_d answers true";
   EXPECT_FALSE(pimage->hook_a());
}


// The scan already counts bytes: an offset of (1, 2) is two rows and four bytes in,
// not (2 x scan + 1) x 4 bytes.
TEST(ImageBuffer, MapOffsetAdvancesByRowsOfScanBytesAndColumnsOfFourBytes)
{
   auto pimage = ::pointer < offset_image >::adopt(new offset_image());
   pimage->create({ 5, 4 });
   pimage->m_pointOffset = { 1, 2 };
   pimage->map();
   auto pbase = (unsigned char *) pimage->m_pimage32Raw;
   EXPECT_EQ((unsigned char *) pimage->m_pimage32, pbase + 2 * pimage->m_iScan + 4);
   *pimage->pixel_address(3, 1) = 7;
   EXPECT_EQ(((unsigned int *) pbase)[3 * 5 + 4], 7u) << "the last pixel of the last row";
}


// A clear writes each row of the visible area whole, row by row at the scan, and nothing of
// the memory around it.
TEST(ImageBuffer, ClearWritesEveryVisibleRowWholeAndNothingAroundIt)
{
   auto pimage = ::pointer < offset_image >::adopt(new offset_image());
   pimage->create({ 6, 5 });
   pimage->m_pointOffset = { 1, 1 };
   pimage->map();
   auto puRaw = pimage->m_pimage32Raw;
   std::fill_n(puRaw, 6 * 5, 0x11111111u);
   pimage->m_size = { 4, 3 };
   pimage->clear(0xFF102030u);
   for (int y = 0; y < 5; y++)
   {
      for (int x = 0; x < 6; x++)
      {
         const bool bVisible = x >= 1 && x < 5 && y >= 1 && y < 4;
         EXPECT_EQ(puRaw[y * 6 + x], bVisible ? 0xFF102030u : 0x11111111u) << x << ", " << y;
      }
   }
   pimage->m_size = { 6, 5 };
}


// Without a back-end the base allocates: its create forms reach one allocation instead of
// calling each other for ever.
TEST(ImageBuffer, EveryCreateFormAllocatesAndCopiesRowsAtAnySourceScan)
{
   struct case_t { int cx; int cy; int iScanSource; bool bOk; };
   const case_t cases[] =
   {
      { 1, 1, 0, true }, { 1, 7, 0, true }, { 7, 1, 0, true }, { 3, 2, 12, true },
      { 3, 2, 20, true }, { 3, 2, -4, true }, { 0, 0, 0, false }, { 0, 5, 0, false },
      { 5, 0, 0, false }, { -1, 3, 0, false },
   };
   for (const auto & c : cases)
   {
      int iStep = c.iScanSource > 0 ? c.iScanSource / 4 : c.cx;
      std::vector < unsigned int > source((size_t) std::max(iStep * std::max(c.cy, 1), 1), 0xDEADu);
      for (int y = 0; y < c.cy; y++)
      {
         for (int x = 0; x < c.cx; x++)
         {
            source[(size_t) y * iStep + x] = (unsigned int) (y * 100 + x + 1);
         }
      }
      auto pimage = new_plain_image();
      EXPECT_EQ(pimage->create({ c.cx, c.cy }, source.data(), c.iScanSource, 1), c.bOk) << c.cx << "x" << c.cy;
      EXPECT_EQ(pimage->is_ok(), c.bOk);
      if (!c.bOk)
      {
         EXPECT_EQ(pimage->m_pimage32, nullptr);
         EXPECT_EQ(pimage->m_size, (::size_type < int >{ 0, 0 }));
         continue;
      }
      EXPECT_EQ(pimage->m_iScan, c.cx * 4);
      EXPECT_EQ(pimage->m_sizeStored, (::size_type < int >{ c.cx, c.cy }));
      EXPECT_EQ(*pimage->pixel_address(c.cx - 1, c.cy - 1), (unsigned int) ((c.cy - 1) * 100 + c.cx)) << c.cx << "x" << c.cy << " scan " << c.iScanSource;
      EXPECT_EQ(*pimage->pixel_address(0, 0), 1u);
   }
   auto pimage = new_plain_image();
   EXPECT_TRUE(pimage->create({ 2, 2 }, ::e_flag_success, false));
   EXPECT_EQ(*pimage->pixel_address(1, 1), 0u) << "created clear";
}


TEST(ImageBuffer, BaseHasNoSurfaceOfItsOwn)
{
   auto pimage = new_plain_image();
   EXPECT_THROW(pimage->get_bitmap(), ::interface_only);
   EXPECT_THROW(pimage->detach_bitmap(), ::interface_only);
   EXPECT_THROW(pimage->create_from_graphics(nullptr), ::exception);
   EXPECT_EQ(pimage->get_graphics(), nullptr);
   EXPECT_FALSE(pimage->create_over(nullptr));
}


// The registry lists images without owning them: each leaves it when it goes, so no image
// waits for the department's end to be freed.
TEST(ImageBuffer, RegistryHoldsLiveImagesWithoutOwningThem)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   auto pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
   ASSERT_EQ(::draw2d::draw2d::current(), pdraw2d.get());
   auto pimage1 = new_plain_image();
   auto pimage2 = new_plain_image();
   pimage1->initialize(psystem);
   pimage2->initialize(psystem);
   EXPECT_EQ(::draw2d::draw2d::registered_image_count(), 2);
   EXPECT_EQ(pimage1->m_countReference, 1) << "not owned";
   pimage1.release();
   EXPECT_EQ(::draw2d::draw2d::registered_image_count(), 1);
   EXPECT_TRUE(pdraw2d->m_imageaRegistry.contains(pimage2.get()));
   pdraw2d->department_operation_11();
   EXPECT_EQ(::draw2d::draw2d::registered_image_count(), 0);
   EXPECT_EQ(pimage2->m_countReference, 1);
   pdraw2d.release();
   EXPECT_EQ(::draw2d::draw2d::current(), nullptr);
   pimage2.release();
}


TEST(ImageBuffer, ResizedCopiesAreBoundedAndRefreshAfterAChange)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();
   auto psizeimage = ::pointer < ::image::size_image >::adopt(new ::image::size_image());
   bool bExisted = true;
   auto pcopy = psizeimage->lookup({ 20, 10 }, 5, bExisted);
   EXPECT_FALSE(bExisted);
   ASSERT_TRUE(pcopy);
   EXPECT_EQ(pcopy->m_size, (::size_type < int >{ 20, 10 }));
   EXPECT_EQ(psizeimage->lookup({ 20, 10 }, 5, bExisted), pcopy);
   EXPECT_TRUE(bExisted);
   EXPECT_EQ(psizeimage->lookup({ 20, 10 }, 6, bExisted), pcopy);
   EXPECT_FALSE(bExisted) << "the picture changed since the copy was filled";
   for (int i = 1; i <= ::image::size_image::s_iMaxCount; i++)
   {
      psizeimage->lookup({ 20 + i, 10 }, 6, bExisted);
   }
   EXPECT_EQ(psizeimage->count(), ::image::size_image::s_iMaxCount);
   psizeimage->lookup({ 20, 10 }, 6, bExisted);
   EXPECT_FALSE(bExisted) << "the least recently used size went first";
   psizeimage->lookup({ 24, 10 }, 6, bExisted);
   EXPECT_TRUE(bExisted);
}


TEST(ImageBuffer, PixelWritesAndRecreationCountAsChanges)
{
   auto pimage = new_plain_image();
   pimage->create({ 2, 2 });
   auto iChange = pimage->m_iChange;
   pimage->map();
   EXPECT_GT(pimage->m_iChange, iChange);
   iChange = pimage->m_iChange;
   pimage->get_graphics();
   EXPECT_GT(pimage->m_iChange, iChange) << "drawing may follow";
   iChange = pimage->m_iChange;
   pimage->create({ 3, 3 });
   EXPECT_GT(pimage->m_iChange, iChange);
   pimage->map();
   *pimage->pixel_address(2, 2) = 0xFF102030u;
   iChange = pimage->m_iChange;
   pimage->copy_from_packed(pimage->pixel_address(0, 0));
   EXPECT_GT(pimage->m_iChange, iChange) << "its own pixels handed back, as written since the map";
   EXPECT_EQ(*pimage->pixel_address(2, 2), 0xFF102030u);
}


TEST(ImageBuffer, ANullSourceIsNothingToCopy)
{
   auto pimage = new_plain_image();
   pimage->create({ 4, 4 });
   pimage->map();
   pimage->clear(0xFF102030u);
   EXPECT_TRUE(pimage->copy_from({ 0, 0, 4, 4 }, nullptr, { 0, 0 }));
   EXPECT_EQ(*pimage->pixel_address(3, 3), 0xFF102030u);
   pimage->unmap();
   EXPECT_TRUE(pimage->copy_from({ 0, 0, 4, 4 }, nullptr, { 0, 0 })) << "not mapped either";
}


// A create keeps the pixels of the same size but always starts unmapped at the memory's start.
TEST(ImageBuffer, EveryCreateStartsUnmappedAtTheStartOfThePixels)
{
   auto pimage = ::pointer < offset_image >::adopt(new offset_image());
   pimage->create({ 5, 4 });
   pimage->m_pointOffset = { 1, 2 };
   pimage->map();
   ASSERT_NE(pimage->m_pimage32, pimage->m_pimage32Raw);
   auto pRaw = pimage->m_pimage32Raw;
   pimage->create({ 5, 4 });
   EXPECT_EQ(pimage->m_pimage32Raw, pRaw) << "the same memory";
   EXPECT_FALSE(pimage->m_bMapped);
   EXPECT_EQ(pimage->m_pointMap, (::point_type < int >{ 0, 0 }));
   EXPECT_EQ(pimage->m_pimage32, pRaw);
}


// The scan is a 32-bit byte count, and so is the whole buffer: a row or a picture longer than that is
// refused before anything is allocated.
TEST(ImageBuffer, ARowOrPictureWiderThanAByteCountCanHoldIsRefused)
{
   auto pimage = new_plain_image();
   pimage->create({ 4, 4 });
   EXPECT_FALSE(pimage->create({ 0x20000000, 1 }));
   EXPECT_FALSE(pimage->is_ok());
   EXPECT_EQ(pimage->m_memory.size(), 0);
   EXPECT_FALSE(pimage->create({ 0x1FFFFFFF, 0 })) << "no height";
   struct case_t { int cx; int cy; bool bCreatable; };
   const case_t cases[] = {
      { 0x1FFFFFFF, 1, true }, { 0x20000000, 1, false },
      { 0x8000, 0x3FFF, true }, { 0x8000, 0x4000, false } /* 2 GiB in all */, { 1, 0x1FFFFFFF, true }, { 1, 0x20000000, false },
      { 0x10000, 0x10000, false }, { 0x1FFFFFFF, 0x1FFFFFFF, false }, { -1, 1, false }, { 1, INT_MIN, false },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(::image::image::is_creatable_size({ c.cx, c.cy }), c.bCreatable) << c.cx << " x " << c.cy;
   }
}


TEST(ImageBuffer, RunHooksAsksHookBWithTheFirstArgumentWhenHookDRefuses)
{
   class refusing_image :
      public ::image::image
   {
   public:
      long long m_iHookB = -1;
      bool hook_d(long long, long long, long long) override { return false; }
      void hook_b(long long iA) override { m_iHookB = iA; }
   };
   auto pimage = ::pointer < refusing_image >::adopt(new refusing_image());
   EXPECT_FALSE(pimage->run_hooks(7, 8, 9));
   EXPECT_EQ(pimage->m_iHookB, 7);
}
