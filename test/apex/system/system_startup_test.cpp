#include "apex_system_fixture.h"

#include "apex/history/history.h"
#include "veru/base64/base64.h"
#include "veru/exception/exception.h"
#include "veru/collection/numeric_array.h"
#include "veru/factory/factory.h"
#include "veru/file/memory_file.h"
#include "veru/geometry/geometry.h"
#include "veru/http/context.h"
#include "veru/internet/internet.h"
#include "veru/machine_event/machine_event_central.h"
#include "veru/machine_event/machine_event_data.h"
#include "veru/memory/memory.h"
#include "veru/operating_system/department.h"
#include "veru/parallel/threading.h"
#include "veru/payload/path_object.h"
#include "veru/payload/payload_fwd.h"
#include "veru/platform/library.h"
#include "veru/platform/session.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/task/current_task.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // An application that keeps its data unlocked: the app-data mutexes are not made for it.
   class unlocked_application :
      public ::apex::application
   {
   public:

      bool keeps_app_data_unlocked() override { return true; }

   };


   class failing_layers_system :
      public ::apex::system
   {
   public:

      int m_iReleases = 0;

      void release_layer_members() override
      {
         m_iReleases++;
         throw ::exception(::error_failed, "a layer's release failed");
      }

   };


   std::vector < std::string > newest_keys(::factory::factory * pfactory, int iCount)
   {

      std::vector < std::string > stra;

      for (auto & node : *pfactory)
      {

         if ((int) stra.size() == iCount)
         {

            break;

         }

         stra.push_back(node.m_key.as_string().c_str());

      }

      return stra;

   }


   std::string key_text(const ::atom & atom)
   {

      return atom.as_string().c_str();

   }


} // namespace


TEST(ApexSystemStartup, TheHttpContextThenTheContainersItemsAreRegisteredInOrder)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->initialize_system();

   // The map lists its entries newest first.
   const std::vector < std::string > straExpected =
   {
      key_text(::factory::key_of < ::int_array >()),
      "memory_file",
      key_text(::factory::key_of < ::string_array >()),
      "file::path_object",
      "veru::library",
      key_text(::factory::key_of < ::numeric_array < double > >()),
      key_text(::factory::key_of < ::int64_array >()),
      "http::context",
   };

   EXPECT_EQ(newest_keys(fixture.m_psystem->m_pfactoryProcess, 8), straExpected);

   for (auto & strKey : straExpected)
   {

      auto pitem = fixture.m_psystem->m_pfactoryProcess->get_item(::atom(strKey.c_str()));

      ASSERT_TRUE(::factory::has_item(pitem)) << strKey;

      EXPECT_STREQ(pitem->implementation_type_name().c_str(), strKey.c_str()) << "each item makes its own type";

      EXPECT_TRUE(pitem->__call__create_particle()) << strKey;

   }

}


TEST(ApexSystemStartup, TheThreeNamedMutexesAreAskedOfTheNodeWithoutOwnership)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->initialize_system();

   auto & requesta = fixture.m_pnode->m_requesta;

   ASSERT_EQ(requesta.size(), 3u);

   const char * pszaName[] = { "zv8-appmatter", "zv8.UserAppData", "zv8.SystemAppData" };

   for (int i = 0; i < 3; i++)
   {

      EXPECT_EQ(requesta[(size_t) i].m_strName, pszaName[i]);

      EXPECT_FALSE(requesta[(size_t) i].m_bInitiallyOwned) << pszaName[i];

   }

   EXPECT_TRUE(fixture.m_psystem->m_pmutexAppMatter);

   EXPECT_TRUE(fixture.m_psystem->m_pmutexUserAppData);

   EXPECT_TRUE(fixture.m_psystem->m_pmutexSystemAppData);

}


TEST(ApexSystemStartup, AnApplicationThatKeepsItsDataUnlockedGetsNoAppDataMutexes)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->set_application(::pointer < ::platform::application >::adopt(new unlocked_application()));

   fixture.m_psystem->initialize_system();

   ASSERT_EQ(fixture.m_pnode->m_requesta.size(), 1u);

   EXPECT_EQ(fixture.m_pnode->m_requesta[0].m_strName, "zv8-appmatter");

   EXPECT_FALSE(fixture.m_psystem->m_pmutexUserAppData);

   EXPECT_FALSE(fixture.m_psystem->m_pmutexSystemAppData);

}


