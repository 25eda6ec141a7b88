#include "axis_application_fixture.h"
#include "../../apex/apex_layer_fixture.h"
#include "../../apex/simpledb/simpledb_test_support.h"

#include "axis/application/application.h"
#include "axis/application/document_handler.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exit_exception.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/heap/critical_section.h"
#include "veru/file/path.h"
#include "veru/language/language.h"
#include "veru/language/language_map.h"
#include "veru/message/message.h"
#include "veru/synchronization/happening.h"
#include "veru/user/control/button.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using AxisApplicationOperations = ::axis_test::axis_application_fixture;


   // An application that says it is the system or the session.
   class kind_application :
      public ::axis::application
   {
   public:

      bool m_bSystem = false;
      bool m_bSession = false;

      bool is_system() override { return m_bSystem; }
      bool is_session() override { return m_bSession; }

   };


   // Records its term steps; the first one fails.
   class term_recording_application :
      public ::axis::application
   {
   public:

      std::vector < std::string > m_straTerm;

      void term1() override { m_straTerm.push_back("term1"); throw ::exception(::error_failed); }
      void term2() override { m_straTerm.push_back("term2"); }
      void term3() override { m_straTerm.push_back("term3"); }
      void term4() override { m_straTerm.push_back("term4"); }

   };


   // Every document it is asked for, and a document for each while it opens them.
   class recording_document_handler :
      public ::axis::document_handler
   {
   public:

      bool m_bReady = true;
      bool m_bOpens = true;
      std::vector < std::string > m_stra;
      int m_iHooks = 0;

      void document_hook() override { m_iHooks++; }

      bool is_ready_to_open_documents() override { return m_bReady; }

      ::pointer < ::particle > open_document_file(const ::file::path & path, bool bAddToRecent, bool bMakeVisible) override
      {
         m_stra.push_back(std::string(path.c_str()) + (bAddToRecent ? " recent" : " not-recent") + (bMakeVisible ? " visible" : " hidden"));
         return m_bOpens ? ::pointer < ::particle >::adopt(new ::particle()) : ::pointer < ::particle >();
      }

   };


#ifndef _WIN32

   // What Debian's sqlite3 program prints for the statements, read-only.
   std::string sqlite3_program(const std::filesystem::path & path, const std::string & strStatements)
   {
      std::string strCommand = "sqlite3 -readonly '" + path.string() + "' " + strStatements + " 2>&1";
      std::string strOutput;
      auto pfile = ::popen(strCommand.c_str(), "r");
      if (!pfile)
      {
         return "popen failed";
      }
      char sz[512];
      while (auto n = fread(sz, 1, sizeof(sz), pfile))
      {
         strOutput.append(sz, n);
      }
      ::pclose(pfile);
      return strOutput;
   }

#endif


} // namespace


TEST_F(AxisApplicationOperations, TheDataDatabaseIsNamedByWhetherTheApplicationIsTheSystemOrTheSession)
{

   struct case_t { bool m_bSystem; bool m_bSession; const char * m_pszFile; };

   const case_t casea[] =
   {
      { false, false, "app.sqlite" },
      { true, false, "system.sqlite" },
      { false, true, "session.sqlite" },
      { true, true, "system.sqlite" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszFile);

      std::filesystem::remove_all(m_folder.m_path / "Halvern");

      auto papplication = ::pointer < kind_application >::adopt(new kind_application());

      papplication->m_bSystem = c.m_bSystem;
      papplication->m_bSession = c.m_bSession;
      papplication->m_pdirectorysystem = m_pdirectorysystem;
      papplication->m_pcontext = papplication;
      papplication->m_strAppId = "Halvern/VestrelPro";

      m_psystem->set_application(papplication);

      papplication->init1();

      papplication->get_database_server()->data_server_save(papplication, "cfg/kind", ::block("k", 1), 0);

      papplication->process_term();

      auto pathFile = m_folder.m_path / "Halvern" / "VestrelPro" / c.m_pszFile;

      ASSERT_TRUE(std::filesystem::exists(pathFile));

      std::vector < std::string > straFile;

      for (auto & entry : std::filesystem::directory_iterator(m_folder.m_path / "Halvern" / "VestrelPro"))
      {
         straFile.push_back(entry.path().filename().string());
      }

      EXPECT_EQ(straFile, std::vector < std::string > { c.m_pszFile }) << "one data database, no other file";

      {

         ::simpledb_test::outside_reader reader(pathFile.string());

         EXPECT_EQ(reader.value_of("cfg/kind"), std::vector < std::string > { "k" });

      }

#ifndef _WIN32

      EXPECT_EQ(sqlite3_program(pathFile, "'PRAGMA integrity_check;'"), "ok\n");
      EXPECT_EQ(sqlite3_program(pathFile, "\"select name from sqlite_master where type = 'index' and tbl_name = 'blobtable' and name not like 'sqlite_%';\""), "primary_unique\n");
      EXPECT_EQ(sqlite3_program(pathFile, "\"select id || '=' || value from blobtable;\""), "cfg/kind=k\n");

#endif

      papplication->m_pcontext = nullptr;
      papplication->m_pdirectorysystem.release();

   }

   m_psystem->set_application(m_papplication);

   EXPECT_STREQ(m_papplication->data_database_file_name().c_str(), "app.sqlite") << "an application is neither";

}


