#include "nano_graphics_gdi_test_support.h"

#include "nano_graphics_gdi/graphics/device.h"
#include "veru/memory/memory.h"
#include "veru/nano/graphics/brush.h"
#include "veru/nano/graphics/font.h"
#include "veru/nano/graphics/icon.h"
#include "veru/nano/graphics/pen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>


namespace
{


   constexpr COLORREF g_crGdiDeviceWhite = RGB(255, 255, 255);


   // The smallest box holding every pixel that is not white; left > right when there is none.
   struct gdi_device_inked_box
   {

      int m_iLeft = 1 << 30;
      int m_iTop = 1 << 30;
      int m_iRight = -1;
      int m_iBottom = -1;

   };


   // A 24-bit picture file of one colour, two by two pixels.
   std::vector < unsigned char > gdi_device_bmp_file(unsigned char uchRed, unsigned char uchGreen, unsigned char uchBlue)
   {

      const unsigned int uRowBytes = 8;
      const unsigned int uPixelOffset = 14 + 40;
      const unsigned int uFileSize = uPixelOffset + 2 * uRowBytes;

      std::vector < unsigned char > bytea(uFileSize, 0);

      auto put = [&bytea](size_t iOffset, unsigned int u, int iBytes)
      {
         for (int i = 0; i < iBytes; i++)
         {
            bytea[iOffset + i] = (unsigned char) (u >> (8 * i));
         }
      };

      bytea[0] = 'B';
      bytea[1] = 'M';
      put(2, uFileSize, 4);
      put(10, uPixelOffset, 4);
      put(14, 40, 4);
      put(18, 2, 4);
      put(22, 2, 4);
      put(26, 1, 2);
      put(28, 24, 2);
      put(34, 2 * uRowBytes, 4);

      for (unsigned int uRow = 0; uRow < 2; uRow++)
      {
         for (unsigned int uColumn = 0; uColumn < 2; uColumn++)
         {
            auto iPixel = uPixelOffset + uRow * uRowBytes + uColumn * 3;
            bytea[iPixel] = uchBlue;
            bytea[iPixel + 1] = uchGreen;
            bytea[iPixel + 2] = uchRed;
         }
      }

      return bytea;

   }


   class GdiDevice :
      public ::testing::Test,
      public ::nano_graphics_gdi_test::fixture
   {
   public:


      std::unique_ptr < ::nano_graphics_gdi_test::surface > m_psurface;
      ::pointer < ::nano::graphics::device > m_pdevice;
      ::pointer < ::nano::graphics::brush > m_pbrushBack;
      ::pointer < ::nano::graphics::brush > m_pbrushText;
      ::pointer < ::nano::graphics::font > m_pfont;


      void SetUp() override
      {

         m_pdevice = make < ::nano::graphics::device >();

         reset_surface();

         m_pbrushBack = brush_of({ 0, 255, 0, 255 });

         m_pbrushText = brush_of({ 0, 0, 255, 255 });

         m_pfont = make < ::nano::graphics::font >();

         m_pfont->m_iPointSize = 15;

         m_pfont->m_strFaceName = "Tahoma";

      }


      // A white one for the next case; the device's origin and selections go with the old one.
      void reset_surface()
      {

         m_psurface = std::make_unique < ::nano_graphics_gdi_test::surface >(200, 100);

         m_pdevice->attach(m_psurface->m_hdc, { 200, 100 });

      }


      COLORREF pixel(int x, int y)
      {

         return m_psurface->pixel(x, y);

      }


      ::pointer < ::nano::graphics::brush > brush_of(const ::color::color & color)
      {

         auto pbrush = make < ::nano::graphics::brush >();

         pbrush->m_color = color;

         return pbrush;

      }


      ::pointer < ::nano::graphics::pen > pen_of(int iWidth, const ::color::color & color)
      {

         auto ppen = make < ::nano::graphics::pen >();

         ppen->m_iWidth = iWidth;

         ppen->m_color = color;

         return ppen;

      }


      gdi_device_inked_box inked_box()
      {

         gdi_device_inked_box box;

         for (int y = 0; y < 100; y++)
         {

            for (int x = 0; x < 200; x++)
            {

               if (pixel(x, y) == g_crGdiDeviceWhite)
               {

                  continue;

               }

               box.m_iLeft = std::min(box.m_iLeft, x);
               box.m_iTop = std::min(box.m_iTop, y);
               box.m_iRight = std::max(box.m_iRight, x);
               box.m_iBottom = std::max(box.m_iBottom, y);

            }

         }

         return box;

      }


      void draw(const char * psz, const ::rectangle_type < int > & rectangle, int iAlign, int iOptions)
      {

         m_pdevice->draw_text(psz, rectangle, (::enum_align) iAlign, (::enum_draw_text) iOptions, m_pbrushBack, m_pbrushText, m_pfont);

      }


   };


} // namespace


