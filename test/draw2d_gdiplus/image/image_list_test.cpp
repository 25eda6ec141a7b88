#include "../gdiplus_test_support.h"
#include "veru/exception/exception.h"
#include "veru/image/image_array.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_list.h"
#include "veru/image/imaging.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>


namespace
{


   ::pointer < ::image::image > image_list_filled(::draw2d_gdiplus_test::fixture & fixture, int cx, int cy, const ::color::color & color)
   {
      auto pimage = fixture.make < ::image::image >();
      pimage->create({ cx, cy });
      pimage->get_graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, (double) cx, (double) cy }, color);
      pimage->get_graphics()->sync();
      return pimage;
   }


   ::image::image_drawing image_list_whole(::image::image * pimage)
   {
      ::image::image_drawing imagedrawing;
      imagedrawing.m_pimagesource = pimage;
      return imagedrawing;
   }


   // The system's image service, counting the images it is asked to create.
   class counting_image_context :
      public ::image::image_context
   {
   public:

      int m_iCreated = 0;

      ::pointer < ::image::image > create_image(const ::size_type < int > & size, const unsigned int * pimage32, int iScan, unsigned long long eflagCreate) override
      {
         m_iCreated++;
         return ::image::image_context::create_image(size, pimage32, iScan, eflagCreate);
      }

   };


   unsigned int image_list_pixel(::image::image * pimage, int x, int y)
   {
      pimage->map();
      return *pimage->pixel_address(x, y);
   }


   // A list of 16 x 16 cells holding red, green and blue.
   class image_list_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:

      ::pointer < ::image::image_list > m_pimagelist;

      image_list_fixture() :
         fixture(64, 32)
      {
         m_pimagelist = make_list();
         const ::color::color colors[3] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } };
         for (const auto & color : colors)
         {
            m_pimagelist->add_image(-1, image_list_whole(image_list_filled(*this, 16, 16, color)));
         }
      }

      ::pointer < ::image::image_list > make_list()
      {
         auto pimagelist = ::pointer < ::image::image_list >::adopt(new ::image::image_list());
         pimagelist->initialize(m_psystem.get());
         pimagelist->create_simple(16, 16);
         return pimagelist;
      }

   };


} // namespace


TEST(ImageList, AppendingGrowsByGrowPlusTheIndexAndScalesEachEntryIntoItsCell)
{
   image_list_fixture fixture;
   auto pimagelist = fixture.make_list();
   int iaIndex[3];
   for (int & iIndex : iaIndex)
   {
      iIndex = pimagelist->add_image(-1, image_list_whole(image_list_filled(fixture, 8, 8, { 255, 0, 0 })));
   }
   EXPECT_EQ(iaIndex[0], 0);
   EXPECT_EQ(iaIndex[1], 1);
   EXPECT_EQ(iaIndex[2], 2);
   EXPECT_EQ(pimagelist->get_capacity(), 6);
   EXPECT_EQ(image_list_pixel(pimagelist->m_pimage, 12, 12), 0xFFFF0000u) << "an 8 x 8 picture is scaled to the cell";
   auto pstrip = fixture.m_pimagelist->m_pimage;
   EXPECT_EQ(image_list_pixel(pstrip, 15, 15), 0xFFFF0000u);
   EXPECT_EQ(image_list_pixel(pstrip, 16, 0), 0xFF00FF00u);
   EXPECT_EQ(image_list_pixel(pstrip, 47, 15), 0xFF0000FFu);
   EXPECT_EQ(image_list_pixel(pstrip, 48, 8), 0u) << "the last entry stays in its cell";
   // A grow of nothing adds the list's grow alone; cells of one pixel count too.
   pimagelist->grow_strip(0);
   EXPECT_EQ(pimagelist->get_capacity(), 7);
   auto ptiny = ::pointer < ::image::image_list >::adopt(new ::image::image_list());
   ptiny->initialize(fixture.m_psystem.get());
   ASSERT_TRUE(ptiny->create_simple(1, 1));
   EXPECT_EQ(ptiny->add_image(-1, image_list_whole(image_list_filled(fixture, 8, 8, { 255, 0, 0 }))), 0);
   EXPECT_EQ(ptiny->get_capacity(), 2);
}


