#include "axis_application_fixture.h"
#include "../../apex/simpledb/simpledb_test_support.h"
#include "../../veru/thread/thread_test_support.h"
#include "../../veru/trace/trace_test_support.h"

#include "apex/geo/geo.h"
#include "axis/application/application.h"
#include "apex/simpledb/server.h"
#include "veru/collection/pointer_array.h"
#include "veru/database/field.h"
#include "veru/factory/factory.h"
#include "veru/payload/payload_array.h"
#include "veru/task/current_task.h"
#include "veru/task/os_thread.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/string/text_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>


namespace
{


   // An apex system whose application is the axis layer's, its own context as when started.
   using AxisApplication = ::axis_test::axis_application_fixture;


} // namespace


TEST_F(AxisApplication, Init1OpensTheDataDatabaseInTheRoamingFolderOfTheApplicationId)
{

   EXPECT_EQ(std::string(m_papplication->data_address().c_str()), "app://");

   auto plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger());

   ::tracer tracer;

   tracer.m_ptarget = plogger;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      m_papplication->m_ptarget = plogger;

      m_papplication->init1();

      m_papplication->m_ptarget = nullptr;

   }

   EXPECT_EQ(std::count(plogger->m_stra.begin(), plogger->m_stra.end(), "apex::application::init1 end"), 2) << "the apex layer's line, then the aura layer's";

   ASSERT_TRUE(std::filesystem::exists(database_file()));
   EXPECT_EQ(std::string(m_papplication->data_address().c_str()), "app://Halvern/VestrelPro");

   ::simpledb_test::outside_reader reader(database_file().string());

   EXPECT_EQ(reader.texts("select name from sqlite_master where type = 'table'"), std::vector < std::string > { "blobtable" });

   ASSERT_TRUE(m_papplication->get_simpledb_server());
   EXPECT_EQ(m_papplication->m_pdataserver, m_papplication->get_database_server()) << "the application is the store's client";

}


TEST_F(AxisApplication, WhatTheApplicationSavesIsInTheFileAfterItEnds)
{

   m_papplication->init1();

   m_papplication->get_database_server()->data_server_save(m_papplication, "cfg/window", ::block("x", 1), 0);

   m_papplication->process_term();

   ::simpledb_test::outside_reader reader(database_file().string());

   EXPECT_EQ(reader.value_of("cfg/window"), std::vector < std::string > { "x" });
   EXPECT_FALSE(m_papplication->get_database_server());

}


TEST_F(AxisApplication, ItsEndStepWritesAndClosesTheDataDatabase)
{

   m_papplication->init1();

   m_papplication->get_database_server()->data_server_save(m_papplication, "cfg/end", ::block("y", 1), 0);

   m_papplication->term_application();

   EXPECT_FALSE(m_papplication->get_database_server());

   ::simpledb_test::outside_reader reader(database_file().string());

   EXPECT_EQ(reader.value_of("cfg/end"), std::vector < std::string > { "y" });

   EXPECT_NO_THROW(m_papplication->process_term()) << "a second close finds nothing to do";

}


TEST_F(AxisApplication, EitherDataDatabaseFlagClearedMakesNoFolderAndNoFile)
{

   for (int i = 0; i < 2; i++)
   {
      m_papplication->m_bDataDatabase = i != 0;
      m_papplication->m_bDataDatabaseLocal = i == 0;
      m_papplication->init1();
      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "Halvern")) << i;
      EXPECT_FALSE(m_papplication->m_pdataserver) << i;
   }

}


TEST_F(AxisApplication, DataFolderThatCannotBeMadeLeavesTheApplicationWithoutDatabase)
{

   m_folder.write("Halvern", "a file where the folder should be");

   EXPECT_NO_THROW(m_papplication->init1());

   EXPECT_FALSE(m_papplication->m_pdataserver);

}