// The end step runs the layers' term steps in order, each one even when one before it
// failed, and then closes the data server.
TEST_F(AxisApplicationOperations, TheEndStepRunsEveryTermStepThenClosesTheServer)
{

   auto papplication = ::pointer < term_recording_application >::adopt(new term_recording_application());

   papplication->m_pdirectorysystem = m_pdirectorysystem;
   papplication->m_pcontext = papplication;
   papplication->m_strAppId = "Halvern/VestrelPro";

   m_psystem->set_application(papplication);

   papplication->init1();

   ASSERT_TRUE(papplication->get_database_server());

   papplication->term_application();

   EXPECT_EQ(papplication->m_straTerm, (std::vector < std::string >{ "term1", "term2", "term3", "term4" }));

   EXPECT_FALSE(papplication->get_database_server());

   papplication->m_pcontext = nullptr;
   papplication->m_pdirectorysystem.release();

   m_psystem->set_application(m_papplication);

}


TEST_F(AxisApplicationOperations, TextsAreTranslatedByTheLanguageMapWhenItHasANonEmptyText)
{

   EXPECT_STREQ(m_papplication->translate_text("Open").c_str(), "Open") << "no language map";

   auto planguagemap = ::pointer < ::user::language_map >::adopt(new ::user::language_map());

   auto planguage = ::pointer < ::user::language >::adopt(new ::user::language());

   planguage->m_mapString.set_at("Open", "Öffnen");
   planguage->m_mapString.set_at("Blank", "");

   planguagemap->m_planguageCurrent = planguage;

   m_papplication->m_planguagemap = planguagemap;

   struct case_t { const char * m_pszText; const char * m_pszTranslated; };

   const case_t casea[] =
   {
      { "Open", "Öffnen" },
      { "Blank", "Blank" },
      { "Unknown", "Unknown" },
      { "", "" },
   };

   for (auto & c : casea)
   {
      EXPECT_STREQ(m_papplication->translate_text(c.m_pszText).c_str(), c.m_pszTranslated) << c.m_pszText;
   }

   m_papplication->m_planguagemap.release();

}


TEST_F(AxisApplicationOperations, TheDefaultButtonIsANewNormalPushButtonAndTheApplicationIsAFormHandler)
{

   auto pinteraction = m_papplication->create_default_button();

   auto pbutton = dynamic_cast < ::user::button * >(pinteraction.m_p);

   ASSERT_TRUE(pbutton);

   EXPECT_EQ(pbutton->m_estyle, ::user::e_button_style_normal);

   EXPECT_NE(m_papplication->create_default_button().m_p, pinteraction.m_p) << "a new one each time";

   EXPECT_TRUE(dynamic_cast < ::axis::form_handler * >(m_papplication.m_p));

   EXPECT_TRUE(dynamic_cast < ::user::form_handler * >(m_papplication.m_p));

}


TEST_F(AxisApplicationOperations, DocumentsOpenThroughTheDocumentHandler)
{

   EXPECT_FALSE(m_papplication->open_document_visible("a.hvnx")) << "no handler";
   EXPECT_FALSE(m_papplication->open_new_document());
   EXPECT_NO_THROW(m_papplication->document_hook()) << "no handler, nothing to hand it to";

   auto phandler = ::pointer < recording_document_handler >::adopt(new recording_document_handler());

   m_papplication->m_pdocumenthandler = phandler;

   m_papplication->document_hook();

   EXPECT_EQ(phandler->m_iHooks, 1) << "the hook reaches the handler";

   EXPECT_TRUE(m_papplication->open_document("a.hvnx", false, true));
   EXPECT_TRUE(m_papplication->open_document_visible("b.hvnx"));
   EXPECT_TRUE(m_papplication->open_document_hidden("c.hvnx"));
   EXPECT_TRUE(m_papplication->open_new_document());

   phandler->m_bOpens = false;

   EXPECT_FALSE(m_papplication->open_new_document()) << "no document came";

   phandler->m_bReady = false;

   EXPECT_FALSE(m_papplication->open_new_document()) << "not ready: not asked";

   EXPECT_EQ(phandler->m_stra, (std::vector < std::string > { "a.hvnx not-recent visible", "b.hvnx recent visible", "c.hvnx recent hidden", " recent visible", " recent visible" }));

   m_papplication->m_pdocumenthandler.release();

}