TEST(ImageList, AddingAtAnIndexOnAnEmptyListReservesUpToIt)
{
   image_list_fixture fixture;
   auto pimagelist = fixture.make_list();
   EXPECT_EQ(pimagelist->add_image(5, image_list_whole(image_list_filled(fixture, 16, 16, { 255, 0, 0 }))), 5);
   EXPECT_EQ(pimagelist->get_image_count(), 6);
   EXPECT_EQ(pimagelist->get_capacity(), 0 + 1 + 6);
   EXPECT_EQ(pimagelist->m_pimage->m_size, (::size_type < int >{ 7 * 16, 16 }));
   // Indexes whose strip no image can be (past 2 GiB of pixels) are refused, and the cells stay.
   for (int iIndex : { 3'000'000, std::numeric_limits < int >::max() })
   {
      EXPECT_EQ(pimagelist->add_image(iIndex, image_list_whole(image_list_filled(fixture, 16, 16, { 0, 0, 255 }))), -1) << iIndex;
      EXPECT_EQ(pimagelist->reserve_image(iIndex), -1) << iIndex;
      EXPECT_EQ(pimagelist->get_image_count(), 6) << iIndex;
      EXPECT_EQ(pimagelist->get_capacity(), 7) << iIndex;
      EXPECT_EQ(image_list_pixel(pimagelist->m_pimage, 5 * 16 + 8, 8), 0xFFFF0000u) << iIndex;
   }
}


TEST(ImageList, CreateRefusesEmptyCellsAndNegativeCounts)
{
   auto pimagelist = ::pointer < ::image::image_list >::adopt(new ::image::image_list());
   struct case_t { int cx; int cy; int iInitial; };
   const case_t cases[] = { { 0, 16, 0 }, { 16, 0, 0 }, { 16, 16, -1 } };
   for (const auto & c : cases)
   {
      EXPECT_FALSE(pimagelist->create(c.cx, c.cy, 0, c.iInitial, 4)) << c.cx << " x " << c.cy << ", " << c.iInitial;
      EXPECT_EQ(pimagelist->m_iGrow, 16) << "nothing changed";
   }
   // A list never made counts its entries alone, up to the last int but one.
   EXPECT_EQ(pimagelist->reserve_image(std::numeric_limits < int >::max()), -1);
   EXPECT_EQ(pimagelist->get_image_count(), 0);
   EXPECT_EQ(pimagelist->reserve_image(std::numeric_limits < int >::max() - 1), std::numeric_limits < int >::max() - 1);
   EXPECT_EQ(pimagelist->get_image_count(), std::numeric_limits < int >::max());
   EXPECT_EQ(pimagelist->reserve_image(-1), -1) << "no room to append";
   EXPECT_EQ(pimagelist->get_image_count(), std::numeric_limits < int >::max());
}


TEST(ImageList, DrawPartDrawsWhatIsLeftOfTheCellAfterTheOffset)
{
   image_list_fixture fixture;
   ::size_type < double > size{ 16.0, 16.0 };
   fixture.m_pimagelist->draw_part(fixture.graphics(), 1, { 4.0, 2.0 }, size, { 10.0, 0.0 });
   EXPECT_EQ(size, (::size_type < double >{ 6.0, 16.0 }));
   EXPECT_EQ(fixture.pixel(4, 2), 0xFF00FF00u);
   EXPECT_EQ(fixture.pixel(9, 17), 0xFF00FF00u);
   EXPECT_EQ(fixture.pixel(10, 2), 0u);
   ::size_type < double > sizeOutside{ 16.0, 16.0 };
   fixture.m_pimagelist->draw_part(fixture.graphics(), 3, { 30.0, 0.0 }, sizeOutside, {});
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 6 * 16) << "index beyond the count draws nothing";
   // A request short of what is left by the tolerance or less draws what is left.
   const double dShort = 1.0 - std::numeric_limits < double >::epsilon();
   ::size_type < double > sizeShort{ dShort, dShort };
   fixture.m_pimagelist->draw_part(fixture.graphics(), 0, { 40.0, 20.0 }, sizeShort, { 15.0, 15.0 });
   EXPECT_EQ(sizeShort, (::size_type < double >{ 1.0, 1.0 }));
   // Emptied, the strip keeps its pixels, yet no entry is drawn.
   fixture.m_pimagelist->remove_all();
   EXPECT_EQ(fixture.m_pimagelist->get_image_count(), 0);
   const int iLit = fixture.lit_pixels(0, 0, 64, 32);
   ::size_type < double > sizeRemoved{ 16.0, 16.0 };
   fixture.m_pimagelist->draw_part(fixture.graphics(), 0, { 44.0, 0.0 }, sizeRemoved, {});
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), iLit) << "an index at or past the count draws nothing";
}