TEST_F(AxisApplication, ControlTypesByIdPrefix)
{

   struct case_t { const char * pszId; const char * pszClass; int iType; };

   const case_t cases[] =
   {
      { "BUTTON_ok", "user::button", 5 },
      { "checkbox_a", "user::check_box", 2 },
      { "check_b", "user::check_box", 2 },
      { "label_x", "user::still", 1 },
      { "Still_y", "user::still", 1 },
      { "combo_y", "user::combo_box", 6 },
      { "edit_x", "user::plain_edit", 7 },
   };

   for (const auto & c : cases)
   {
      int iType = 0;
      auto atom = m_papplication->control_type_from_id(c.pszId, iType);
      EXPECT_EQ(std::string(atom.as_string().c_str()), c.pszClass) << c.pszId;
      EXPECT_EQ(iType, c.iType) << c.pszId;
   }

   int iType = -1;

   EXPECT_TRUE(::is_empty(m_papplication->control_type_from_id("list_z", iType)));
   EXPECT_EQ(iType, -1) << "no prefix: the type is left alone";

}


TEST_F(AxisApplication, Init3DerivesTheIdentifierFromTheDisplayName)
{

   struct case_t { const char * pszName; const char * pszIdentifier; };

   const case_t cases[] = { { "a.b::c:d", "a_b-c_d" }, { "Vestrel Pro", "Vestrel Pro" } };

   for (const auto & c : cases)
   {
      m_papplication->m_strAppName = c.pszName;
      m_papplication->init3();
      EXPECT_EQ(std::string(m_papplication->m_strDerivedIdentifier.c_str()), c.pszIdentifier) << c.pszName;
   }

}


TEST_F(AxisApplication, ProcessInitRegistersTheResultSetItemsAndMakesTheServerUnopened)
{

   auto plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger());

   ::tracer tracer;

   tracer.m_ptarget = plogger;

   ::trace_test::system_tracer_scope scope(&tracer);

   // The step runs on the application's own thread, which it makes the current task.
   m_papplication->m_uThreadId = ::os_thread::current_id();

   m_papplication->m_ptarget = plogger;

   m_papplication->process_init();

   ::set_task(nullptr);

   m_papplication->m_ptarget = nullptr;

   // The aura layer's two lines follow the apex layer's last one, then the axis layer's two.
   auto & stra = plogger->m_stra;

   auto iterator = std::find(stra.begin(), stra.end(), "success");

   ASSERT_NE(iterator, stra.end());

   EXPECT_EQ(std::vector < std::string >(iterator + 1, stra.end()), (std::vector < std::string >{ "axis::application::process_init", "aura::application::process_init success", "axis::application::process_init", "axis::application::process_init" }));

   auto pfactory = m_papplication->factory_map();

   ASSERT_TRUE(pfactory);

   auto pfields = pfactory->create_particle(::factory::key_of < ::pointer_array < ::database::field > >());
   auto prow = pfactory->create_particle(::factory::key_of < ::payload_array >());
   auto prows = pfactory->create_particle(::factory::key_of < ::pointer_array < ::payload_array > >());

   EXPECT_TRUE(dynamic_cast < ::pointer_array < ::database::field > * >(pfields.m_p));
   EXPECT_TRUE(dynamic_cast < ::payload_array * >(prow.m_p));
   EXPECT_TRUE(dynamic_cast < ::pointer_array < ::payload_array > * >(prows.m_p));

   ASSERT_TRUE(m_papplication->get_simpledb_server());
   EXPECT_FALSE(m_papplication->get_simpledb_server()->m_pdatabase) << "nothing is opened before init1";
   EXPECT_FALSE(std::filesystem::exists(database_file()));

   // init1 opens the server made here rather than a new one.
   auto pserver = m_papplication->get_simpledb_server();

   m_papplication->init1();

   EXPECT_EQ(m_papplication->get_simpledb_server(), pserver);

   EXPECT_TRUE(pserver->m_pdatabase);

}


TEST_F(AxisApplication, ItsGeographicDepartmentIsNewAndWorksInTheApplicationsContext)
{

   auto pgeo = m_papplication->create_geo();

   ASSERT_TRUE(pgeo);

   ASSERT_NE(m_papplication->m_pcontext, nullptr);

   EXPECT_EQ(pgeo->m_pcontext, m_papplication->m_pcontext);

   EXPECT_NE(pgeo, m_papplication->create_geo());

}
