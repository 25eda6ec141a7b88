#include "veru/matter/property_object.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/matter/settings_access.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>


namespace
{


   namespace settings
   {


      class sample_object :
         virtual public ::property_object
      {
      public:


         bool m_bPerComputer = false;
         ::string m_strNamedTextOf = "(not called)";


         bool settings_per_computer() override
         {

            return m_bPerComputer;

         }


         int m_iTouch = 0;
         bool m_bTouchThrows = false;
         long long m_iSignal = 0;

         void touch_time_stamp(long long, long long, long long) override
         {
            m_iTouch++;
            if (m_bTouchThrows)
            {
               throw ::exception(::error_failed);
            }
         }

         void signal(long long iA, long long iB) override
         {
            m_iSignal = iA + iB;
         }

         ::string named_text_of(long long, const ::string & strName) override
         {

            m_strNamedTextOf = strName;

            return strName;

         }


      };


   } // namespace settings


   // Files in memory and a chosen computer name; installed for one test.
   class memory_settings_access :
      public ::settings_access
   {
   public:


      ::string m_strComputer;
      ::string m_strPath;
      ::string m_strText;
      ::settings_access * m_psettingsaccessPrevious;


      memory_settings_access() : m_psettingsaccessPrevious(::get_settings_access()) { ::set_settings_access(this); }
      ~memory_settings_access() override { ::set_settings_access(m_psettingsaccessPrevious); }


      ::string read_text(const ::file::path & path) override
      {

         return path == m_strPath ? m_strText : ::string();

      }


      void write_text(const ::file::path & path, const ::scoped_string & scopedstrText) override
      {

         m_strPath = path;

         m_strText = scopedstrText;

      }


      ::string computer_name() override
      {

         return m_strComputer;

      }


   };


   ::pointer < settings::sample_object > new_sample()
   {

      return ::pointer < settings::sample_object >::adopt(new settings::sample_object());

   }


} // namespace


TEST(PropertyObject, IdentifierJoinsNamespacesWithAnUnderscore)
{

   struct identifier_case { const char * pszClass; const char * pszIdentifier; };

   const identifier_case cases[] =
   {
      { "user::thread", "user_thread" },
      { "topic", "topic" },
      { "a::b::c", "a_b_c" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::identifier_from_class_name(c.pszClass).c_str(), c.pszIdentifier) << "class: " << c.pszClass;

   }

   EXPECT_STREQ(new_sample()->default_identifier().c_str(), "(anonymous namespace)_settings_sample_object");

}


TEST(PropertyObject, SettingsPathLiesUnderTheSettingsLocation)
{

   struct path_case { bool bPerComputer; const char * pszComputer; const char * pszPath; };

   const path_case cases[] =
   {
      { false, "", "duzivuz-ivo://(anonymous namespace)_settings_sample_object.ini" },
      { true, "", "duzivuz-ivo://localhost/(anonymous namespace)_settings_sample_object.ini" },
      { true, "studio-pc", "duzivuz-ivo://studio-pc/(anonymous namespace)_settings_sample_object.ini" },
   };

   for (const auto & c : cases)
   {

      memory_settings_access access;

      access.m_strComputer = c.pszComputer;

      auto p = new_sample();

      p->m_bPerComputer = c.bPerComputer;

      EXPECT_STREQ(p->default_settings_path().c_str(), c.pszPath) << "computer: '" << c.pszComputer << "'";

   }

}


TEST(PropertyObject, PerComputerSettingsWithoutAccessUseLocalhost)
{

   auto p = new_sample();

   p->m_bPerComputer = true;

   EXPECT_STREQ(p->default_settings_path().c_str(), "duzivuz-ivo://localhost/(anonymous namespace)_settings_sample_object.ini");

}


TEST(PropertyObject, ReadingAnUnusedObjectCreatesNoSet)
{

   auto p = new_sample();

   EXPECT_STREQ(p->property_text("missing", "fallback").c_str(), "fallback");
   EXPECT_FALSE(p->is_property_true("missing"));
   EXPECT_STREQ(p->expand("{missing}").c_str(), "{missing}");

   EXPECT_TRUE(p->m_ppropertyset.is_null());

}


