#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/link.h"
#include "veru/international/locale_schema.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"
#include "veru/platform/application.h"
#include "veru/platform/text_record.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


namespace
{


   // Answers every matter path with a marker and keeps what it was asked.
   class recording_directory_context :
      public ::directory_context
   {
   public:


      std::vector < std::string > m_stra;


      ::file::path matter_path(const ::file::path & path) override
      {

         m_stra.push_back(::string(path).c_str());

         return ::file::path("resolved");

      }


   };


   // Links A to B and B to A, with a hop count.
   class cyclic_link_application :
      public ::platform::application
   {
   public:


      int m_iHops = 0;


      ::pointer < ::file::link > get_link(const ::file::path & path) override
      {

         m_iHops++;

         auto plink = ::pointer < ::file::link >::adopt(new ::file::link());

         plink->m_pathTarget = ::string(path) == "a.lnk" ? ::file::path("b.lnk") : ::file::path("a.lnk");

         return plink;

      }


   };


   std::vector < std::string > std_strings(const ::string_array & stra)
   {

      std::vector < std::string > v;

      for (auto & str : stra)
      {

         v.push_back(str.c_str());

      }

      return v;

   }


} // namespace


TEST(MatterPaths, InsertMatterSegmentAfterTheFirstPiece)
{

   struct case_t { const char * pszText; const char * pszExpected; };

   const case_t cases[] =
   {
      { "Halvern/VestrelPro/res/up.png", "Halvern/_matter/VestrelPro/res/up.png" },
      { "a/b/c", "a/_matter/b/c" },
      { "a/b", "a/_matter/b" },
      { "app/_matter/main", "app/_matter/main" },
      { "APP/_MATTER/main", "APP/_MATTER/main" },
      { "abc", "abc" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::platform::application::insert_matter_segment(c.pszText).c_str(), c.pszExpected) << c.pszText;

   }

}


TEST(MatterPaths, FillTextTakesWhatFollowsTheLastSlashOfATextId)
{

   struct case_t { ::atom atom; const char * pszExpected; };

   const case_t cases[] =
   {
      { ::atom("text://menu/file/Open"), "Open" },
      { ::atom("text://x"), "text://x" },
      { ::atom("text://a/"), "" },
      { ::atom("TEXT://a/b"), "TEXT://a/b" },
      { ::atom(0, 42), "42" },
   };

   for (const auto & c : cases)
   {

      ::text_record textrecord;

      textrecord.m_atom = c.atom;

      ::platform::application::fill_text(textrecord);

      EXPECT_STREQ(textrecord.m_strText.c_str(), c.pszExpected) << c.atom.as_string().c_str();

   }

}


TEST(MatterPaths, SchemesAreDispatchedIgnoringCaseAndIconsBecomeIcoMatter)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto pdirectorycontext = ::pointer < recording_directory_context >::adopt(new recording_directory_context());

   papplication->m_pdirectorycontext = pdirectorycontext;

   EXPECT_STREQ(::string(papplication->dispatch_matter_path(::file::path("MATTER://res/logo.png"))).c_str(), "resolved");

   papplication->dispatch_matter_path(::file::path("icon:/main/app"));

   papplication->dispatch_matter_path(::file::path("icon:/"));

   EXPECT_STREQ(::string(papplication->dispatch_matter_path(::file::path("c:/plain.txt"))).c_str(), "c:/plain.txt");

   ASSERT_EQ(pdirectorycontext->m_stra.size(), 3u) << ::string(::file::path("icon:/")).c_str();

   EXPECT_EQ(pdirectorycontext->m_stra[1], "main/app.ico");

   EXPECT_EQ(pdirectorycontext->m_stra[2], ".ico");

}


TEST(MatterPaths, AProcessedPathComesBackAsItIsAndALinkCycleEnds)
{

   auto papplication = ::pointer < cyclic_link_application >::adopt(new cyclic_link_application());

   ::file::path path("matter://not/looked/up");

   path.m_eflag |= 0x1000;

   EXPECT_STREQ(::string(papplication->defer_process_path(path)).c_str(), "matter://not/looked/up");

   ::file::path pathLink("a.lnk");

   pathLink.m_eflag |= 0x80;

   auto pathResult = papplication->defer_process_path(pathLink);

   EXPECT_TRUE(pathResult.m_eflag & 0x1000);

   EXPECT_LE(papplication->m_iHops, 3) << "a link back to a path seen before stops the walk";

}


TEST(MatterPaths, InstalledAppmatterPathAloneIsTheInstalledFolder)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->get_directory_system()->m_pathAppMatter = ::file::path("/opt/vestrel/appmatter");

   EXPECT_STREQ(::string(papplication->installed_appmatter_path("appmatter:/")).c_str(), "/opt/vestrel/appmatter");

   EXPECT_STREQ(::string(papplication->installed_appmatter_path("AppMatter:/main/x.png")).c_str(), "/opt/vestrel/appmatter/main/x.png");

   EXPECT_STREQ(::string(papplication->installed_appmatter_path("other/x.png")).c_str(), "other/x.png");

}


