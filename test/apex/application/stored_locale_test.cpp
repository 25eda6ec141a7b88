#include "../apex_layer_fixture.h"
#include "../database/memory_data_server.h"

#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Records what is applied and with which source word.
   class locale_recording_application :
      public ::apex::application
   {
   public:

      std::vector < std::string > m_straApplied;

      void on_set_locale(const ::string & strLocale, long long iArgument) override
      {
         m_straApplied.push_back("locale " + std::string(strLocale.c_str()) + " " + std::to_string(iArgument));
      }

      void on_set_schema(const ::string & strSchema, long long iArgument) override
      {
         m_straApplied.push_back("schema " + std::string(strSchema.c_str()) + " " + std::to_string(iArgument));
      }

   };


   class StoredLocale :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < locale_recording_application > m_papplication = ::pointer < locale_recording_application >::adopt(new locale_recording_application());
      ::pointer < ::apex_test::memory_data_server > m_pserver = ::pointer < ::apex_test::memory_data_server >::adopt(new ::apex_test::memory_data_server());

      ~StoredLocale() override
      {
         m_papplication->set_server(nullptr);
      }

      std::string stored(const char * pszKey)
      {
         ::payload payload;
         if (!m_papplication->data_get(pszKey, payload, 0))
         {
            return "(none)";
         }
         return payload.as_string().c_str();
      }

      void store(const char * pszKey, const char * pszValue)
      {
         m_papplication->data_set(pszKey, ::payload(pszValue), 0);
      }

   };


} // namespace


TEST_F(StoredLocale, AChangedSystemLocaleReplacesTheStoredChoice)
{

   m_papplication->set_server(m_pserver);
   store("system_locale", "en");
   store("locale", "fr");
   m_papplication->m_strLocale = "pt";

   m_papplication->choose_stored_locale_and_schema();

   EXPECT_EQ(stored("system_locale"), "pt");
   EXPECT_EQ(stored("locale"), "pt");
   EXPECT_EQ(m_papplication->m_straApplied.front(), "locale pt 524288") << "the stored locale, replaced, is applied";

}


TEST_F(StoredLocale, TheLocalePropertysFirstValueIsAppliedAndStoredUnderBothKeys)
{

   m_papplication->set_server(m_pserver);
   m_papplication->m_strLocale = "pt";
   ::string_array straLocale;
   straLocale.add("de");
   straLocale.add("fr");
   m_papplication->find_or_add_property("locale").assign_string_array(straLocale);

   m_papplication->choose_stored_locale_and_schema();

   EXPECT_EQ(stored("system_locale"), "de");
   EXPECT_EQ(stored("locale"), "de");
   EXPECT_EQ(m_papplication->m_straApplied.front(), "locale de 524288");
   EXPECT_STREQ(m_papplication->m_strLocale.c_str(), "de");

}


TEST_F(StoredLocale, LangStandsInForAMissingLocaleAndTheStoredSchemaIsApplied)
{

   m_papplication->set_server(m_pserver);
   m_papplication->m_strLocale = "pt";
   m_papplication->m_strSchema = "_std";
   store("system_schema", "_std");
   store("schema", "dark");
   m_papplication->find_or_add_property("lang") = "es";

   m_papplication->choose_stored_locale_and_schema();

   EXPECT_EQ(stored("locale"), "es");
   EXPECT_EQ(m_papplication->m_straApplied, (std::vector < std::string >{ "locale es 524288", "schema dark 524288" }));
   EXPECT_TRUE(m_papplication->properties().find_property("schema")) << "read properties are added empty";

}


TEST_F(StoredLocale, WithoutADataStoreNothingIsStoredOrApplied)
{

   m_papplication->m_strLocale = "pt";
   m_papplication->find_or_add_property("locale") = "de";

   m_papplication->choose_stored_locale_and_schema();

   EXPECT_TRUE(m_pserver->m_saves.empty());
   EXPECT_TRUE(m_papplication->m_straApplied.empty());

}


TEST_F(StoredLocale, UpdateMatterVisitsTheStdPairThenThePairsOfTheProperties)
{

   auto & straUpdate = m_fixture.m_psystem->m_straMatterUpdate;

   EXPECT_TRUE(m_papplication->update_matter("vestrel/tool", ""));
   EXPECT_EQ(straUpdate, (std::vector < std::string >{ "vestrel/tool|0000-00-00 00:00:00|_std|_std" }));

   ::string_array straLocale;
   straLocale.add("a");
   straLocale.add("b");
   straLocale.add("c");
   m_papplication->find_or_add_property("locale").assign_string_array(straLocale);
   m_papplication->find_or_add_property("schema") = "s";
   straUpdate.clear();

   m_papplication->update_matter("vestrel/tool", "2026-12-19 10:00:00");

   EXPECT_EQ(straUpdate, (std::vector < std::string >{ "vestrel/tool|2026-12-19 10:00:00|_std|_std", "vestrel/tool|2026-12-19 10:00:00|a|s" }));

}


TEST_F(StoredLocale, TheInstallStepUpdatesTheMatterOfTheApplicationsIdAndReleaseTime)
{

   auto & straUpdate = m_fixture.m_psystem->m_straMatterUpdate;

   m_papplication->m_strAppId = "vestrel/tool";

   m_papplication->refresh_matter();

   EXPECT_EQ(straUpdate, (std::vector < std::string >{ "vestrel/tool|" + std::string(m_papplication->release_time().c_str()) + "|_std|_std" }));

}