TEST(ImageList, DrawAtFullOpacityGetImageAndInfoShowTheEntry)
{
   image_list_fixture fixture;
   fixture.m_pimagelist->draw_with_opacity(fixture.graphics(), 2, { 0.0, 0.0 }, 255);
   fixture.m_pimagelist->draw(fixture.graphics(), 2, { 16.0, 0.0 });
   fixture.m_pimagelist->draw_with_opacity(fixture.graphics(), 2, { 32.0, 0.0 }, 128);
   for (int x : { 0, 15, 16, 31 })
   {
      EXPECT_EQ(fixture.pixel(x, 8), 0xFF0000FFu) << x;
   }
   EXPECT_NEAR((int) fixture.alpha(40, 8), 128, 1);
   auto pimage = fixture.m_pimagelist->get_image(1);
   ASSERT_TRUE(pimage);
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 16, 16 }));
   EXPECT_EQ(image_list_pixel(pimage, 0, 0), 0xFF00FF00u);
   EXPECT_EQ(image_list_pixel(pimage, 15, 15), 0xFF00FF00u);
   ::image::image_list::info info;
   fixture.m_pimagelist->get_image_info(2, info);
   EXPECT_EQ(info.m_rectangle, (::rectangle_type < int >{ 32, 0, 48, 16 }));
   EXPECT_EQ(info.m_pimage.get(), fixture.m_pimagelist->m_pimage.get());
   // No context, or a list that never had a strip, draws nothing.
   fixture.m_pimagelist->draw(nullptr, 0, { 0.0, 0.0 });
   auto pnever = ::pointer < ::image::image_list >::adopt(new ::image::image_list());
   pnever->draw(fixture.graphics(), 0, { 48.0, 0.0 });
   EXPECT_EQ(fixture.lit_pixels(48, 0, 64, 16), 0);
   fixture.m_pimagelist->get_image_info(0, info);
   EXPECT_EQ(info.m_rectangle, (::rectangle_type < int >{ 0, 0, 16, 16 })) << "the first entry";
   for (int iIndex : { -1, 3 })
   {
      EXPECT_THROW(fixture.m_pimagelist->get_image_info(iIndex, info), ::exception) << iIndex;
   }
}


TEST(ImageList, DrawingWaitsForTheListsLock)
{
   image_list_fixture fixture;
   auto plist = fixture.m_pimagelist;
   struct case_t { const char * pszWhat; std::function < void() > function; };
   const case_t cases[] =
   {
      { "draw", [&] { plist->draw(fixture.graphics(), 0, { 0.0, 0.0 }); } },
      { "draw with opacity", [&] { plist->draw_with_opacity(fixture.graphics(), 0, { 0.0, 0.0 }, 128); } },
      { "forward to the strip", [&] { plist->forward_to_strip(0); } },
   };
   for (const auto & c : cases)
   {
      std::atomic_bool bDrawn{ false };
      std::thread thread;
      {
         ::critical_section_lock lock(&plist->m_pcriticalsection);
         thread = std::thread([&] { c.function(); bDrawn = true; });
         // A drawing under the lock cannot pass while it is held here; the wait only gives one
         // without it the time to show.
         for (int i = 0; i < 50 && !bDrawn; i++)
         {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
         }
         EXPECT_FALSE(bDrawn) << c.pszWhat;
      }
      thread.join();
      EXPECT_TRUE(bDrawn) << c.pszWhat;
   }
}


TEST(ImageList, CopyAndFillKeepsTheOriginalAndFillsTheCopy)
{
   image_list_fixture fixture;
   auto pcopy = fixture.make_list();
   pcopy->copy_and_fill(fixture.m_pimagelist, 0x00FFFF00u, 255);
   EXPECT_EQ(pcopy->get_image_count(), 3);
   EXPECT_EQ(pcopy->m_size, (::size_type < int >{ 16, 16 }));
   EXPECT_NE(pcopy->m_pimage.get(), fixture.m_pimagelist->m_pimage.get());
   EXPECT_EQ(image_list_pixel(pcopy->m_pimage, 20, 4), 0xFFFFFF00u);
   EXPECT_EQ(image_list_pixel(fixture.m_pimagelist->m_pimage, 20, 4), 0xFF00FF00u);
   // Each byte of the colour goes to its channel.
   pcopy->copy_and_fill(fixture.m_pimagelist, 0x00123456u, 255);
   EXPECT_EQ(image_list_pixel(pcopy->m_pimage, 20, 4), 0xFF123456u);
   // A copy of a list that never had a strip has none either.
   auto pnever = ::pointer < ::image::image_list >::adopt(new ::image::image_list());
   pcopy->copy(pnever);
   EXPECT_FALSE(pcopy->m_pimage);
   EXPECT_EQ(pcopy->get_image_count(), 0);
}