TEST(MatterLocators, LocatorsComeInTheFixedOrderEachOnce)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   ::string_array straRoot;

   straRoot.add("app/_matter/main");

   ::string_array stra;

   papplication->add_matter_locators(stra, straRoot, "de", "_std");

   EXPECT_EQ(std_strings(stra), (std::vector < std::string >{ "app/_matter/main/map/map", "app/_matter/main/de/_std", "app/_matter/main/en/en", "app/_matter/main/_std/_std", "app/_matter/main/404/404" }));

   ::string_array straEnglish;

   papplication->add_matter_locators(straEnglish, straRoot, "en", "en");

   EXPECT_EQ(straEnglish.get_count(), 4) << "the locale's folders and the English fall-back coincide";

   ::string_array straNone;

   papplication->add_matter_locators(straNone, ::string_array(), "de", "_std");

   EXPECT_EQ(straNone.get_count(), 0);

}


TEST(MatterLocators, LocaleAndSchemaTakeOnlyPlainFolderNames)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   EXPECT_TRUE(papplication->set_locale("  de \r\n", 0));

   EXPECT_TRUE(papplication->set_schema("_std", 0));

   EXPECT_STREQ(papplication->slash_joined_name().c_str(), "de/_std");

   EXPECT_STREQ(papplication->locale_schema_folder("").c_str(), "de/_std");

   EXPECT_STREQ(papplication->locale_schema_folder("fr").c_str(), "fr/_std");

   for (auto psz : { "../../etc", "a/b", "c:", "" })
   {

      EXPECT_FALSE(papplication->set_locale(psz, 0)) << psz;

      EXPECT_FALSE(papplication->set_schema(psz, 0)) << psz;

   }

   EXPECT_STREQ(papplication->slash_joined_name().c_str(), "de/_std");

}


TEST(MatterLocators, LocaleSchemaListsStartWithTheirPairsAndTakeOnlyPlainPropertyValues)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->set_locale("fr", 0);

   papplication->set_schema("dark", 0);

   auto pairs_of = [](const ::text::international::locale_schema & localeschema)
   {

      std::vector < std::string > stra;

      EXPECT_EQ(localeschema.m_straLocale.get_count(), localeschema.m_straSchema.get_count());

      for (::collection::index i = 0; i < localeschema.m_straLocale.get_count(); i++)
      {

         stra.push_back(std::string(localeschema.m_straLocale[i].c_str()) + "/" + localeschema.m_straSchema[i].c_str());

      }

      return stra;

   };

   ::text::international::locale_schema localeschema;

   localeschema.add_locale_variant("old", "old");

   papplication->fill_locale_schema(localeschema, "de", "light");

   auto stra = pairs_of(localeschema);

   ASSERT_GE(stra.size(), 4u);

   EXPECT_EQ(std::vector < std::string >(stra.begin(), stra.begin() + 4), (std::vector < std::string >{ "de/light", "fr/light", "std/light", "en/light" }));

   EXPECT_EQ(std::count(stra.begin(), stra.end(), "old/old"), 0) << "the list starts empty";

   EXPECT_STREQ(localeschema.m_strLocale.c_str(), "de");

   ::string_array straLocale;

   straLocale.add("de");
   straLocale.add("_STD");
   straLocale.add("fr");
   straLocale.add("../x");

   ::payload payloadLocale;

   payloadLocale.assign_string_array(straLocale);

   papplication->properties().set_property("locale", payloadLocale);

   papplication->properties().set_property("schema", ::payload("light"));

   papplication->fill_locale_schema_from_properties(localeschema);

   stra = pairs_of(localeschema);

   ASSERT_GE(stra.size(), 8u);

   EXPECT_EQ(std::vector < std::string >(stra.begin(), stra.begin() + 8), (std::vector < std::string >{ "fr/dark", "fr/light", "de/dark", "de/light", "std/dark", "std/light", "en/dark", "en/light" }));

   for (auto & str : stra)
   {

      EXPECT_EQ(str.find("_STD"), std::string::npos) << str;

      EXPECT_EQ(str.find(".."), std::string::npos) << str;

   }

   EXPECT_STREQ(localeschema.m_strLocale.c_str(), "fr");

   EXPECT_STREQ(localeschema.m_strSchema.c_str(), "dark");

}


TEST(MatterLocators, TheSlashJoinedNameLeavesOutTheSlashBesideAnEmptyPart)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   struct case_t { const char * pszLocale; const char * pszSchema; const char * pszJoined; };

   const case_t cases[] = { { "de", "_std", "de/_std" }, { "de", "", "de" }, { "", "_std", "_std" }, { "", "", "" } };

   for (auto & c : cases)
   {

      papplication->m_strLocale = c.pszLocale;

      papplication->m_strSchema = c.pszSchema;

      EXPECT_STREQ(papplication->slash_joined_name().c_str(), c.pszJoined) << c.pszLocale << "|" << c.pszSchema;

   }

}
