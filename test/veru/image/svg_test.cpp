#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/imaging.h"
#include "veru/platform/system.h"
#include "veru/memory/memory.h"
#include "veru/image/svg/svg_picture.h"
#include "veru/image/svg/svg_rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>


namespace
{


   // A 20 × 20 BGRA buffer with one drawing rasterised into it.
   struct svg_pixels
   {

      int m_iSide = 20;
      std::vector < unsigned char > m_bytea = std::vector < unsigned char >(20 * 20 * 4);

      explicit svg_pixels(const char * pszText, int iByteOrder = 0)
      {
         auto ppicture = ::image::parse_svg(pszText, 96.0f);
         EXPECT_TRUE(ppicture) << pszText;
         if (!ppicture)
         {
            return;
         }
         ::image::svg_rasterizer rasterizer;
         rasterizer.m_iByteOrder = iByteOrder;
         rasterizer.rasterize(*ppicture, 0.0f, 0.0f, 1.0f, m_bytea.data(), m_iSide, m_iSide, m_iSide * 4);
      }

      const unsigned char * at(int x, int y) const { return m_bytea.data() + (y * m_iSide + x) * 4; }

      int alpha(int x, int y) const { return at(x, y)[3]; }

      double covered_area() const
      {
         double d = 0.0;
         for (int y = 0; y < m_iSide; y++)
         {
            for (int x = 0; x < m_iSide; x++)
            {
               d += alpha(x, y) / 255.0;
            }
         }
         return d;
      }

   };


   ::pointer < ::image::image > new_svg_image()
   {
      return ::pointer < ::image::image >::adopt(new ::image::image());
   }


} // namespace


TEST(SvgRasterizer, FilledSquareCoversExactlyItsPixelsInEitherByteOrder)
{

   const char * pszText = "<svg width='20' height='20'><rect x='5' y='5' width='10' height='10' fill='#ff8000'/></svg>";

   svg_pixels pixels(pszText);

   svg_pixels pixelsRgba(pszText, 1);

   for (int y = 0; y < 20; y++)
   {

      for (int x = 0; x < 20; x++)
      {

         bool bInside = x >= 5 && x < 15 && y >= 5 && y < 15;

         ASSERT_EQ(pixels.alpha(x, y), bInside ? 255 : 0) << x << "," << y;

      }

   }

   EXPECT_EQ(pixels.at(7, 7)[0], 0x00);
   EXPECT_EQ(pixels.at(7, 7)[1], 0x80);
   EXPECT_EQ(pixels.at(7, 7)[2], 0xff);
   EXPECT_EQ(pixelsRgba.at(7, 7)[0], 0xff);
   EXPECT_EQ(pixelsRgba.at(7, 7)[2], 0x00);

   // Hexadecimal digits and colour names are read without regard to case; rgb() takes
   // numbers or percentages; a style's values may stand between spaces.
   struct colour_case { const char * m_pszFill; unsigned char m_uchBlue; unsigned char m_uchGreen; unsigned char m_uchRed; };

   const colour_case colourcasea[] =
   {
      { "fill='#FF8000'", 0x00, 0x80, 0xff },
      { "fill='#F80'", 0x00, 0x88, 0xff },
      { "fill='#AbCdEf'", 0xef, 0xcd, 0xab },
      { "fill='RED'", 0x00, 0x00, 0xff },
      { "fill='Blue'", 0xff, 0x00, 0x00 },
      { "fill='rgb(255, 128, 0)'", 0x00, 0x80, 0xff },
      { "fill='rgb(0%, 100%, 100%)'", 0xff, 0xff, 0x00 },
      { "style='stroke: none ; fill : blue'", 0xff, 0x00, 0x00 },
   };

   for (const auto & c : colourcasea)
   {

      std::string strText = std::string("<svg width='20' height='20'><rect width='10' height='10' ") + c.m_pszFill + "/></svg>";

      svg_pixels pixelsColour(strText.c_str());

      EXPECT_EQ(pixelsColour.at(3, 3)[0], c.m_uchBlue) << c.m_pszFill;
      EXPECT_EQ(pixelsColour.at(3, 3)[1], c.m_uchGreen) << c.m_pszFill;
      EXPECT_EQ(pixelsColour.at(3, 3)[2], c.m_uchRed) << c.m_pszFill;
      EXPECT_EQ(pixelsColour.alpha(3, 3), 255) << c.m_pszFill;

   }

}