TEST(PropertyObject, IsPropertyTrueFollowsThePayload)
{

   struct truth_case { const char * pszValue; bool bTrue; };

   const truth_case cases[] =
   {
      { "false", false },
      { "no", false },
      { "0", false },
      { "yes", true },
      { "1", true },
   };

   for (const auto & c : cases)
   {

      auto p = new_sample();

      p->find_or_add_property("flag") = ::payload(c.pszValue);

      EXPECT_EQ(p->is_property_true("flag"), c.bTrue) << "value: " << c.pszValue;
      EXPECT_FALSE(p->is_property_true("other")) << "value: " << c.pszValue;

   }

}


TEST(PropertyObject, FindOrAddPropertyKeepsOneEntryPerKey)
{

   auto p = new_sample();

   p->find_or_add_property("width") = ::payload(1920);

   p->find_or_add_property("width");

   EXPECT_EQ(p->properties().size(), 1);
   EXPECT_STREQ(p->property_text("width", "").c_str(), "1920");

}


TEST(PropertyObject, FinalizeDropsThePropertiesOnlyWhenFlagged)
{

   auto p = new_sample();

   p->properties();

   p->finalize_if_flagged();

   EXPECT_TRUE(p->m_ppropertyset.is_set());

   p->set_flag(e_flag_finalize_if_flagged);

   p->finalize_if_flagged();

   EXPECT_TRUE(p->m_ppropertyset.is_null());
   EXPECT_TRUE(p->has_flag(e_flag_finalized));

}


TEST(PropertyObject, NamedTextSkipsTheFirstCharacter)
{

   struct named_case { const char * pszName; const char * pszPassed; };

   const named_case cases[] =
   {
      { "x", "" },
      { "$width", "width" },
      { "", "" },
      { nullptr, "" },
   };

   for (const auto & c : cases)
   {

      auto p = new_sample();

      p->named_text(0, c.pszName);

      EXPECT_STREQ(p->m_strNamedTextOf.c_str(), c.pszPassed) << "name: " << (c.pszName ? c.pszName : "(null)");

   }

   EXPECT_TRUE(new_sample()->named_flag(0, "$any"));

}


TEST(PropertyObject, FailWithStatusMarksFailure)
{

   auto p = new_sample();

   p->set_flag(e_flag_success);

   p->fail_with_status_a();

   EXPECT_EQ(p->m_estatus.as_i64(), -2147481648LL);
   EXPECT_FALSE(p->has_flag(e_flag_success));
   EXPECT_TRUE(p->has_flag(e_flag_failure));

   p->fail_with_status_b();

   EXPECT_EQ(p->m_estatus.as_i64(), -2147481640LL);

}


TEST(PropertyObject, SettingsSaveAndLoadThroughTheFileAccess)
{

   memory_settings_access access;

   auto p = new_sample();

   p->find_or_add_property("width") = ::payload(1920);

   p->find_or_add_property("name") = ::payload("wall");

   p->save_settings();

   EXPECT_STREQ(access.m_strPath.c_str(), "duzivuz-ivo://(anonymous namespace)_settings_sample_object.ini");

   auto pLoaded = new_sample();

   pLoaded->load_settings();

   EXPECT_STREQ(pLoaded->property_text("width", "").c_str(), "1920") << access.m_strText.c_str();
   EXPECT_STREQ(pLoaded->property_text("name", "").c_str(), "wall") << access.m_strText.c_str();

}


TEST(PropertyObject, SettingsWithoutFileAccessThrow)
{

   auto p = new_sample();

   EXPECT_THROW(p->load_settings(), ::exception);

}


TEST(PropertyObject, StampAndSignalFormsReachTheirOperationsAndDefaultsAnswerTheirConstants)
{

   auto p = new_sample();

   p->safe_touch_time_stamp(1, 2, 3);

   p->m_bTouchThrows = true;

   EXPECT_NO_THROW(p->safe_touch_time_stamp(1, 2, 3)) << "the safe form swallows";

   EXPECT_EQ(p->m_iTouch, 2);

   p->forward_signal(40, 2, 0);

   EXPECT_EQ(p->m_iSignal, 42);

   auto pplain = ::pointer < ::property_object >::adopt(new ::property_object());

   EXPECT_TRUE(pplain->is_time_stamp_fresh());

   EXPECT_FALSE(pplain->settings_per_computer());

   EXPECT_EQ(pplain->property_query_zero(), nullptr);

   EXPECT_EQ(pplain->property_parent(), nullptr);

}
