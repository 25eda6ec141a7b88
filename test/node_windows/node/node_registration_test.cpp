#include "node_windows/node/node.h"
#include "windows_registration_rows.h"

#include "veru/factory/factory.h"
#include "veru/file/link.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


void node_windows_factory(::factory::factory * pfactory);


TEST(NodeWindows, RegistrationMakesItsNodeTheAnswerToPlatformNode)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   ::node_windows_factory(pfactory);

   auto pnode = pfactory->create < ::platform::node >(nullptr);

   ASSERT_TRUE(pnode);

   EXPECT_NE(dynamic_cast < ::node_windows::node * >(pnode.m_p), nullptr);

   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::file::link >())) << "the component's other items stay";

   for (const auto & row : ::windows_registration_test::lower_layer_rows())
   {

      EXPECT_EQ(::windows_registration_test::implementation_in(pfactory, row.m_pszInterface), row.m_pszImplementation) << row.m_pszInterface;

   }

}


TEST(NodeWindows, SystemColoursComeFromTheFixedTable)
{

   ::node_windows::node node;

   struct case_t { int m_iIndex; unsigned int m_uColor; };

   const case_t cases[] =
   {
      { 5, 0x7FFFFFFF }, { 15, 0x7FC8C0C0 }, { 16, 0x7F828A8A }, { 20, 0x7FE6EEEE }, { 21, 0x7F505A5A }, { 22, 0x7FD2DADA },
      { 0, 0x7F000000 }, { 4, 0x7F000000 }, { 6, 0x7F000000 }, { 14, 0x7F000000 }, { 17, 0x7F000000 }, { 19, 0x7F000000 }, { 23, 0x7F000000 },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(node.get_system_color(c.m_iIndex), c.m_uColor) << c.m_iIndex;

   }

}


TEST(NodeWindows, TimeZoneOffsetAddsTheBiasOfTheCurrentPeriod)
{

   EXPECT_DOUBLE_EQ(::node_windows::time_zone_offset_hours(-60, 0, -60, TIME_ZONE_ID_DAYLIGHT), 2.0);

   EXPECT_DOUBLE_EQ(::node_windows::time_zone_offset_hours(-60, 0, -60, TIME_ZONE_ID_STANDARD), 1.0);

   EXPECT_DOUBLE_EQ(::node_windows::time_zone_offset_hours(-60, -30, -60, TIME_ZONE_ID_STANDARD), 1.5) << "the standard bias joins in standard time";

   EXPECT_DOUBLE_EQ(::node_windows::time_zone_offset_hours(-60, -30, -60, TIME_ZONE_ID_UNKNOWN), 1.0) << "neither period: the bias alone";

   EXPECT_DOUBLE_EQ(::node_windows::time_zone_offset_hours(300, 0, -60, TIME_ZONE_ID_STANDARD), -5.0);

   ::node_windows::node node;

   DYNAMIC_TIME_ZONE_INFORMATION information{};

   auto uResult = ::GetDynamicTimeZoneInformation(&information);

   EXPECT_DOUBLE_EQ(node.get_time_zone_offset(), ::node_windows::time_zone_offset_hours(information.Bias, information.StandardBias, information.DaylightBias, uResult));

}


TEST(NodeWindows, UserNameIsTheSystemsInUtf8)
{

   ::node_windows::node node;

   wchar_t wsz[1024];

   DWORD dwSize = 1024;

   ASSERT_TRUE(::GetUserNameW(wsz, &dwSize));

   EXPECT_TRUE(node.get_user_name() == ::string(::scoped_string((const ::wd16_character *) wsz)));

   EXPECT_FALSE(node.get_user_name().is_empty());

}