TEST(ImageArray, LoadGridCutsRowByRowFromTheTop)
{
   ::draw2d_gdiplus_test::fixture fixture;
   // Top half red, bottom half blue; the second column is green in the top row.
   auto psource = image_list_filled(fixture, 100, 50, { 255, 0, 0 });
   psource->get_graphics()->fill_rectangle(::rectangle_type < double >{ 0, 25, 100, 50 }, ::color::color(0, 0, 255));
   psource->get_graphics()->fill_rectangle(::rectangle_type < double >{ 25, 0, 50, 25 }, ::color::color(0, 255, 0));
   psource->get_graphics()->sync();
   auto pimagearray = ::pointer < ::image::image_array >::adopt(new ::image::image_array());
   auto & imagearray = *pimagearray;
   imagearray.initialize(fixture.m_psystem.get());
   ASSERT_TRUE(imagearray.load_grid_natural(fixture.m_psystem.get(), ::payload(psource.get()), 4, 2));
   ASSERT_EQ(imagearray.m_imagea.size(), 8);
   const unsigned int expected[8] = { 0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu };
   for (int i = 0; i < 8; i++)
   {
      auto pcell = imagearray.m_imagea[i];
      EXPECT_EQ(pcell->m_size, (::size_type < int >{ 25, 25 })) << i;
      EXPECT_EQ(image_list_pixel(pcell, 12, 12), expected[i]) << i;
   }
   ASSERT_TRUE(imagearray.load_grid(fixture.m_psystem.get(), { 10, 10 }, ::payload(psource.get()), 4, 2));
   ASSERT_EQ(imagearray.m_imagea.size(), 16) << "appended";
   EXPECT_EQ(imagearray.m_imagea[9]->m_size, (::size_type < int >{ 10, 10 }));
   EXPECT_EQ(image_list_pixel(imagearray.m_imagea[9], 5, 5), 0xFF00FF00u);
}


TEST(ImageArray, LoadGridWithoutColumnsRowsOrAPictureIsRefused)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto psource = image_list_filled(fixture, 100, 50, { 255, 0, 0 });
   auto pimagearray = ::pointer < ::image::image_array >::adopt(new ::image::image_array());
   auto & imagearray = *pimagearray;
   imagearray.initialize(fixture.m_psystem.get());
   struct case_t { int iColumns; int iRows; };
   const case_t cases[] = { { 0, 2 }, { 4, 0 }, { -1, 1 } };
   for (const auto & c : cases)
   {
      EXPECT_FALSE(imagearray.load_grid_natural(fixture.m_psystem.get(), ::payload(psource.get()), c.iColumns, c.iRows)) << c.iColumns << " x " << c.iRows;
   }
   EXPECT_FALSE(imagearray.load_grid_natural(fixture.m_psystem.get(), ::payload(), 4, 2));
   // Cells no picture can have: more columns or rows than pixels, an empty or a huge cell.
   struct sized_case_t { int cx; int cy; int iColumns; int iRows; };
   const sized_case_t casesSized[] = { { -1, -1, 101, 1 }, { -1, -1, 1, 51 }, { 0, 10, 4, 2 }, { 65536, 65536, 4, 2 } };
   for (const auto & c : casesSized)
   {
      bool bLoaded = true;
      EXPECT_NO_THROW(bLoaded = imagearray.load_grid(fixture.m_psystem.get(), { c.cx, c.cy }, ::payload(psource.get()), c.iColumns, c.iRows)) << c.cx << " x " << c.cy << ", " << c.iColumns << " x " << c.iRows;
      EXPECT_FALSE(bLoaded) << c.cx << " x " << c.cy << ", " << c.iColumns << " x " << c.iRows;
   }
   EXPECT_EQ(imagearray.m_imagea.size(), 0);
}


