#include "veru/platform/application.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   ::pointer < ::platform::application > new_identified_application(const char * pszAppId)
   {

      auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

      papplication->m_strAppId = pszAppId;

      return papplication;

   }


   std::string identity_text(const ::string & str)
   {

      return str.c_str();

   }


} // namespace


TEST(ApplicationIdentity, TextsDeriveFromTheId)
{

   struct case_t { const char * m_pszId; const char * m_pszRoot; const char * m_pszCode; const char * m_pszAppRoot; const char * m_pszTitle; const char * m_pszReverse; const char * m_pszName; };

   const case_t cases[] =
   {
      { "a/b/c", "a", "b/c", "a", "b c", "com.a.b.c", "a_b_c" },
      { "Halvern/VestrelPro", "Halvern", "VestrelPro", "Halvern", "VestrelPro", "com.Halvern.VestrelPro", "Halvern_VestrelPro" },
      { "solo", "solo", "", "", "", "com.solo", "solo" },
      { "x/my_app-one.two", "x", "my_app-one.two", "x", "my app one two", "com.x.my-app-one.two", "x_my_app_one.two" },
   };

   for (auto & c : cases)
   {

      auto papplication = new_identified_application(c.m_pszId);

      papplication->initialize_application_id();

      EXPECT_EQ(identity_text(papplication->m_strAppRoot), c.m_pszRoot) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->m_strAppCode), c.m_pszCode) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->app_root()), c.m_pszAppRoot) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->title()), c.m_pszTitle) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->reverse_domain_id()), c.m_pszReverse) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->app_name()), c.m_pszName) << c.m_pszId;

   }

}


TEST(ApplicationIdentity, AboutTextNamesTheApplicationItsIdAndReleaseTime)
{

   auto papplication = new_identified_application("Halvern/VestrelPro");

   papplication->m_strAppName = "Vestrel Pro";

   EXPECT_EQ(identity_text(papplication->app_name()), "Vestrel Pro");

   EXPECT_EQ(identity_text(papplication->about_box_text()), "About\n\nVestrel Pro\nApplication ID: Halvern/VestrelPro\nRelease Time: (not set)");

}


TEST(ApplicationFlags, DefaultsFillOnlyWhatIsUnset)
{

   ::APPLICATION_FLAGS flags;

   flags.set_optional_flag(8, false);

   flags.set_default_flags(false);

   EXPECT_TRUE(flags.is_optional_flag_set(8));

   EXPECT_FALSE(flags.is_optional_flag_on(8)) << "a pair set beforehand keeps its value";

   EXPECT_FALSE(flags.is_optional_flag_set(14)) << "12-13 were never set before";

   for (int iByte : { 2, 12, 16, 18, 20, 28, 36 })
   {

      EXPECT_TRUE(flags.is_optional_flag_on(iByte)) << iByte;

   }

   EXPECT_TRUE(flags.is_optional_flag_set(30));

   EXPECT_FALSE(flags.is_optional_flag_on(30));

   ::APPLICATION_FLAGS flagsFollowing;

   flagsFollowing.set_optional_flag(12, false);

   flagsFollowing.set_default_flags(false);

   EXPECT_TRUE(flagsFollowing.is_optional_flag_set(14));

   EXPECT_FALSE(flagsFollowing.is_optional_flag_on(14)) << "14-15 take the value of 12-13";

   ::APPLICATION_FLAGS flagsPlatform;

   flagsPlatform.set_default_flags(true);

   EXPECT_FALSE(flagsPlatform.is_optional_flag_on(2)) << "with the platform flag set, the defaults read false";

   EXPECT_TRUE(flagsPlatform.is_optional_flag_on(36));

}