TEST(ApexSystemStartup, TheServicesAreMadeInitializedWithTheSystemAndTheCountIs512)
{

   ::apex_test::apex_system_fixture fixture;

   auto psystem = fixture.m_psystem;

   psystem->initialize_system();

   ::particle * pparticlea[] =
   {
      psystem->m_pinternet, psystem->m_pbase64, psystem->m_pgeometry, psystem->m_pthreading,
      psystem->m_poperatingsystem, psystem->m_pmachineeventcentral,
   };

   for (auto pparticle : pparticlea)
   {

      ASSERT_NE(pparticle, nullptr);

      EXPECT_EQ(pparticle->m_pcontext, psystem->m_pcontext) << pparticle->type_name();

   }

   EXPECT_EQ(psystem->m_iApexCount, 512);

   EXPECT_EQ(psystem->threading(), psystem->m_pthreading.m_p);

   EXPECT_EQ(psystem->department(), psystem->m_poperatingsystem.m_p);

   EXPECT_EQ(psystem->machine_event_central(), psystem->m_pmachineeventcentral.m_p);

}


TEST(ApexSystemStartup, TheCommandLineOptionSetsTheApplicationsSwitch)
{

   struct case_t { const char * m_pszCommandLine; bool m_bOn; };

   const case_t casea[] =
   {
      { "prog show_application_information", true },
      { "prog show_application_information=yes", true },
      { "prog show_application_information=0", false },
      { "prog xshow_application_information", false },
      { "prog", false },
   };

   for (auto & c : casea)
   {

      ::apex_test::apex_system_fixture fixture;

      fixture.m_psystem->m_strCommandLine = c.m_pszCommandLine;

      ASSERT_EQ(fixture.m_psystem->system_properties().find_property("show_application_information"), nullptr);

      fixture.m_psystem->initialize_system();

      EXPECT_EQ(fixture.m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_application_information), c.m_bOn) << c.m_pszCommandLine;

      EXPECT_EQ(fixture.m_papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_application_information), c.m_bOn) << c.m_pszCommandLine;

   }

}


TEST(ApexSystemStartup, TheApplicationInformationIsTracedOnlyWhenTheSystemsPropertyIsTrue)
{

   struct case_t { const char * m_pszCase; int m_iProperty; const char * m_pszCommandLine; int m_iTraces; };

   // The property: -1 absent, 0 false, 1 true.
   const case_t casea[] =
   {
      { "property true", 1, "prog", 1 },
      { "property false", 0, "prog", 0 },
      { "property false, option given", 0, "prog show_application_information", 0 },
      { "no property, no option", -1, "prog", 0 },
      { "no property, option given", -1, "prog show_application_information", 1 },
   };

   for (auto & c : casea)
   {

      ::apex_test::apex_system_fixture fixture;

      fixture.m_psystem->m_strCommandLine = c.m_pszCommandLine;

      if (c.m_iProperty >= 0)
      {

         fixture.m_psystem->system_properties().set_property("show_application_information", ::payload(c.m_iProperty == 1));

      }

      fixture.m_psystem->initialize_system();

      EXPECT_EQ(fixture.traces_containing("Application Information"), c.m_iTraces) << c.m_pszCase;

      EXPECT_EQ(fixture.traces_containing("Process PID: 4711"), c.m_iTraces) << c.m_pszCase;

   }

}


TEST(ApexSystemStartup, TheMachineEventIsReadOnceAndASetFirstByteFinishesTheSystem)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->initialize_system();

   EXPECT_EQ(fixture.m_psystem->m_iMachineEvents, 1);

   auto pcentral = fixture.m_psystem->m_pmachineeventcentral.m_p;

   fixture.m_psystem->initialize_system();

   EXPECT_EQ(fixture.m_psystem->m_iMachineEvents, 1) << "the central was there: no second read";

   EXPECT_EQ(fixture.m_psystem->m_pmachineeventcentral.m_p, pcentral);

   fixture.m_psystem->create_departments();

   EXPECT_EQ(fixture.m_psystem->m_iMachineEvents, 1) << "nor one by the platform's departments";

   EXPECT_EQ(fixture.m_psystem->m_iFinishSteps, 0) << "an empty record finishes nothing";

   ::machine_event_data data;

   data.m_bFlag0 = 1;

   // Finished on its own thread, the system is that thread's task no more.
   ::set_current_task(fixture.m_psystem);

   fixture.m_psystem->on_machine_event(data);

   EXPECT_EQ(fixture.m_psystem->m_iFinishSteps, 1);

   EXPECT_EQ(::current_task(), nullptr);

   ::set_current_task(nullptr);

   data.m_bFlag0 = 0;

   data.m_bFlag1 = 1;

   fixture.m_psystem->on_machine_event(data);

   EXPECT_EQ(fixture.m_psystem->m_iFinishSteps, 1) << "only the first byte counts";

}


