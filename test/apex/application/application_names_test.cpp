#include "../apex_layer_fixture.h"

#include "apex/application/application.h"
#include "apex/filesystem/fs/native.h"
#include "veru/file/file_context.h"
#include "veru/platform/text_record.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // The loader knows "known" and counts its calls; an atom it does not know is not loaded.
   class counting_loader_application :
      public ::apex::application
   {
   public:

      int m_iLoads = 0;

      bool load_text(::string & strText, const ::atom & atom, bool) override
      {
         m_iLoads++;
         if (atom == ::atom("known"))
         {
            strText = "a known text";
            return true;
         }
         return false;
      }

   };


   class install_recording_application :
      public ::apex::application
   {
   public:

      std::vector < std::string > m_straStep;

      bool on_install() override { m_straStep.push_back("on_install"); return true; }
      bool on_uninstall() override { m_straStep.push_back("on_uninstall"); return true; }
      bool platform_install() override { m_straStep.push_back("platform_install"); return false; }

   };


   class creator_by_name :
      public ::apex::qualified_name_creator
   {
   public:

      std::vector < std::string > m_straName;

      bool create_by_name(::pointer < ::particle > & p, const ::scoped_string & scopedstrName) override
      {
         m_straName.push_back(std::string(scopedstrName.begin(), (size_t) scopedstrName.size()));
         p = ::pointer < ::particle >::adopt(new ::object());
         return true;
      }

   };


   class loading_application :
      public ::apex::application
   {
   public:

      std::vector < std::string > m_straLoaded;

      void load_library(const ::scoped_string & scopedstrLibrary, const ::scoped_string &) override
      {
         m_straLoaded.push_back(std::string(scopedstrLibrary.begin(), (size_t) scopedstrLibrary.size()));
      }

   };


} // namespace


TEST(ApexApplicationNames, TheDisplayNameIsTheTitleElseTheNameOrIdAfterItsFirstPartElseTheModuleTitle)
{

   struct case_t { const char * m_pszTitle; const char * m_pszName; const char * m_pszId; const char * m_pszExpected; };

   const case_t casea[] =
   {
      { "", "a/b/c", "", "b/c" },
      { "", "", "x/y", "y" },
      { "", "solo", "x/y", "solo" },
      { "", "a/", "x/y", "a/" },
      { "Shown", "a/b/c", "x/y", "Shown" },
   };

   for (auto & c : casea)
   {

      ::apex_test::apex_system_fixture fixture;

      auto papplication = fixture.m_papplication;

      ::text_record textrecord;

      textrecord.m_strText = c.m_pszTitle;

      papplication->m_ptextTitle = &textrecord;

      papplication->m_strAppName = c.m_pszName;

      papplication->m_strAppId = c.m_pszId;

      EXPECT_EQ(text_of(papplication->display_name()), c.m_pszExpected) << c.m_pszName << " " << c.m_pszId;

      papplication->m_ptextTitle = nullptr;

   }

}


TEST(ApexApplicationNames, WithoutTitleNameOrIdTheDisplayNameIsTheModulesFileTitle)
{

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = fixture.m_papplication;

   papplication->m_strAppName.clear();

   papplication->m_strAppId.clear();

   auto strModule = text_of(papplication->get_file_context()->module_path());

   auto strTitle = strModule.substr(strModule.find_last_of("/\\") + 1);

   strTitle = strTitle.substr(0, strTitle.find('.'));

   ASSERT_FALSE(strTitle.empty());

   EXPECT_EQ(text_of(papplication->display_name()), strTitle);

}


TEST(ApexApplicationNames, TheDerivedIdentifierReplacesDotsDoubleColonsAndColons)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = fixture.m_papplication;

   papplication->m_strAppName = "a.b::c:d";

   papplication->derive_identifier();

   EXPECT_EQ(text_of(papplication->m_strDerivedIdentifier), "a_b-c_d");

}


TEST(ApexApplicationNames, RegisteredParticlesAreListedOnceAndNeverTheApplicationItself)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = fixture.m_papplication;

   auto pobject = ::pointer < ::object >::adopt(new ::object());

   EXPECT_TRUE(papplication->register_particle(papplication, true));

   EXPECT_TRUE(papplication->m_particleaRegistered.is_empty());

   EXPECT_TRUE(papplication->register_particle(pobject, true));

   EXPECT_TRUE(papplication->register_particle(pobject, true));

   EXPECT_EQ(papplication->m_particleaRegistered.get_count(), 1);

   papplication->m_particleaRegistered.add(pobject.m_p);

   EXPECT_TRUE(papplication->register_particle(pobject, false));

   EXPECT_TRUE(papplication->m_particleaRegistered.is_empty()) << "every occurrence goes";

}


TEST(ApexApplicationNames, CreationByQualifiedNameAsksTheFirstMapThenTheSecondThenLoadsOnce)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < loading_application >::adopt(new loading_application());

   auto pcreatorFirst = ::pointer < creator_by_name >::adopt(new creator_by_name());

   auto pcreatorSecond = ::pointer < creator_by_name >::adopt(new creator_by_name());

   papplication->m_mapCreatorFirst["draw"] = pcreatorFirst;

   papplication->m_mapCreatorSecond["draw"] = pcreatorSecond;

   papplication->m_mapCreatorSecond[""] = pcreatorSecond;

   ::pointer < ::particle > p;

   EXPECT_TRUE(papplication->create_by_qualified_name(p, "draw:pen:thick", false));

   EXPECT_TRUE(p);

   EXPECT_EQ(pcreatorFirst->m_straName, std::vector < std::string >({ "pen:thick" })) << "split at the first colon";

   EXPECT_TRUE(pcreatorSecond->m_straName.empty()) << "the second map is not asked";

   EXPECT_TRUE(papplication->create_by_qualified_name(p, "plain", false));

   EXPECT_EQ(pcreatorSecond->m_straName, std::vector < std::string >({ "plain" })) << "no colon: the empty prefix";

   EXPECT_FALSE(papplication->create_by_qualified_name(p, "unknown:x", false));

   EXPECT_TRUE(papplication->m_straLoaded.empty());

   EXPECT_FALSE(papplication->create_by_qualified_name(p, "unknown:x", true));

   EXPECT_EQ(papplication->m_straLoaded, std::vector < std::string >({ "unknown" })) << "loaded once, then asked again without loading";

   papplication->m_mapCreatorFirst["base"] = ::pointer < ::apex::qualified_name_creator >::adopt(new ::apex::qualified_name_creator());

   EXPECT_FALSE(papplication->create_by_qualified_name(p, "base:x", false)) << "a creator of the base class makes nothing";

}