TEST_F(GdiDevice, DeviceDeletesOnlyTheContextItMade)
{

   auto pdeviceAlone = make < ::nano::graphics::device >();

   HDC hdcAlone = dynamic_cast < ::windows::nano::graphics::device * >(pdeviceAlone.get())->m_hdc;

   ASSERT_EQ(::GetObjectType(hdcAlone), (DWORD) OBJ_MEMDC);

   pdeviceAlone.release();

   EXPECT_EQ(::GetObjectType(hdcAlone), 0u);

   auto pdevice = make < ::nano::graphics::device >();

   HDC hdcOwn = dynamic_cast < ::windows::nano::graphics::device * >(pdevice.get())->m_hdc;

   ::nano_graphics_gdi_test::surface surfaceFirst(10, 10);

   ::nano_graphics_gdi_test::surface surfaceSecond(10, 10);

   pdevice->attach(surfaceFirst.m_hdc, { 10, 10 });

   EXPECT_EQ(::GetObjectType(hdcOwn), 0u);

   pdevice->attach(surfaceSecond.m_hdc, { 30, 20 });

   EXPECT_EQ(pdevice->m_size, (::size_type < int >{ 30, 20 }));

   pdevice.release();

   EXPECT_EQ(::GetObjectType(surfaceFirst.m_hdc), (DWORD) OBJ_MEMDC);
   EXPECT_EQ(::GetObjectType(surfaceSecond.m_hdc), (DWORD) OBJ_MEMDC);

}


TEST_F(GdiDevice, RectangleFillsWithTheBrushAndFramesWithThePenInsideTheBox)
{

   // A color with any alpha fills in its red, green and blue alone.
   auto pbrush = brush_of({ 0x11, 0x22, 0x33, 0x00 });

   for (int iWidth : { 1, 2 })
   {

      reset_surface();

      m_pdevice->rectangle({ 0, 0, 100, 50 }, pbrush, pen_of(iWidth, { 255, 0, 0, 255 }));

      for (int i = 0; i < iWidth; i++)
      {

         EXPECT_EQ(pixel(i, 25), RGB(255, 0, 0)) << "width " << iWidth << " left " << i;
         EXPECT_EQ(pixel(99 - i, 25), RGB(255, 0, 0)) << "width " << iWidth << " right " << i;
         EXPECT_EQ(pixel(50, i), RGB(255, 0, 0)) << "width " << iWidth << " top " << i;
         EXPECT_EQ(pixel(50, 49 - i), RGB(255, 0, 0)) << "width " << iWidth << " bottom " << i;

      }

      EXPECT_EQ(pixel(iWidth, 25), 0x332211u) << iWidth;
      EXPECT_EQ(pixel(99 - iWidth, 25), 0x332211u) << iWidth;
      EXPECT_EQ(pixel(50, 25), 0x332211u) << iWidth;
      EXPECT_EQ(pixel(100, 25), g_crGdiDeviceWhite) << iWidth;
      EXPECT_EQ(pixel(50, 50), g_crGdiDeviceWhite) << iWidth;

   }

}


