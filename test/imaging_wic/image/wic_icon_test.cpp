#include "../wic_test_support.h"
#include "../../veru/file/temporary_folder.h"
#include "../../veru/image/icon_file_bytes.h"

#include "veru/image/icon.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::string icon_bytes(const std::vector < ::icon_file_test::picture > & picturea)
   {
      return ::icon_file_test::icon_file_bytes(picturea);
   }


   unsigned int icon_pixel(::image::image * pimage, int x, int y)
   {
      pimage->map();
      return *pimage->pixel_address(x, y);
   }


} // namespace


TEST(WicIconSource, AnIconFilesPicturesAreItsSizesAndEachSizeRendersOnce)
{
   wic_test::fixture f;
   temporary_folder folder("wic_icon_");
   folder.write("three.ico", icon_bytes({ { 32, 0xFF00FF00u }, { 16, 0xFFFF0000u }, { 48, 0x800000FFu } }));
   auto picon = f.m_pcontext->get_icon(::payload(folder.path("three.ico")));
   ASSERT_TRUE(picon);
   ASSERT_TRUE(picon->source());
   ASSERT_EQ(picon->m_sizea.size(), 3);
   EXPECT_EQ(picon->m_sizea[0], (::size_type < int >{ 16, 16 }));
   EXPECT_EQ(picon->m_sizea[2], (::size_type < int >{ 48, 48 }));
   EXPECT_EQ(picon->default_size(), (::size_type < int >{ 48, 48 }));
   struct case_t { int iSide; unsigned int uPixel; };
   // Premultiplied: the half-transparent blue of the 48 picture is stored as (0, 0, 128, 128).
   const case_t cases[] = { { 16, 0xFFFF0000u }, { 32, 0xFF00FF00u }, { 48, 0x80000080u } };
   for (const auto & c : cases)
   {
      auto pimage = picon->image_at_size({ c.iSide, c.iSide });
      ASSERT_TRUE(pimage) << c.iSide;
      EXPECT_EQ(pimage->m_size, (::size_type < int >{ c.iSide, c.iSide })) << c.iSide;
      EXPECT_EQ(icon_pixel(pimage, c.iSide / 2, c.iSide / 2), c.uPixel) << c.iSide;
      EXPECT_EQ(picon->image_at_size({ c.iSide, c.iSide }).get(), pimage.get()) << "rendered once";
   }
   // A size the file lacks is the largest picture scaled to it.
   auto pimage24 = picon->image_at_size({ 24, 24 });
   ASSERT_TRUE(pimage24);
   EXPECT_EQ(pimage24->m_size, (::size_type < int >{ 24, 24 }));
   EXPECT_EQ(icon_pixel(pimage24, 12, 12), 0x80000080u);
}


TEST(WicIconSource, BytesThatAreNoIconGiveNoSizesAndNoPictures)
{
   wic_test::fixture f;
   temporary_folder folder("wic_icon_bad_");
   auto strIcon = icon_bytes({ { 16, 0xFFFF0000u } });
   folder.write("cut.ico", strIcon.substr(0, 12));
   folder.write("text.ico", "not an icon at all");
   for (const char * pszName : { "cut.ico", "text.ico" })
   {
      auto picon = f.m_pcontext->get_icon(::payload(folder.path(pszName)));
      ASSERT_TRUE(picon) << pszName;
      EXPECT_EQ(picon->m_sizea.size(), 0) << pszName;
      EXPECT_EQ(picon->default_size(), (::size_type < int >{ 0, 0 })) << pszName;
      EXPECT_FALSE(picon->image_at_size({ 16, 16 })) << pszName;
   }
   // A source loaded again with bytes that are no icon forgets the pictures of the file before.
   folder.write("one.ico", strIcon);
   auto picon = f.m_pcontext->get_icon(::payload(folder.path("one.ico")));
   ASSERT_TRUE(picon && picon->source());
   ::array < ::size_type < int > > sizea;
   picon->source()->list_sizes(sizea);
   ASSERT_EQ(sizea.size(), 1);
   picon->source()->load_icon_file(folder.path("text.ico"));
   picon->source()->list_sizes(sizea);
   EXPECT_EQ(sizea.size(), 0);
}