TEST(SvgRasterizer, StrokedLineCoversItsWidthWithButtEnds)
{

   svg_pixels pixels("<svg width='20' height='20'><line x1='2' y1='10' x2='18' y2='10' stroke='lime' stroke-width='2'/></svg>");

   for (int x = 0; x < 20; x++)
   {

      int iExpected = x >= 2 && x < 18 ? 255 : 0;

      EXPECT_EQ(pixels.alpha(x, 9), iExpected) << x;
      EXPECT_EQ(pixels.alpha(x, 10), iExpected) << x;
      EXPECT_EQ(pixels.alpha(x, 8), 0) << x;
      EXPECT_EQ(pixels.alpha(x, 11), 0) << x;

   }

   EXPECT_EQ(pixels.at(5, 9)[1], 255);

}


TEST(SvgRasterizer, AreasOfCirclesViewBoxesAndTransformsAreWhereTheDrawingPutsThem)
{

   struct case_t { const char * m_pszText; double m_dArea; double m_dTolerance; };

   const case_t casea[] =
   {
      { "<svg width='20' height='20'><circle cx='10' cy='10' r='8'/></svg>", 3.14159265 * 64.0, 1.5 },
      { "<svg width='20' height='20' viewBox='0 0 10 10'><rect width='5' height='5'/></svg>", 100.0, 0.01 },
      { "<svg width='20' height='20'><rect width='2' height='2' transform='translate(4 4) scale(3)'/></svg>", 36.0, 0.01 },
      { "<svg width='20' height='20'><rect x='5' y='5' width='10' height='10' transform='rotate(45 10 10)'/></svg>", 100.0, 1.0 },
      { "<svg width='20' height='20'><path d='M2 2 H18 V18 H2 Z M6 6 H14 V14 H6 Z' fill-rule='evenodd'/></svg>", 256.0 - 64.0, 0.01 },
      { "<svg width='20' height='20'><path d='M2 2 H18 V18 H2 Z M6 6 H14 V14 H6 Z'/></svg>", 256.0, 0.01 },
      { "<svg width='20' height='20'><g display='none'><rect width='9' height='9'/></g><defs><rect width='9' height='9'/></defs></svg>", 0.0, 0.0 },
      { "<svg width='20' height='20'><polygon points='0,0 20,0 0,20' fill='red' fill-opacity='0.5'/></svg>", 200.0 * 0.5, 1.5 },
      // A triangle and, beyond its long side, the segment under the curve: two thirds of the
      // triangle of the curve's ends and control point.
      { "<svg width='20' height='20'><path d='M0 0 Q 20 0 20 20 L0 20 Z'/></svg>", 200.0 + 200.0 * 2.0 / 3.0, 1.5 },
      { "<svg width='20' height='20'><path d='M0 0 C 10 0 20 0 20 16 L0 16 Z'/></svg>", 280.0, 1.5 },
      { "<svg width='20' height='20'><rect width='20' height='20' rx='5'/></svg>", 400.0 - (4.0 - 3.14159265) * 25.0, 1.5 },
      // The large arc of a circle of radius 5 over a chord of 8: the circle less the small segment.
      { "<svg width='20' height='20'><path d='M6 10 A 5 5 0 1 0 14 10 Z'/></svg>", 78.54 - 11.18, 1.5 },
      { "<svg width='20' height='20'><path d='M5 10 H15' stroke='black' stroke-width='6' stroke-linecap='round'/></svg>", 60.0 + 3.14159265 * 9.0, 1.5 },
   };

   for (const auto & c : casea)
   {

      svg_pixels pixels(c.m_pszText);

      EXPECT_NEAR(pixels.covered_area(), c.m_dArea, c.m_dTolerance) << c.m_pszText;

   }

}


