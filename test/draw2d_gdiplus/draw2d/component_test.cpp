#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/gdiplus/startup.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/path.h"
#include "veru/image/image.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <set>
#include <string>


TEST(Draw2dGdiplusComponent, RegistersExactlyItsTenInterfaces)
{
   ::factory::factory factory;
   factory.add_factory_item < ::draw2d::brush, ::draw2d::brush >();
   draw2d_gdiplus_factory(&factory);
   std::set < std::string > keys;
   for (auto & node : factory)
   {
      keys.insert(node.m_key.as_string().c_str());
   }
   const std::set < std::string > expected = { "image::image", "draw2d::graphics", "draw2d::bitmap", "draw2d::pen",
      "draw2d::brush", "draw2d::region", "write_text::font", "write_text::internal_font", "draw2d::path", "draw2d::draw2d" };
   EXPECT_EQ(keys, expected);
   EXPECT_STREQ(factory.get_item(::factory::key_of < ::draw2d::path >())->implementation_type_name().c_str(), "draw2d_gdiplus::path");
   EXPECT_STREQ(factory.get_item(::factory::key_of < ::image::image >())->implementation_type_name().c_str(), "draw2d_gdiplus::image");
   EXPECT_STREQ(factory.get_item(::factory::key_of < ::draw2d::brush >())->implementation_type_name().c_str(), "draw2d_gdiplus::brush") << "the earlier item is replaced";
}


TEST(Draw2dGdiplusComponent, DepartmentAsksForLayeredWindowsAndTheWin32Text)
{
   ::draw2d_gdiplus::draw2d draw2d;
   struct case_t { unsigned int uExStyle; unsigned int uExpected; };
   const case_t cases[] = { { 0, 0x80000 }, { 0x88, 0x80088 } };
   for (const auto & c : cases)
   {
      unsigned int uExStyle = c.uExStyle;
      unsigned int uStyle = 0x10CF0000;
      draw2d.adjust_window_styles(uExStyle, uStyle);
      EXPECT_EQ(uExStyle, c.uExpected);
      EXPECT_EQ(uStyle, 0x10CF0000u);
   }
   EXPECT_STREQ(draw2d.write_text_default_implementation().c_str(), "win32");
}


TEST(Draw2dGdiplusComponent, StartsGdiplusPerDepartmentLifetimeAndOnceForSeveral)
{
   ASSERT_FALSE(::draw2d_gdiplus::is_gdiplus_started()) << "no department of another test may be alive";
   auto before = ::draw2d_gdiplus::gdiplus_calls();
   {
      ::draw2d_gdiplus::draw2d draw2d;
      draw2d.initialize(nullptr);
      EXPECT_TRUE(draw2d.m_papi) << "the interface's own initialisation ran";
   }
   auto between = ::draw2d_gdiplus::gdiplus_calls();
   EXPECT_EQ(between.m_iStartup - before.m_iStartup, 1) << "initialize starts nothing more";
   EXPECT_EQ(between.m_iShutdown - before.m_iShutdown, 1);
   {
      ::draw2d_gdiplus::draw2d draw2d1;
      {
         ::draw2d_gdiplus::draw2d draw2d2;
      }
      EXPECT_TRUE(::draw2d_gdiplus::is_gdiplus_started()) << "the first department still draws";
   }
   auto after = ::draw2d_gdiplus::gdiplus_calls();
   EXPECT_EQ(after.m_iStartup - between.m_iStartup, 1);
   EXPECT_EQ(after.m_iShutdown - between.m_iShutdown, 1);
   EXPECT_FALSE(::draw2d_gdiplus::is_gdiplus_started());
   // A let-go with no user left counts nothing: the next department still ends GDI+ with its life.
   ::draw2d_gdiplus::release_gdiplus_user();
   ::draw2d_gdiplus::release_gdiplus_user();
   {
      ::draw2d_gdiplus::draw2d draw2d;
   }
   EXPECT_FALSE(::draw2d_gdiplus::is_gdiplus_started());
   EXPECT_EQ(::draw2d_gdiplus::gdiplus_calls().m_iShutdown - after.m_iShutdown, 1);
}


TEST(Draw2dGdiplusComponent, FailedStartupLeavesNothingAndALaterOneWorks)
{
   ASSERT_FALSE(::draw2d_gdiplus::is_gdiplus_started());
   EXPECT_THROW(::draw2d_gdiplus::defer_gdiplus_startup(99), ::exception);
   EXPECT_FALSE(::draw2d_gdiplus::is_gdiplus_started()) << "the guard is reset";
   auto before = ::draw2d_gdiplus::gdiplus_calls();
   {
      ::draw2d_gdiplus::draw2d draw2d;
      EXPECT_TRUE(::draw2d_gdiplus::is_gdiplus_started());
   }
   auto after = ::draw2d_gdiplus::gdiplus_calls();
   EXPECT_EQ(after.m_iStartup - before.m_iStartup, 1);
   EXPECT_EQ(after.m_iShutdown - before.m_iShutdown, 1);
}
