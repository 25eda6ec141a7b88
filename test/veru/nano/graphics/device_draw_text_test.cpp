#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/nano/graphics/device.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>


namespace
{


   struct nano_graphics_drawn_line
   {

      std::string m_str;
      ::rectangle_type < int > m_rectangle;

   };


   // Lines 10 units high; it records what the line-by-line drawing asks of it.
   class nano_graphics_recording_device :
      public ::nano::graphics::device
   {
   public:


      std::vector < nano_graphics_drawn_line > m_linea;
      int m_iMeasureCount = 0;
      bool m_bMeasureFails = false;


      void _draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont) override
      {

         m_linea.push_back({ str.c_str(), rectangleText });

      }


      ::size_type < int > get_text_extent(const ::string & str, ::nano::graphics::font * pfont) override
      {

         m_iMeasureCount++;

         if (m_bMeasureFails)
         {

            ::throw_exception(::error_failed);

         }

         return { (int) str.length() * 6, 10 };

      }


   };


   // Characters 6 units wide wrap at the rectangle's width into rows 10 units high.
   class nano_graphics_wrapping_device :
      public nano_graphics_recording_device
   {
   public:


      int get_line_height(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_draw_text & edrawtext, ::nano::graphics::font * pfont) override
      {

         auto iWidth = rectangleText.right - rectangleText.left;

         auto iRows = std::max(1, ((int) str.length() * 6 + iWidth - 1) / iWidth);

         return iRows * get_text_extent(str, pfont).cy;

      }


   };


   void nano_graphics_draw(nano_graphics_recording_device & device, const char * psz, const ::rectangle_type < int > & rectangle, int iAlign)
   {

      device.draw_text(psz, rectangle, (::enum_align) iAlign, ::e_draw_text_word_break, nullptr, nullptr, nullptr);

   }


} // namespace


TEST(NanoGraphicsDrawText, TopLeftTextIsDrawnLineByLineEachOneLineBelowTheLast)
{

   struct case_t { const char * m_psz; int m_iAlign; std::vector < std::string > m_straExpected; };

   const case_t casea[] =
   {
      { "single", 0x03, { "single" } },
      { "single", 0x00, { "single" } },
      { "first\r\nsecond\nthird", 0x03, { "first", "second", "third" } },
      { "first\rsecond", 0x01, { "first", "second" } },
      { "", 0x03, { "" } },
   };

   for (const auto & c : casea)
   {

      nano_graphics_recording_device device;

      nano_graphics_draw(device, c.m_psz, { 5, 20, 300, 200 }, c.m_iAlign);

      ASSERT_EQ(device.m_linea.size(), c.m_straExpected.size()) << c.m_psz;

      EXPECT_EQ(device.m_iMeasureCount, (int) c.m_straExpected.size()) << c.m_psz;

      for (size_t i = 0; i < device.m_linea.size(); i++)
      {

         const ::rectangle_type < int > rectangleExpected = { 5, 20 + 10 * (int) i, 300, 200 };

         EXPECT_EQ(device.m_linea[i].m_str, c.m_straExpected[i]) << c.m_psz << " line " << i;

         EXPECT_EQ(device.m_linea[i].m_rectangle, rectangleExpected) << c.m_psz << " line " << i;

      }

   }

}


TEST(NanoGraphicsDrawText, AlignmentThatPlacesTheWholeTextDrawsItInOneCall)
{

   for (int iAlign : { 0x04, 0x08, 0x10, 0x20, 0x30, 0x22 })
   {

      nano_graphics_recording_device device;

      nano_graphics_draw(device, "first\r\nsecond\nthird", { 0, 0, 100, 100 }, iAlign);

      ASSERT_EQ(device.m_linea.size(), 1u) << iAlign;

      EXPECT_EQ(device.m_linea[0].m_str, "first\r\nsecond\nthird") << iAlign;

      EXPECT_EQ(device.m_linea[0].m_rectangle, (::rectangle_type < int >{ 0, 0, 100, 100 })) << iAlign;

      EXPECT_EQ(device.m_iMeasureCount, 0) << iAlign;

   }

}


TEST(NanoGraphicsDrawText, LinesStopOnceTheTopPassesTheBottom)
{

   struct case_t { int m_iTop; int m_iBottom; size_t m_cExpected; };

   // A top equal to the bottom still draws the next line; a top the next line would carry past
   // the end of int is past any bottom.
   const case_t casea[] = { { 0, 9, 1 }, { 0, 10, 2 }, { 0, 19, 2 }, { 0, 20, 3 }, { INT_MAX - 5, INT_MAX, 1 }, { INT_MAX - 10, INT_MAX, 2 } };

   for (const auto & c : casea)
   {

      nano_graphics_recording_device device;

      nano_graphics_draw(device, "a\nb\nc\nd", { 0, c.m_iTop, 100, c.m_iBottom }, 0x03);

      EXPECT_EQ(device.m_linea.size(), c.m_cExpected) << "top " << c.m_iTop << ", bottom " << c.m_iBottom;

   }

}


TEST(NanoGraphicsDrawText, FailedMeasuringReachesTheCaller)
{

   nano_graphics_recording_device device;

   device.m_bMeasureFails = true;

   try
   {

      nano_graphics_draw(device, "a\nb", { 0, 0, 100, 100 }, 0x03);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_failed);

   }

   EXPECT_EQ(device.m_linea.size(), 1u);

}


TEST(NanoGraphicsDrawText, EachLineAdvancesByTheRowsItWrapsInto)
{

   nano_graphics_wrapping_device device;

   // 20 characters in 60 units wrap into two rows, 10 into one, an empty line takes one.
   nano_graphics_draw(device, "aaaaaaaaaaaaaaaaaaaa\nbbbbbbbbbb\n\nc", { 0, 0, 60, 200 }, 0x03);

   const int iaTop[] = { 0, 20, 30, 40 };

   ASSERT_EQ(device.m_linea.size(), std::size(iaTop));

   for (size_t i = 0; i < device.m_linea.size(); i++)
   {

      EXPECT_EQ(device.m_linea[i].m_rectangle.top, iaTop[i]) << "line " << i;

   }

}