TEST(ApexSystemStartup, StartTheSystemMakesTheTextTableAndTheHistoryAfterTheNetworkingStep)
{

   ::apex_test::apex_system_fixture fixture;

   auto ptableBefore = ::pointer < ::text::table >(fixture.m_psystem->translator());

   fixture.m_psystem->start_system();

   EXPECT_TRUE(fixture.m_psystem->m_pinternet) << "initialize_system ran";

   EXPECT_TRUE(fixture.m_papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_networking)) << "the networking step ran (and failed: no component here)";

   ASSERT_TRUE(fixture.m_psystem->m_ptexttable);

   EXPECT_NE(fixture.m_psystem->m_ptexttable.m_p, ptableBefore.m_p) << "a new table";

   EXPECT_NE(fixture.m_psystem->m_ptexttable->find_locale("en"), nullptr) << "initialized";

   ASSERT_TRUE(fixture.m_psystem->m_phistory);

   EXPECT_EQ(fixture.m_psystem->m_phistory->m_pcontext, fixture.m_psystem->m_pcontext);

}


TEST(ApexSystemStartup, TheMainSessionsTextsTakeTheSystemsTableOnlyWithTheTranslationSwitchOn)
{

   for (bool bSwitch : { false, true })
   {

      ::apex_test::apex_system_fixture fixture;

      auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());

      psession->m_ptextcontext = ::pointer < ::text::context >::adopt(new ::text::context());

      auto ptableOwn = ::pointer < ::text::table >::adopt(new ::text::table());

      psession->m_ptextcontext->m_ptable = ptableOwn;

      fixture.m_psystem->set_session(0, psession);

      if (bSwitch)
      {

         fixture.m_papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_translation, true);

      }

      fixture.m_psystem->initialize_text_table();

      auto ptable = psession->m_ptextcontext->m_ptable.m_p;

      EXPECT_EQ(ptable, bSwitch ? fixture.m_psystem->m_ptexttable.m_p : ptableOwn.m_p) << (bSwitch ? "switch on" : "switch unset");

      fixture.m_psystem->m_mapsession.clear();

      fixture.m_psystem->m_psessionMain.release();

   }

   ::apex_test::apex_system_fixture fixture;

   fixture.m_papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_translation, true);

   EXPECT_NO_THROW(fixture.m_psystem->initialize_text_table()) << "no main session to give the table to";

   EXPECT_TRUE(fixture.m_psystem->m_ptexttable);

}


TEST(ApexSystemStartup, TheLayersEndReleasesTheHistoryAndFinishesTheMachineEventCentral)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->initialize_system();

   fixture.m_psystem->initialize_text_table();

   ASSERT_TRUE(fixture.m_psystem->m_phistory);

   // The end's release step is the layers' release.
   fixture.m_psystem->release_services_step();

   EXPECT_FALSE(fixture.m_psystem->m_phistory);

   EXPECT_TRUE(fixture.m_psystem->m_pmachineeventcentral->has_flag(::e_flag_finishing)) << "the central was asked to finish";

}


TEST(ApexSystemStartup, AFailingLayerStepDoesNotStopThePlatformsRelease)
{

   auto psystem = ::pointer < failing_layers_system >::adopt(new failing_layers_system());

   psystem->create_file_services();

   ASSERT_TRUE(psystem->m_pdirectorysystem);

   EXPECT_NO_THROW(psystem->finalize_system_layers());

   EXPECT_EQ(psystem->m_iReleases, 1);

   EXPECT_FALSE(psystem->m_pdirectorysystem) << "the platform's services went all the same";

}