TEST_F(GdiDevice, OffsetOriginMovesLaterDrawingUntilMovedBack)
{

   auto ppen = pen_of(1, { 255, 0, 0, 255 });

   m_pdevice->offset_origin(30, 20);

   m_pdevice->rectangle({ 0, 0, 10, 10 }, brush_of({ 0, 0, 0, 255 }), ppen);

   m_pdevice->offset_origin(-30, -20);

   m_pdevice->rectangle({ 0, 0, 10, 10 }, brush_of({ 0, 0, 255, 255 }), ppen);

   EXPECT_EQ(pixel(35, 25), RGB(0, 0, 0));
   EXPECT_EQ(pixel(5, 5), RGB(0, 0, 255));
   EXPECT_EQ(pixel(20, 15), g_crGdiDeviceWhite);

}


TEST_F(GdiDevice, TextIsMeasuredAsOneLine)
{

   auto sizeEmpty = m_pdevice->get_text_extent("", m_pfont);
   auto sizeLine = m_pdevice->get_text_extent("Hello", m_pfont);
   auto sizeBroken = m_pdevice->get_text_extent("Hello\nHello", m_pfont);

   EXPECT_EQ(sizeEmpty.cx, 0);
   EXPECT_GT(sizeLine.cx, 0);
   EXPECT_GT(sizeLine.cy, 0);
   EXPECT_EQ(sizeBroken.cy, sizeLine.cy);
   EXPECT_GT(sizeBroken.cx, sizeLine.cx);

}


TEST_F(GdiDevice, TextIsDrawnOnItsBackgroundColourAtItsAlignment)
{

   auto size = m_pdevice->get_text_extent("Hello", m_pfont);

   struct case_t { const char * m_psz; int m_iAlign; int m_iOptions; int m_iLeft; int m_iTop; int m_iLines; };

   const case_t casea[] =
   {
      { "Hello", 0x03, 0x00, 10, 10, 1 },
      { "Hello\r\nHello", 0x03, 0x00, 10, 10, 2 },
      { "Hello", 0x08, 0x00, 190 - size.cx, 10, 1 },
      { "Hello", 0x28, 0x00, 190 - size.cx, 10, 1 },
      { "Hello", 0x20, 0x00, 10 + (180 - size.cx) / 2, 10, 1 },
      { "Hello", 0x14, 0x10, 10, 90 - size.cy, 1 },
      { "Hello", 0x30, 0x10, 10 + (180 - size.cx) / 2, 10 + (80 - size.cy) / 2, 1 },
   };

   for (const auto & c : casea)
   {

      reset_surface();

      draw(c.m_psz, { 10, 10, 190, 90 }, c.m_iAlign, c.m_iOptions);

      auto box = inked_box();

      EXPECT_EQ(box.m_iLeft, c.m_iLeft) << "align " << c.m_iAlign;
      EXPECT_EQ(box.m_iTop, c.m_iTop) << "align " << c.m_iAlign;
      EXPECT_EQ(box.m_iRight, c.m_iLeft + size.cx - 1) << "align " << c.m_iAlign;
      EXPECT_EQ(box.m_iBottom, c.m_iTop + c.m_iLines * size.cy - 1) << "align " << c.m_iAlign;

      // The text cell is filled with the background colour around the letters.
      EXPECT_EQ(pixel(box.m_iLeft, box.m_iTop), RGB(0, 255, 0)) << "align " << c.m_iAlign;

      bool bTextColour = false;

      for (int y = box.m_iTop; y <= box.m_iBottom && !bTextColour; y++)
      {

         for (int x = box.m_iLeft; x <= box.m_iRight && !bTextColour; x++)
         {

            bTextColour = pixel(x, y) == RGB(0, 0, 255);

         }

      }

      EXPECT_TRUE(bTextColour) << "align " << c.m_iAlign;

   }

}


