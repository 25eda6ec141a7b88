#include "../windowing/system_windowing_fixture.h"

#include "veru/image/image.h"
#include "windowing_win32/image/image_from_hbitmap.h"

#include <windows.h>

#include <cstring>
#include <vector>


void imaging_wic_factory(::factory::factory * pfactory);


namespace
{


   // 3 × 2: the top row red, green, blue; the bottom row white, black, grey.
   const unsigned int s_pixelaTopDown[] = { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u };


   class BitmapImage :
      public ::windowing_win32_test::system_windowing
   {
   public:


      BitmapImage()
      {

         imaging_wic_factory(m_psystem->m_pfactoryProcess);

      }


      static HBITMAP section(int iBitCount, bool bTopDown)
      {

         BITMAPINFO info{};

         info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         info.bmiHeader.biWidth = 3;
         info.bmiHeader.biHeight = bTopDown ? -2 : 2;
         info.bmiHeader.biPlanes = 1;
         info.bmiHeader.biBitCount = (WORD) iBitCount;
         info.bmiHeader.biCompression = BI_RGB;

         void * pBits = nullptr;

         auto hbitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);

         const int iStride = (3 * iBitCount / 8 + 3) / 4 * 4;

         for (int y = 0; y < 2; y++)
         {

            const int yStored = bTopDown ? y : 1 - y;

            for (int x = 0; x < 3; x++)
            {

               auto pixel = s_pixelaTopDown[y * 3 + x];

               ::memcpy((unsigned char *) pBits + yStored * iStride + x * (iBitCount / 8), &pixel, (size_t) iBitCount / 8);

            }

         }

         return hbitmap;

      }


      static void expect_upright(::image::image * pimage, const char * pszWhat, unsigned int uAlphaMask = 0xFFFFFFFFu, const unsigned int * pixelaExpected = s_pixelaTopDown)
      {

         ASSERT_TRUE(pimage) << pszWhat;

         ASSERT_EQ(pimage->m_size, ::size_type < int >(3, 2)) << pszWhat;

         pimage->map();

         for (int y = 0; y < 2; y++)
         {

            for (int x = 0; x < 3; x++)
            {

               EXPECT_EQ(*pimage->pixel_address(x, y) & uAlphaMask, pixelaExpected[y * 3 + x] & uAlphaMask) << pszWhat << " at " << x << "," << y;

            }

         }

      }


   };


} // namespace


TEST_F(BitmapImage, TopDownAndBottomUpSectionsGiveTheSameUprightImage)
{

   for (bool bTopDown : { true, false })
   {

      auto hbitmap = section(32, bTopDown);

      DIBSECTION dibsection{};

      ASSERT_TRUE(::GetObjectW(hbitmap, sizeof(dibsection), &dibsection));

      expect_upright(::windowing_win32::image_from_hbitmap(hbitmap), bTopDown ? "top-down" : "bottom-up");

      EXPECT_EQ(::GetObjectType(hbitmap), (DWORD) OBJ_BITMAP) << "the handle stays the caller's";

      ::DeleteObject(hbitmap);

   }

}


TEST_F(BitmapImage, ASectionsOwnMemoryIsCopiedWithPackedOrPaddedRows)
{

   // Not the bitmap's picture: an image of these pixels came from the described memory.
   const unsigned int pixelaMemory[] = { 0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu, 0xFFDDEEFFu, 0xFF102030u };

   // biSizeImage 0 means rows of four bytes per pixel; otherwise the stride is biSizeImage / height.
   struct case_t { const char * pszWhat; int iStridePixels; DWORD dwSizeImage; };

   const case_t cases[] =
   {
      { "biSizeImage 0, packed rows", 3, 0 },
      { "padded rows of five pixels", 5, 5 * 4 * 2 },
   };

   auto hbitmap = section(32, true);

   for (const auto & c : cases)
   {

      std::vector < unsigned int > memory((size_t) c.iStridePixels * 2, 0xFFFF00FFu);

      for (int y = 0; y < 2; y++)
      {

         ::memcpy(memory.data() + y * c.iStridePixels, pixelaMemory + y * 3, 3 * sizeof(unsigned int));

      }

      DIBSECTION dibsection{};

      ASSERT_TRUE(::GetObjectW(hbitmap, sizeof(dibsection), &dibsection));

      // Top-down as written: the system may report a top-down section with a positive height.
      dibsection.dsBmih.biHeight = -2;

      dibsection.dsBm.bmBits = memory.data();

      dibsection.dsBm.bmWidthBytes = c.iStridePixels * 4;

      dibsection.dsBmih.biSizeImage = c.dwSizeImage;

      expect_upright(::windowing_win32::image_from_described_hbitmap(hbitmap, dibsection), c.pszWhat, 0xFFFFFFFFu, pixelaMemory);

   }

   ::DeleteObject(hbitmap);

}


TEST_F(BitmapImage, OtherBitmapsAreReadTopDownThroughTheSystem)
{

   auto hbitmap24 = section(24, false);

   // Twenty-four bits have no alpha byte.
   expect_upright(::windowing_win32::image_from_hbitmap(hbitmap24), "24-bit section", 0x00FFFFFFu);

   ::DeleteObject(hbitmap24);

   auto hdcScreen = ::GetDC(nullptr);

   auto hbitmapDevice = ::CreateCompatibleBitmap(hdcScreen, 3, 2);

   ::ReleaseDC(nullptr, hdcScreen);

   ::SetBitmapBits(hbitmapDevice, sizeof(s_pixelaTopDown), s_pixelaTopDown);

   expect_upright(::windowing_win32::image_from_hbitmap(hbitmapDevice), "device bitmap", 0x00FFFFFFu);

   ::DeleteObject(hbitmapDevice);

   // One scan line read is a success too.
   auto hdcLine = ::GetDC(nullptr);

   auto hbitmapLine = ::CreateCompatibleBitmap(hdcLine, 3, 1);

   ::ReleaseDC(nullptr, hdcLine);

   ::SetBitmapBits(hbitmapLine, 3 * 4, s_pixelaTopDown);

   auto pimageLine = ::windowing_win32::image_from_hbitmap(hbitmapLine);

   ASSERT_TRUE(pimageLine) << "a bitmap of one row";

   pimageLine->map();

   EXPECT_EQ(*pimageLine->pixel_address(1, 0) & 0x00FFFFFFu, 0x0000FF00u);

   ::DeleteObject(hbitmapLine);

}


TEST_F(BitmapImage, AHandleThatIsNoBitmapGivesNoImage)
{

   auto hbrush = ::CreateSolidBrush(RGB(1, 2, 3));

   EXPECT_FALSE(::windowing_win32::image_from_hbitmap((HBITMAP) hbrush));

   ::DeleteObject(hbrush);

}


TEST_F(BitmapImage, ABitmapTooLargeForAnImageGivesNoImage)
{

   // 24000 x 24000 pixels need more than 2 GiB at 32 bits; the monochrome bitmap is 72 MB.
   auto hbitmap = ::CreateBitmap(24000, 24000, 1, 1, nullptr);

   ASSERT_TRUE(hbitmap);

   ::pointer < ::image::image > pimage;

   EXPECT_NO_THROW(pimage = ::windowing_win32::image_from_hbitmap(hbitmap));

   EXPECT_FALSE(pimage);

   ::DeleteObject(hbitmap);

}