TEST(SvgRasterizer, OverlappingPiecesOfOneStrokeArePaintedOnce)
{

   svg_pixels pixels("<svg width='20' height='20'><polyline points='2,2 18,10 2,18' fill='none' stroke='#000' stroke-opacity='0.5' stroke-width='4'/></svg>");

   int iMaximum = 0;

   for (int y = 0; y < 20; y++)
   {

      for (int x = 0; x < 20; x++)
      {

         iMaximum = std::max(iMaximum, pixels.alpha(x, y));

      }

   }

   EXPECT_EQ(iMaximum, 128);

}


TEST(SvgParser, SizesFollowUnitsAndTheDpi)
{

   struct case_t { const char * m_pszText; float m_fDpi; float m_fWidth; float m_fHeight; };

   const case_t casea[] =
   {
      { "<svg width='100.7' height='50.2'/>", 96.0f, 100.7f, 50.2f },
      { "<svg width='1in' height='2cm'/>", 96.0f, 96.0f, 96.0f * 2.0f / 2.54f },
      { "<svg width='1in' height='72pt'/>", 300.0f, 300.0f, 300.0f },
      { "<svg width='1in' height='1in'/>", 0.0f, 96.0f, 96.0f },
      { "<svg width='1in' height='1in'/>", -5.0f, 96.0f, 96.0f },
      { "<svg viewBox='0 0 30 40'/>", 96.0f, 30.0f, 40.0f },
      { "<?xml version='1.0'?><!-- made by hand --><!DOCTYPE svg><svg width='5px' height='6'/>", 96.0f, 5.0f, 6.0f },
   };

   for (const auto & c : casea)
   {

      auto ppicture = ::image::parse_svg(c.m_pszText, c.m_fDpi);

      ASSERT_TRUE(ppicture) << c.m_pszText;

      EXPECT_NEAR(ppicture->m_fWidth, c.m_fWidth, 0.01f) << c.m_pszText;

      EXPECT_NEAR(ppicture->m_fHeight, c.m_fHeight, 0.01f) << c.m_pszText;

   }

}


TEST(SvgParser, MalformedOrOversizedTextIsRefused)
{

   std::string strDeep = "<svg width='4' height='4'>";

   for (int i = 0; i < 200; i++)
   {

      strDeep += "<g>";

   }

   const std::string straText[] =
   {
      "",
      "<sv",
      "<html><svg/></html>",
      "<SVG width='4' height='4'/>",
      "<svg width='4' height='4'><g></svg>",
      "<svg width='4' height='4'><rect width='1 height='1'/></svg>",
      "<svg width='4' height='4'><!-- never closed </svg>",
      "<svg width='99999' height='4'/>",
      "<svg width='-3' height='4'/>",
      strDeep,
   };

   for (const auto & strText : straText)
   {

      EXPECT_FALSE(::image::parse_svg(strText.c_str(), 96.0f)) << strText.substr(0, 60);

   }

}


TEST(SvgImage, LoadSizesTheImageFromACopyOfTheTextAndRenderDrawsAtItsOwnSize)
{

   // The bytes go on past the drawing with no NUL, and must come back unchanged.
   std::string strText = "<svg width='100.7' height='50.2'><rect width='10' height='10' fill='blue'/></svg>";

   std::string strBlock = strText + "\x01\x02";

   std::string strBefore = strBlock;

   auto pimage = new_svg_image();

   ASSERT_TRUE(pimage->load_svg(strBlock.data(), (long long) strText.size(), 0.0));

   EXPECT_EQ(strBlock, strBefore);

   EXPECT_EQ(pimage->m_size.cx, 100);

   EXPECT_EQ(pimage->m_size.cy, 50);

   pimage->map();

   EXPECT_EQ(*pimage->pixel_address(5, 5), 0xff0000ffu);

   EXPECT_EQ(*pimage->pixel_address(50, 25), 0u);

   pimage->unmap();

   // One inch is 300 pixels when rendered: the whole 100 × 50 image is covered.
   std::string strInch = "<svg width='1in' height='1in'><rect width='1in' height='1in' fill='#00ff00'/></svg>";

   pimage->render_svg(strInch.data(), (long long) strInch.size());

   pimage->map();

   EXPECT_EQ(*pimage->pixel_address(99, 49), 0xff00ff00u);

   pimage->unmap();

}


