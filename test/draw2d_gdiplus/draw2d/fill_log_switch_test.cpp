#include "../gdiplus_test_support.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/trace/tracer.h"

#include <gtest/gtest.h>


TEST(Draw2dGdiplusFillLogSwitch, LargeFillsRaiseTheCurrentTracersLevels)
{

   ::draw2d_gdiplus_test::fixture fixture(64, 64);

   auto pgraphics = fixture.graphics();

   auto ptracer = pgraphics->tracer() ? pgraphics->tracer() : ::tracer::default_tracer();

   ASSERT_TRUE(ptracer);

   ptracer->m_uchLevel1 = 2;

   ptracer->m_uchLevel2 = 2;

   // Off: the property is added, empty, and nothing changes.
   pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 30, 30 }, ::color::color(0, 0, 0));

   EXPECT_TRUE(pgraphics->properties().find_property("log_fill_rectangle"));
   EXPECT_EQ(ptracer->m_uchLevel1, 2);

   static_cast < ::payload & >(pgraphics->find_or_add_property("log_fill_rectangle")) = true;

   // The smaller side must be above 24.
   pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 24, 60 }, ::color::color(0, 0, 0));

   EXPECT_EQ(ptracer->m_uchLevel1, 2);
   EXPECT_EQ(ptracer->m_uchLevel2, 2);

   pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 25, 60 }, ::color::color(0, 0, 0));

   EXPECT_EQ(ptracer->m_uchLevel1, 4);
   EXPECT_EQ(ptracer->m_uchLevel2, 0);

   ptracer->m_uchLevel1 = 2;

   ptracer->m_uchLevel2 = 2;

}