TEST_F(GdiDevice, IconDrawsItsPictureStretchedIntoTheBox)
{

   auto bytea = gdi_device_bmp_file(255, 0, 0);

   auto picon = make < ::nano::graphics::icon >();

   picon->load(::memory(bytea.data(), (memsize) bytea.size()));

   m_pdevice->draw_icon(picon, 20, 10, 40, 30);

   auto box = inked_box();

   EXPECT_EQ(pixel(40, 25), RGB(255, 0, 0));
   EXPECT_GE(box.m_iLeft, 20);
   EXPECT_GE(box.m_iTop, 10);
   EXPECT_LE(box.m_iRight, 59);
   EXPECT_LE(box.m_iBottom, 39);
   EXPECT_GE(box.m_iRight - box.m_iLeft, 35);
   EXPECT_GE(box.m_iBottom - box.m_iTop, 25);

}


TEST_F(GdiDevice, IconsWithoutAPictureDrawNothing)
{

   const char szNoPicture[] = "this is not a picture";

   auto piconGarbage = make < ::nano::graphics::icon >();

   piconGarbage->load(szNoPicture, sizeof(szNoPicture));

   auto piconEmpty = make < ::nano::graphics::icon >();

   piconEmpty->load(szNoPicture, 0);

   auto piconUnloaded = make < ::nano::graphics::icon >();

   auto piconOther = ::pointer < ::nano::graphics::icon >::adopt(new ::nano::graphics::icon());

   // A load that fails takes the picture of the load before it away.
   auto bytea = gdi_device_bmp_file(255, 0, 0);

   auto piconReloaded = make < ::nano::graphics::icon >();

   piconReloaded->load(bytea.data(), (memsize) bytea.size());

   piconReloaded->load(szNoPicture, 0);

   for (::nano::graphics::icon * picon : { piconGarbage.get(), piconEmpty.get(), piconUnloaded.get(), piconOther.get(), piconReloaded.get(), (::nano::graphics::icon *) nullptr })
   {

      m_pdevice->draw_icon(picon, 0, 0, 100, 100);

   }

   EXPECT_LT(inked_box().m_iRight, 0);

}


TEST_F(GdiDevice, WrappedLinesAreDrawnOneBelowTheOtherWithoutOverlap)
{

   auto sizeRow = m_pdevice->get_text_extent("Hello", m_pfont);

   // Room for one word a row: each line wraps into two rows.
   const ::rectangle_type < int > rectangle = { 10, 5, 10 + sizeRow.cx + 4, 95 };

   auto pdeviceFresh = make < ::nano::graphics::device >();

   EXPECT_EQ(pdeviceFresh->get_line_height("Hello Hello", rectangle, ::e_draw_text_word_break, m_pfont), 2 * sizeRow.cy) << "rows of its font on a device that drew nothing yet";

   draw("Hello Hello", rectangle, 0x03, ::e_draw_text_word_break);

   auto boxFirst = inked_box();

   ASSERT_EQ(boxFirst.m_iBottom, 5 + 2 * sizeRow.cy - 1) << "the first line alone takes two rows";

   std::vector < COLORREF > craFirst;

   for (int y = 0; y <= boxFirst.m_iBottom; y++)
   {

      for (int x = 0; x < 200; x++)
      {

         craFirst.push_back(pixel(x, y));

      }

   }

   reset_surface();

   draw("Hello Hello\nWorld World", rectangle, 0x03, ::e_draw_text_word_break);

   EXPECT_EQ(inked_box().m_iBottom, 5 + 4 * sizeRow.cy - 1) << "the second line starts below the first's bottom";

   size_t iPixel = 0;

   int iOverdrawn = 0;

   for (int y = 0; y <= boxFirst.m_iBottom; y++)
   {

      for (int x = 0; x < 200; x++)
      {

         iOverdrawn += pixel(x, y) != craFirst[iPixel++];

      }

   }

   EXPECT_EQ(iOverdrawn, 0) << "pixels of the first line changed by the second";

}