TEST_F(AxisApplicationOperations, ItsFactoryItemsMakeTheAxisSystemThePlatformSystem)
{

   m_papplication->register_factory_items();

   auto pitem = m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::platform::system >());

   ASSERT_TRUE(pitem);

   EXPECT_STREQ(pitem->implementation_type_name().c_str(), "axis::system");

   // The registration let the factory's lock go: another thread takes it at once.
   bool bFree = false;

   std::thread([&]
   {
      bFree = ::try_enter_critical_section(m_psystem->m_pfactoryProcess->m_pcriticalsection);
      if (bFree) ::leave_critical_section(m_psystem->m_pfactoryProcess->m_pcriticalsection);
   }).join();

   EXPECT_TRUE(bFree);

}


namespace
{


   constexpr unsigned int MESSAGE_AXIS_EXIT = 0x8F01;


   // On its own thread; its message ends the run as a refused copy does.
   class threaded_axis_application :
      public ::axis::application
   {
   public:

      std::atomic < bool > m_bRouted{ false };

      using ::axis::application::signal_finalized;

      void init4() override {}

      void install_message_routing(::channel * pchannel) override
      {
         ::axis::application::install_message_routing(pchannel);
         pchannel->add_message_handler((::enum_message) MESSAGE_AXIS_EXIT, ::message::dispatcher(this, &threaded_axis_application::on_message_exit));
         m_bRouted = true;
      }

      void on_message_exit(::message::message *)
      {
         throw ::exit_exception(::failure_status(0x3D));
      }

   };


   bool wait_for_axis_run(const std::function < bool() > & function)
   {
      for (int i = 0; i < 10'000; i++)
      {
         if (function())
         {
            return true;
         }
         ::sleep({ 0, 1'000'000 });
      }
      return false;
   }


} // namespace


TEST(AxisApplicationRun, AnExceptionThatEndsTheRunIsTheResultStatusAndTheFinalisedEventIsSet)
{

   ::simpledb_test::link_sqlite_component();

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = ::pointer < threaded_axis_application >::adopt(new threaded_axis_application());

   papplication->m_strAppId = "vestrel/axis-run";
   // Its data database would go to the roaming folder of the account running the test.
   papplication->m_bDataDatabase = false;
   papplication->m_pcontext = papplication;
   // The last-run record goes to the test's roaming folder.
   auto pdirectorysystem = ::pointer < ::apex_test::roaming_directory_system >::adopt(new ::apex_test::roaming_directory_system());
   pdirectorysystem->m_pathConfig = fixture.m_pdirectorysystem->m_pathConfig;
   pdirectorysystem->m_pathRoaming = fixture.m_folder.path("roaming");
   pdirectorysystem->m_ppathsystem = fixture.m_pdirectorysystem->m_ppathsystem;
   papplication->m_pdirectorysystem = pdirectorysystem;
   // The node asks the system.
   auto pdirectorysystemBefore = fixture.m_psystem->m_pdirectorysystem;
   fixture.m_psystem->m_pdirectorysystem = pdirectorysystem;
   papplication->initialize(fixture.m_psystem);
   // The task lets go of its event at its end: the test keeps its own reference.
   auto phappeningFinalized = ::pointer < ::happening >::adopt(new ::manual_reset_happening());
   papplication->m_phappeningFinalized = phappeningFinalized;
   papplication->start_task();

   ASSERT_TRUE(wait_for_axis_run([&]() { return (bool) papplication->m_bRouted; }));

   papplication->post_message(MESSAGE_AXIS_EXIT, 0, 0);

   ASSERT_TRUE(wait_for_axis_run([&]() { return !papplication->m_hThread; })) << "the run ended";

   EXPECT_EQ(papplication->m_estatus.as_i64(), (long long) ::failure_status(0x3D));

   EXPECT_TRUE(phappeningFinalized->_timed_wait({ 0, 0 }));

   EXPECT_TRUE(papplication->signal_finalized()) << "setting the event again succeeds";

   EXPECT_TRUE(std::filesystem::exists(fixture.m_folder.m_path / "roaming" / "vestrel" / "axis-run" / "last_run_path.txt")) << "the record went to the test's folder";

   fixture.m_psystem->m_pdirectorysystem = pdirectorysystemBefore;

   papplication->m_pcontext = nullptr;

}