TEST(ApexApplicationNames, TheStartTakesItsOwnersContextAndTheConstructionSeedsTheRandomNumbers)
{

   ::apex_test::apex_system_fixture fixture;

   ::srand(1);

   auto iFirstOfSeedOne = ::rand();

   ::srand(1);

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   EXPECT_NE(::rand(), iFirstOfSeedOne) << "seeded from the clock, not left at the last seed";

   ASSERT_TRUE(fixture.m_psystem->m_pcontext);

   papplication->initialize(fixture.m_psystem);

   EXPECT_EQ(papplication->m_pcontext, fixture.m_psystem->m_pcontext);

   papplication->m_pcontext = nullptr;

}


TEST(ApexApplicationNames, TheLoaderRunsOnceForAKnownAtomAndUnknownAtomsGiveTheirOwnText)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < counting_loader_application >::adopt(new counting_loader_application());

   ::string str;

   EXPECT_EQ(text_of(papplication->get_text_for_atom(str, "known")), "a known text");

   EXPECT_EQ(text_of(papplication->get_text_for_atom(str, "known")), "a known text");

   EXPECT_EQ(papplication->m_iLoads, 1);

   EXPECT_EQ(text_of(papplication->get_text_for_atom(str, "other")), "other");

   EXPECT_EQ(text_of(papplication->get_text_for_atom(str, "other")), "other");

   EXPECT_EQ(papplication->m_iLoads, 3) << "an unknown atom is asked for again";

   EXPECT_EQ(papplication->m_mapTextCache.get_count(), 1);

}


TEST(ApexApplicationNames, TheApexLoaderKnowsNothingTextAndIntegerAtomsGiveTheirTextAndNothingIsCached)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = fixture.m_papplication;

   ::string str;

   EXPECT_EQ(text_of(papplication->get_text_for_atom(str, ::atom("abc"))), "abc");

   EXPECT_EQ(text_of(papplication->get_text_for_atom(str, ::atom(0, 7))), "7");

   EXPECT_EQ(papplication->m_mapTextCache.get_count(), 0);

   EXPECT_FALSE(papplication->platform_install()) << "the apex layer installs nothing";

}


TEST(ApexApplicationNames, AnInstallRequestRunsOnInstallAndThePlatformStepAndTracesItsSteps)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < install_recording_application >::adopt(new install_recording_application());

   papplication->properties().set_property("install", true);

   papplication->handle_install_request();

   EXPECT_EQ(papplication->m_straStep, std::vector < std::string >({ "on_install", "platform_install" }));

   std::vector < std::pair < int, std::string > > traces;

   for (auto & line : fixture.m_tracer.m_linea)
   {
      for (auto psz : { "apex::application .2", "1.1", "success" })
      {
         if (line.m_strText == psz)
         {
            traces.emplace_back(line.m_iLevel, line.m_strText);
         }
      }
   }

   const std::vector < std::pair < int, std::string > > tracesExpected = { { 3, "apex::application .2" }, { 5, "1.1" }, { 3, "success" } };

   EXPECT_EQ(traces, tracesExpected);

   auto papplicationUninstall = ::pointer < install_recording_application >::adopt(new install_recording_application());

   papplicationUninstall->properties().set_property("uninstall", true);

   papplicationUninstall->handle_install_request();

   EXPECT_EQ(papplicationUninstall->m_straStep, std::vector < std::string >({ "on_uninstall" })) << "no platform install step";

}


TEST(ApexApplicationNames, TheApplicationsFoldersAndDropboxPathAndTextsWithoutALanguageMap)
{

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = fixture.m_papplication;

   papplication->m_strAppName = "Vestrel Pro";

   auto strFolder = text_of(papplication->application_folder());

   auto strRoaming = text_of(fixture.m_pdirectorysystem->roaming_app_data());

   EXPECT_EQ(strFolder.rfind(strRoaming, 0), 0u) << strFolder;

   EXPECT_NE(strFolder.find("application"), std::string::npos) << strFolder;

   EXPECT_EQ(strFolder.substr(strFolder.size() - 11), "Vestrel Pro");

   auto strHome = text_of(papplication->home_folder());

   EXPECT_EQ(strHome.substr(0, strFolder.size()), strFolder);

   EXPECT_EQ(strHome.substr(strHome.size() - 4), "home");

   EXPECT_EQ(text_of(papplication->dropbox_path(1)), "dropbox://");

   EXPECT_EQ(text_of(papplication->translate("Quit")), "Quit") << "no language map: the text itself";

   ::pointer_array < ::fs::data > spafsdata;

   papplication->list_file_systems(spafsdata);

   ASSERT_EQ(spafsdata.get_count(), 1);

   auto pnative = dynamic_cast < ::fs::native * >(spafsdata.element_at(0).m_p);

   ASSERT_NE(pnative, nullptr);

   EXPECT_EQ(pnative->m_iArgument, 1);

}
