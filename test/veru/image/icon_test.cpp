#include "image_context_test_support.h"

#include "veru/heap/critical_section.h"
#include "veru/image/icon.h"
#include "veru/image/size_image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>


namespace
{


   // Square sizes 48, 16 and 32 (unsorted), rendering counted.
   class counting_icon_source :
      public ::image::icon_source
   {
   public:


      image_context_test::fixture * m_pfixture = nullptr;
      int m_iRenders = 0;


      void list_sizes(::array < ::size_type < int > > & sizea) override
      {
         sizea.set_size(0);
         for (int i : { 48, 16, 32 })
         {
            sizea.add({ i, i });
         }
      }

      ::pointer < ::image::image > render(const ::size_type < int > & size) override
      {
         m_iRenders++;
         return m_pfixture->image_of(size.cx, size.cy, 0xFF000000u);
      }


   };


} // namespace


TEST(Icon, NearestSizeByHeightAndMode)
{
   struct case_t { double dHeight; int iMode; int iExpected; };
   const case_t cases[] =
   {
      { 32, 0, 32 }, { 32, 1, 32 }, { 32, 2, 32 }, { 32, 3, 32 }, { 32, 4, 32 },
      { 20, 0, 48 }, { 20, 1, 32 }, { 20, 2, 32 }, { 20, 3, 16 }, { 20, 4, 16 },
      { 64, 0, 48 }, { 64, 1, 16 }, { 64, 2, 16 }, { 64, 3, 48 },
   };
   auto psource = ::pointer < counting_icon_source >::adopt(new counting_icon_source());
   ::image::icon icon;
   EXPECT_EQ(icon.default_size(), (::size_type < int >{ 0, 0 })) << "no sizes";
   icon.set_source(psource);
   EXPECT_EQ(icon.default_size(), (::size_type < int >{ 48, 48 }));
   for (auto & c : cases)
   {
      EXPECT_EQ(icon.nearest_size({ c.dHeight, c.dHeight }, c.iMode).cy, c.iExpected) << c.dHeight << " mode " << c.iMode;
   }
}


TEST(Icon, EachSizeRendersOnceAndAnEmptyEntryCountsAsMissing)
{
   image_context_test::fixture f;
   auto psource = ::pointer < counting_icon_source >::adopt(new counting_icon_source());
   psource->m_pfixture = &f;
   ::image::icon icon;
   icon.initialize(f.m_psystem.get());
   icon.set_source(psource);
   auto pimage1 = icon.image_at_size({ 32, 32 });
   auto pimage2 = icon.image_at_size({ 32, 32 });
   ASSERT_TRUE(pimage1);
   EXPECT_EQ(pimage1.get(), pimage2.get());
   EXPECT_EQ(psource->m_iRenders, 1);
   pimage1->release_pixels();
   icon.image_at_size({ 32, 32 });
   EXPECT_EQ(psource->m_iRenders, 2) << "a cached image of width 0 is made again";
   // Drawing threads share the cache: a lookup waits while another holds its lock.
   std::atomic_bool bLooked{ false };
   std::thread thread;
   {
      ::heap::critical_section_guard guard(icon.m_psizeimage->m_pcriticalsection);
      thread = std::thread([&] { bool bExisted = false; icon.m_psizeimage->lookup({ 8, 8 }, 0, bExisted); bLooked = true; });
      // A lookup under the lock cannot pass while it is held here; the wait only gives one
      // without it the time to show.
      for (int i = 0; i < 50 && !bLooked; i++)
      {
         std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_FALSE(bLooked);
   }
   thread.join();
   EXPECT_TRUE(bLooked);
   ::image::icon iconWithoutSource;
   iconWithoutSource.initialize(f.m_psystem.get());
   EXPECT_FALSE(iconWithoutSource.image_at_size({ 16, 16 }));
}