TEST(SvgImage, TextThatDoesNotParseThrowsAndAnEmptyDrawingMakesNoImage)
{

   auto pimage = new_svg_image();

   std::string strBad = "<svg width='4'";

   EXPECT_THROW(pimage->load_svg(strBad.data(), (long long) strBad.size(), 96.0), ::exception);

   EXPECT_THROW(pimage->render_svg(strBad.data(), (long long) strBad.size()), ::exception);

   std::string strEmpty = "<svg width='0.5' height='4'/>";

   EXPECT_FALSE(pimage->load_svg(strEmpty.data(), (long long) strEmpty.size(), 96.0));

   // One row past 64 Mi pixels: more than a drawing may ask for.
   std::string strHuge = "<svg width='8192' height='8193'/>";

   EXPECT_FALSE(pimage->load_svg(strHuge.data(), (long long) strHuge.size(), 96.0));

   EXPECT_EQ(pimage->m_size.cx, 0);

}


TEST(SvgImage, TheImageContextLoadsSvgBytesAsAPremultipliedPictureAndLeavesOtherBytes)
{

   auto pcontext = ::pointer < ::image::image_context >::adopt(new ::image::image_context());

   std::string strText = "<?xml version='1.0'?><!-- half white --><svg width='4' height='2'><rect width='4' height='2' fill='white' fill-opacity='0.5'/></svg>";

   ::memory memory(strText.data(), (memsize) strText.size());

   auto pimage = new_svg_image();

   pcontext->load_svg_from_memory(pimage, memory);

   ASSERT_EQ(pimage->m_estatus, ::success);

   ASSERT_EQ(pimage->m_size.cx, 4);

   pimage->map();

   EXPECT_EQ(*pimage->pixel_address(1, 1), 0x807f7f7fu) << "255 at alpha 128 is stored as 127";

   pimage->unmap();

   // Too short, capital letters, or no "<svg" at all: the image is left as it was.
   for (const char * pszOther : { "<sv", "<SVG width='4' height='2'/>", "<html width='4' height='2'/>" })
   {

      std::string strOther(pszOther);

      ::memory memoryOther(strOther.data(), (memsize) strOther.size());

      auto pimageOther = new_svg_image();

      auto estatusBefore = pimageOther->m_estatus;

      EXPECT_NO_THROW(pcontext->load_svg_from_memory(pimageOther, memoryOther)) << pszOther;

      EXPECT_EQ(pimageOther->m_size.cx, 0) << pszOther;

      EXPECT_EQ(pimageOther->m_estatus, estatusBefore) << pszOther;

   }

}


TEST(SvgImage, TheSystemsImagingDepartmentRasterisesInEitherByteOrder)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   auto pimage = new_svg_image();
   std::string strText = "<svg width='4' height='4'><rect width='2' height='4' fill='#0000ff'/></svg>";
   ASSERT_TRUE(pimage->load_svg(strText.data(), (long long) strText.size(), 96.0));
   EXPECT_EQ(*pimage->pixel_address(0, 0), 0xFF0000FFu) << "blue first in B, G, R, A bytes: the system's department drew it";
   EXPECT_EQ(*pimage->pixel_address(3, 0), 0u);
   auto ppicture = ::image::parse_svg(strText.c_str(), 96.0f);
   ASSERT_TRUE(ppicture);
   pimage->map();
   ASSERT_TRUE(psystem->imaging()->rasterize_svg(pimage, *ppicture, 1));
   EXPECT_EQ(*pimage->pixel_address(0, 0), 0xFFFF0000u) << "red-green-blue-alpha order puts blue in the third byte";
   auto pimageEmpty = new_svg_image();
   EXPECT_FALSE(psystem->imaging()->rasterize_svg(pimageEmpty, *ppicture, 0)) << "no pixels to draw into";
}