TEST(ImagingGraphics, MaskBlurOfARegionIsDrawnAtTheDestination)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 32);
   auto pimagecontext = ::pointer < counting_image_context >::adopt(new counting_image_context());
   pimagecontext->initialize(fixture.m_psystem.get());
   fixture.m_psystem->m_pimagecontext = pimagecontext;
   auto psource = image_list_filled(fixture, 32, 32, { 10, 20, 30 });
   auto pimaging = ::pointer < ::image::imaging >::adopt(new ::image::imaging());
   auto & imaging = *pimaging;
   imaging.initialize(fixture.m_psystem.get());
   imaging.channel_mask_blur_graphics(fixture.graphics(), { 20.0, 4.0 }, { 8.0, 8.0 }, psource->get_graphics(), { 4.0, 4.0 }, 3, 1);
   EXPECT_EQ(fixture.pixel(20, 4), 0xFFFFFFFFu);
   EXPECT_EQ(fixture.pixel(27, 11), 0xFFFFFFFFu);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 64);
   EXPECT_EQ(pimagecontext->m_iCreated, 2) << "both temporary images come from the image service";
   // The gray blur writes no edge within its margin: only the inner 6 x 6 is drawn.
   ::draw2d_gdiplus_test::fixture fixtureGray(64, 32);
   imaging.channel_gray_blur_graphics(fixtureGray.graphics(), { 0.0, 0.0 }, { 8.0, 8.0 }, psource->get_graphics(), { 0.0, 0.0 }, 3, { 3, 3 });
   EXPECT_EQ(fixtureGray.lit_pixels(0, 0, 64, 32), 36);
   EXPECT_EQ(fixtureGray.pixel(1, 1), 0xFFFFFFFFu);
   // The halo is the silhouette grown in the colour, its alpha included.
   ::draw2d_gdiplus_test::fixture fixtureHalo(64, 32);
   imaging.halo_graphics(fixtureHalo.graphics(), { 0.0, 0.0 }, { 8.0, 8.0 }, psource->get_graphics(), { 0.0, 0.0 }, 1, ::color::color(255, 0, 0, 128));
   EXPECT_NEAR((int) fixtureHalo.alpha(4, 4), 128, 1);
   ::draw2d_gdiplus_test::fixture fixtureGreen(64, 32);
   imaging.halo_graphics(fixtureGreen.graphics(), { 0.0, 0.0 }, { 8.0, 8.0 }, psource->get_graphics(), { 0.0, 0.0 }, 1, ::color::color(0, 255, 0, 255));
   EXPECT_EQ(fixtureGreen.pixel(4, 4), 0xFF00FF00u) << "each byte of the colour in its place";
   // The clipped gray leaves the temporary image's alpha of 0 in every pixel: drawn in replace
   // mode, its region clears what lay there, and nothing beside it.
   ::draw2d_gdiplus_test::fixture fixtureClipped(64, 32);
   fixtureClipped.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 64, 32 }, ::color::color(0, 0, 255));
   fixtureClipped.graphics()->set_alpha_mode(::draw2d::e_alpha_mode_set);
   imaging.channel_gray_blur_clipped_graphics(fixtureClipped.graphics(), { 8.0, 0.0 }, { 8.0, 8.0 }, psource->get_graphics(), { 0.0, 0.0 }, 3, 2);
   EXPECT_EQ(fixtureClipped.lit_pixels(8, 0, 16, 8), 0);
   EXPECT_EQ(fixtureClipped.lit_pixels(0, 0, 64, 32), 64 * 32 - 64);
   // A region of no pixels, or of a size that is no number, is refused before anything is drawn.
   const ::size_type < double > sizesRefused[] = { { 0.0, 8.0 }, { 8.0, -1.0 }, { 0.5, 8.0 }, { std::numeric_limits < double >::quiet_NaN(), 8.0 } };
   for (const auto & size : sizesRefused)
   {
      ::draw2d_gdiplus_test::fixture fixtureRefused(64, 32);
      EXPECT_THROW(imaging.channel_mask_blur_graphics(fixtureRefused.graphics(), { 0.0, 0.0 }, size, psource->get_graphics(), { 0.0, 0.0 }, 3, 1), ::exception) << size.cx << " x " << size.cy;
      EXPECT_EQ(fixtureRefused.lit_pixels(0, 0, 64, 32), 0) << size.cx << " x " << size.cy;
   }
}
