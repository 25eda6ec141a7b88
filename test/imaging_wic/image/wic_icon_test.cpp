#include "../wic_test_support.h"
#include "../../veru/file/temporary_folder.h"

#include "veru/image/icon.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   struct icon_picture
   {
      int m_iSide;
      unsigned int m_uArgb;
   };


   void put_le(std::string & str, unsigned int u, int iBytes)
   {
      for (int i = 0; i < iBytes; i++)
      {
         str += (char) ((u >> (i * 8)) & 0xFF);
      }
   }


   // An icon file of square 32-bit pictures, each of one straight ARGB colour.
   std::string icon_bytes(const std::vector < icon_picture > & picturea)
   {
      std::string strHeader;
      put_le(strHeader, 0, 2);
      put_le(strHeader, 1, 2);
      put_le(strHeader, (unsigned int) picturea.size(), 2);
      std::string strImages;
      unsigned int uOffset = 6 + 16 * (unsigned int) picturea.size();
      for (const auto & picture : picturea)
      {
         const int n = picture.m_iSide;
         const int iMaskRow = (n + 31) / 32 * 4;
         std::string strImage;
         put_le(strImage, 40, 4);
         put_le(strImage, (unsigned int) n, 4);
         put_le(strImage, (unsigned int) n * 2, 4);
         put_le(strImage, 1, 2);
         put_le(strImage, 32, 2);
         put_le(strImage, 0, 4);
         put_le(strImage, (unsigned int) (n * n * 4 + iMaskRow * n), 4);
         put_le(strImage, 0, 16);
         for (int i = 0; i < n * n; i++)
         {
            put_le(strImage, picture.m_uArgb, 4);
         }
         strImage.append((size_t) (iMaskRow * n), '\0');
         strHeader += (char) n;
         strHeader += (char) n;
         put_le(strHeader, 0, 2);
         put_le(strHeader, 1, 2);
         put_le(strHeader, 32, 2);
         put_le(strHeader, (unsigned int) strImage.size(), 4);
         put_le(strHeader, uOffset, 4);
         uOffset += (unsigned int) strImage.size();
         strImages += strImage;
      }
      return strHeader + strImages;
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
}
