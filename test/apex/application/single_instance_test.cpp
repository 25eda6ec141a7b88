#include "../interprocess/interprocess_fixture.h"

#include "apex/interprocess/call_text.h"
#include "veru/handler/request.h"
#include "veru/platform/exclusive.h"
#include "veru/platform/mutex_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>


namespace
{


   using ::apex_test::text_of;
   using ::interprocess_test::stub_sent;


   // Names another copy holds, and every name this copy asked for.
   struct held_names
   {
      std::set < std::string > m_setHeld;
      std::vector < std::string > m_straAsked;
   };


   class named_exclusive :
      public ::veru::exclusive
   {
   public:

      bool m_bHeldBefore = false;

      bool exclusive_fails() override { return m_bHeldBefore; }

   };


   // The node's guards as named mutexes behave: held when another holder made the name first.
   class exclusive_node :
      public ::interprocess_test::module_node
   {
   public:

      held_names * m_pheld = nullptr;
      std::vector < long long > m_iaPreviousProcess;
      ::file::path m_pathPrevious;
      // The clock, in ns, at which the previous program's processes end.
      long long m_iPreviousEnd = 0;
      const long long * m_piClock = nullptr;

      ::pointer < ::veru::exclusive > create_exclusive(long long, const ::scoped_string & scopedstrName, long long) override
      {
         auto pexclusive = ::pointer < named_exclusive >::adopt(new named_exclusive());
         std::string strName(scopedstrName.begin(), (size_t) scopedstrName.size());
         m_pheld->m_straAsked.push_back(strName);
         pexclusive->m_bHeldBefore = m_pheld->m_setHeld.contains(strName);
         m_pheld->m_setHeld.insert(strName);
         return pexclusive;
      }

      ::int64_array module_path_process_identifiers(const ::scoped_string &) override
      {
         ::int64_array ia;
         for (auto i : m_iaPreviousProcess) ia.add(i);
         return ia;
      }

      ::file::path process_identifier_module_path(long long iProcessIdentifier) override
      {
         for (auto i : m_iaPreviousProcess)
         {
            if (i == iProcessIdentifier)
            {
               return *m_piClock < m_iPreviousEnd ? m_pathPrevious : ::file::path();
            }
         }
         return ::interprocess_test::module_node::process_identifier_module_path(iProcessIdentifier);
      }

   };


   // The clock only moves when the application sleeps.
   class clocked_application :
      public ::apex::application
   {
   public:

      long long m_iClock = 0;
      std::vector < int > m_iaSleep;

      long long exclusive_wait_clock() override { return m_iClock; }

      void exclusive_wait_sleep(int iMilliseconds) override
      {
         m_iaSleep.push_back(iMilliseconds);
         m_iClock += iMilliseconds * 1'000'000LL;
      }

   };


   struct single_instance_test :
      public ::testing::Test,
      public ::interprocess_test::interprocess_fixture
   {

      held_names m_held;
      ::pointer < exclusive_node > m_pexclusivenode = ::pointer < exclusive_node >::adopt(new exclusive_node());
      ::pointer < clocked_application > m_pcopy = ::pointer < clocked_application >::adopt(new clocked_application());
      ::pointer < ::interprocess::communication > m_prunning;

      single_instance_test()
      {
         m_pexclusivenode->m_pheld = &m_held;
         m_pexclusivenode->m_piClock = &m_pcopy->m_iClock;
         m_pexclusivenode->m_iProcessIdentifier = 5120;
         m_pexclusivenode->m_mapModule = m_pmodulenode->m_mapModule;
         m_pexclusivenode->m_mapModule[4242] = "D:\\apps\\viewer.exe";
         m_pmodulenode = m_pexclusivenode;
         m_psystem->m_pnode = m_pexclusivenode;
         m_pcopy->m_strAppId = "tools/viewer";
         m_pcopy->m_strAppName = "N";
      }

      ~single_instance_test()
      {
         if (m_pcopy->m_pinterprocesscommunication)
         {
            m_pcopy->m_pinterprocesscommunication->finalize();
         }
         m_pcopy->m_pinterprocesscommunication.release();
      }

      // The running copy 4242, listed in the module list, and this copy's channel as 5120.
      void start_running_copy()
      {
         m_prunning = started("tools/viewer", 4242);
         m_prunning->update_module_list("D:\\apps\\viewer.exe", 4242);
         m_pcopy->m_pinterprocesscommunication = started("tools/viewer", 5120);
      }

      ::pointer < ::request > request_of(const char * pszCommandLine)
      {
         auto prequest = ::pointer < ::request >::adopt(new ::request());
         prequest->m_strCommandLine = pszCommandLine;
         return prequest;
      }

      bool traced(const std::string & str) { return m_tracer.count_containing(str) > 0; }

      bool asked(const std::string & str)
      {
         return std::find(m_held.m_straAsked.begin(), m_held.m_straAsked.end(), str) != m_held.m_straAsked.end();
      }

   };


} // namespace


TEST(single_instance_names, base_names_and_the_nodes_four_formats)
{
   EXPECT_EQ(text_of(::platform::global_id_mutex_name("a.b-c/d", "7")), "Global\\a_b_c_d, atom:7");
   EXPECT_EQ(text_of(::platform::local_id_mutex_name("a/b", "7")), "Local\\a_b, atom:7");
   EXPECT_EQ(text_of(::platform::global_mutex_name("a/b")), "Global\\a_b");
   EXPECT_EQ(text_of(::platform::local_mutex_name("a/b")), "Local\\a_b");
}


TEST_F(single_instance_test, the_application_names_its_mutexes_from_its_id_and_properties)
{
   m_pcopy->m_strAppId = "a-b.c/d";
   EXPECT_EQ(text_of(m_pcopy->mutex_base_name()), "a_b_c_d");
   EXPECT_EQ(text_of(m_pcopy->get_local_mutex_name()), "Local\\a_b_c_d");
   m_pcopy->m_strAppId = "a/b";
   EXPECT_EQ(text_of(m_pcopy->get_local_mutex_id()), "");
   EXPECT_NE(m_pcopy->properties().find_property("local_mutex_id"), nullptr) << "a missing identifier is added empty";
   m_pcopy->properties().set_property("local_mutex_id", ::string("7"));
   m_pcopy->properties().set_property("global_mutex_id", ::string("9"));
   EXPECT_EQ(text_of(m_pcopy->get_local_id_mutex_name()), "Local\\a_b, atom:7");
   EXPECT_EQ(text_of(m_pcopy->get_global_id_mutex_name()), "Global\\a_b, atom:9");
   EXPECT_EQ(text_of(m_pcopy->get_global_mutex_name()), "Global\\a_b");
}


TEST_F(single_instance_test, the_modes_against_a_running_copy)
{
   struct case_t
   {
      int m_iMode;
      const char * pszHeld;
      const char * pszLocalId;
      const char * pszGlobalId;
      bool m_bRuns;
      const char * pszTraced;
      const char * pszMember;
      const char * pszSentPart;
   };
   const case_t casea[] =
   {
      { 0, "Global\\tools_viewer|Local\\tools_viewer", "", "", true, nullptr, nullptr, nullptr },
      { 7, "Global\\tools_viewer|Local\\tools_viewer", "", "", true, nullptr, nullptr, nullptr },
      { 1, "Local\\tools_viewer", "", "", false, "seems to be already running at the same account.", "on_additional_local_instance", "&pid=5120&command_line=viewer.exe+x.hvnx&protocol" },
      { 3, "Global\\tools_viewer", "", "", false, "seems to be already running at the same machine<br>", "on_additional_globalinstance", "command_line=viewer.exe+x.hvnx" },
      { 2, "Local\\tools_viewer, atom:7", "8", "", true, nullptr, nullptr, nullptr },
      { 2, "Local\\tools_viewer, atom:7", "7", "", false, " - N with the atom \"7\" <br><br>", "on_additional_local_instance", "&id=7&protocol" },
      { 4, "Global\\tools_viewer, atom:7", "", "7", false, "-Nwith the atom \"7\" <br><br>", nullptr, nullptr },
   };
   for (auto & c : casea)
   {
      SCOPED_TRACE(std::to_string(c.m_iMode) + " " + c.pszHeld + " " + c.pszLocalId);
      m_held = {};
      ::string_array straHeld;
      straHeld.explode(c.pszHeld, "|", true);
      for (auto & str : straHeld) m_held.m_setHeld.insert(str.c_str());
      m_pexclusivenode->m_mapexclusive.clear();
      stub_sent().clear();
      m_preceiver->m_straCommandLine.clear();
      m_preceiver->m_straGeneral.clear();
      m_tracer.m_linea.clear();
      start_running_copy();
      m_pcopy->m_iExclusivityMode = c.m_iMode;
      m_pcopy->properties().set_property("local_mutex_id", ::string(c.pszLocalId));
      m_pcopy->properties().set_property("global_mutex_id", ::string(c.pszGlobalId));
      bool bHandled = false;
      EXPECT_EQ(m_pcopy->check_exclusive(request_of("viewer.exe x.hvnx"), bHandled), c.m_bRuns);
      EXPECT_TRUE(asked("Global\\tools_viewer")) << "every copy takes the global mutex";
      EXPECT_TRUE(asked("Local\\tools_viewer") || c.m_iMode == 3 || c.m_iMode == 4) << "and the local one, unless refused before";
      if (c.pszTraced)
      {
         EXPECT_TRUE(traced(c.pszTraced));
         EXPECT_TRUE(traced("Exiting this ___new instance."));
      }
      if (!c.pszMember)
      {
         EXPECT_TRUE(stub_sent().empty());
         EXPECT_FALSE(bHandled);
         continue;
      }
      ASSERT_EQ(stub_sent().size(), 1u);
      auto parts = ::interprocess::read_call_text(stub_sent()[0].c_str());
      EXPECT_EQ(text_of(parts.m_strObject), "application");
      EXPECT_EQ(text_of(parts.m_strMember), c.pszMember);
      EXPECT_NE(stub_sent()[0].find(c.pszSentPart), std::string::npos) << stub_sent()[0];
      EXPECT_NE(stub_sent()[0].find("?module="), std::string::npos) << stub_sent()[0];
      EXPECT_EQ(stub_sent()[0].find("?module=&"), std::string::npos) << "the running module's path";
      if (std::string(c.pszMember) == "on_additional_local_instance")
      {
         ASSERT_EQ(m_preceiver->m_straCommandLine.size(), 1u);
         EXPECT_EQ(m_preceiver->m_straCommandLine[0], "viewer.exe x.hvnx");
      }
      else
      {
         ASSERT_EQ(m_preceiver->m_straGeneral.size(), 1u);
         EXPECT_EQ(m_preceiver->m_straGeneral[0], "on_additional_globalinstance");
      }
   }
}


TEST_F(single_instance_test, the_account_refusal_text_is_exact)
{
   m_held.m_setHeld.insert("Local\\tools_viewer");
   m_pcopy->m_iExclusivityMode = 1;
   bool bHandled = false;
   EXPECT_FALSE(m_pcopy->check_exclusive(request_of("viewer.exe"), bHandled));
   EXPECT_TRUE(traced("A instance of the application:<br><br>-N<br><br>seems to be already running at the same account.<br>Only one instance of this application can run locally: at the same account.<br><br>Exiting this ___new instance."));
   EXPECT_FALSE(bHandled) << "no channel: nothing handed over";
}


TEST_F(single_instance_test, a_failed_send_is_swallowed)
{
   m_held.m_setHeld.insert("Local\\tools_viewer");
   m_pcopy->m_iExclusivityMode = 1;
   start_running_copy();
   // The running copy is listed but its channel is gone: the send fails.
   m_prunning->finalize();
   m_prunning->m_ptarget.release();
   bool bHandled = false;
   EXPECT_NO_THROW(EXPECT_FALSE(m_pcopy->check_exclusive(request_of("viewer.exe x.hvnx"), bHandled)));
   EXPECT_FALSE(bHandled);
}


TEST_F(single_instance_test, an_unreachable_listed_copy_does_not_keep_the_command_line_from_the_running_one)
{
   m_held.m_setHeld.insert("Local\\tools_viewer");
   m_pcopy->m_iExclusivityMode = 1;
   // Listed first and still running the program, but without a channel.
   m_pexclusivenode->m_mapModule[4000] = "D:\\apps\\viewer.exe";
   m_pexclusivenode->m_mapModule[5120] = "D:\\apps\\viewer.exe";
   auto plisting = started("tools/viewer", 4000);
   plisting->update_module_list("D:\\apps\\viewer.exe", 4000);
   plisting->finalize();
   plisting->m_ptarget.release();
   start_running_copy();
   // This copy's own line is never addressed.
   m_pcopy->m_pinterprocesscommunication->update_module_list("D:\\apps\\viewer.exe", 5120);
   bool bHandled = false;
   EXPECT_FALSE(m_pcopy->check_exclusive(request_of("viewer.exe x.hvnx"), bHandled));
   ASSERT_EQ(m_preceiver->m_straCommandLine.size(), 1u);
   EXPECT_EQ(m_preceiver->m_straCommandLine[0], "viewer.exe x.hvnx");
   ASSERT_EQ(stub_sent().size(), 1u);
   EXPECT_NE(stub_sent()[0].find("protocol.target_pid=4242"), std::string::npos);
}


TEST_F(single_instance_test, the_running_copy_queues_only_the_files_of_a_handed_over_command_line)
{
   bool bHandled = false;
   m_papplication->on_additional_local_instance(bHandled, "D:\\x.exe", 7, "tool.exe x.hvnx install=1 uninstall=1 service=1 : install=1");
   EXPECT_TRUE(bHandled);
   ASSERT_EQ(m_papplication->m_requestaPending.size(), 1);
   auto prequest = m_papplication->m_requestaPending[0];
   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_open);
   auto stra = prequest->m_payloadFile.get_string_array();
   ASSERT_GE(stra.size(), 1);
   EXPECT_EQ(text_of(stra[0]), "x.hvnx");
   for (auto psz : { "install", "uninstall", "service" })
   {
      EXPECT_FALSE(prequest->has_option(psz)) << psz;
   }
   EXPECT_EQ(prequest->properties().size(), 0);
   EXPECT_FALSE(prequest->m_bFromProcessCommandLine);
   m_papplication->m_requestaPending.clear();
   bHandled = false;
   m_papplication->on_additional_local_instance(bHandled, "D:\\x.exe", 7, "tool.exe \"x.hvnx");
   EXPECT_TRUE(bHandled) << "a quote left open opens nothing and ends nobody";
   EXPECT_EQ(m_papplication->m_requestaPending.size(), 0);
   EXPECT_TRUE(traced("application: the command line of another copy could not be read (Quote character is required here, premature end): it opens no file"));
}


TEST_F(single_instance_test, the_previous_location_wait)
{
   // The wait sleeps 300 ms while the program runs, and ends once it is gone: after the
   // first step at 1.2 s for an end at 1 s, a step later when a second process goes later;
   // never at 300 s or after.
   struct case_t { const char * pszArgument; std::vector < long long > m_iaProcess; long long iEndMs; int iSleeps; };
   const case_t casea[] =
   {
      { nullptr, { 31 }, 1000, 0 },
      { "--previous-location", { 31 }, 1000, 0 },
      { "--previous-location=D:\\old\\viewer.exe", { 31, 31 }, 1000, 4 },
      { "--previous-location=D:\\old\\viewer.exe", { 31, 32, 31 }, 1000, 5 },
      { "--previous-location=D:\\old\\viewer.exe", { 31 }, 0, 0 },
      { "--previous-location=D:\\old\\viewer.exe", { 31 }, 400'000, 1000 },
   };
   for (auto & c : casea)
   {
      SCOPED_TRACE(std::string(c.pszArgument ? c.pszArgument : "(none)") + " " + std::to_string(c.iEndMs));
      std::string strArgument(c.pszArgument ? c.pszArgument : "");
      std::string strProgram("viewer.exe");
      char * argv[] = { strProgram.data(), strArgument.data(), nullptr };
      m_psystem->m_argc = c.pszArgument ? 2 : 1;
      m_psystem->m_argv = argv;
      m_pcopy->m_iClock = 0;
      m_pcopy->m_iaSleep.clear();
      m_pexclusivenode->m_iaPreviousProcess = c.m_iaProcess;
      m_pexclusivenode->m_pathPrevious = ::string("=D:\\OLD\\viewer.exe");
      m_pexclusivenode->m_iPreviousEnd = c.iEndMs * 1'000'000LL;
      m_pcopy->wait_for_previous_location();
      m_psystem->m_argc = 0;
      m_psystem->m_argv = nullptr;
      EXPECT_EQ((int) m_pcopy->m_iaSleep.size(), c.iSleeps);
      for (auto i : m_pcopy->m_iaSleep) EXPECT_EQ(i, 300);
   }
}


TEST_F(single_instance_test, a_wait_step_sleeps_its_whole_step_by_the_wall_clock)
{
   // The steps of the real application, not the test's clock: a step that did not sleep would
   // spin the starting thread for the whole wait.
   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
   auto timeBefore = std::chrono::steady_clock::now();
   papplication->exclusive_wait_sleep(30);
   EXPECT_GE(std::chrono::steady_clock::now() - timeBefore, std::chrono::milliseconds(30));
   EXPECT_GT(papplication->exclusive_wait_clock(), 1'600'000'000LL * 1'000'000'000LL) << "nanoseconds since 1970";
}


TEST_F(single_instance_test, the_check_waits_for_the_previous_location_first)
{
   std::string strProgram("viewer.exe");
   std::string strArgument("--previous-location=D:\\old\\viewer.exe");
   char * argv[] = { strProgram.data(), strArgument.data(), nullptr };
   m_psystem->m_argc = 2;
   m_psystem->m_argv = argv;
   m_pexclusivenode->m_iaPreviousProcess = { 31 };
   // The argument's text after its name, as the existing wait reads it.
   m_pexclusivenode->m_pathPrevious = ::string("=D:\\OLD\\viewer.exe");
   m_pexclusivenode->m_iPreviousEnd = 1'000'000'000LL;
   bool bHandled = false;
   EXPECT_TRUE(m_pcopy->check_exclusive(request_of("viewer.exe"), bHandled));
   m_psystem->m_argc = 0;
   m_psystem->m_argv = nullptr;
   EXPECT_EQ(m_pcopy->m_iaSleep, (std::vector < int > { 300, 300, 300, 300 })) << "the old program ends at 1 s";
   EXPECT_TRUE(asked("Global\\tools_viewer")) << "and the mutexes are taken after the wait";
}


TEST_F(single_instance_test, the_refusal_texts_of_the_identified_and_machine_modes_are_exact)
{
   struct case_t { int iMode; const char * pszHeld; const char * pszLocalId; const char * pszGlobalId; const char * pszText; };
   const case_t casea[] =
   {
      { 2, "Local\\tools_viewer, atom:7", "7", "", "A instance of the application:<br><br> - N with the atom \"7\" <br><br>seems to be already running at the same account.<br>Only one instance of this application can run locally: at the same account with the same atom.<br><br>Exiting this ___new instance." },
      { 3, "Global\\tools_viewer", "", "", "A instance of the application:<br><br> - N<br><br>seems to be already running at the same machine<br>Only one instance of this application can run globally: at the same machine.<br><br>Exiting this ___new instance." },
      { 4, "Global\\tools_viewer, atom:9", "", "9", "A instance of the application:<br><br>-Nwith the atom \"9\" <br><br>seems to be already running at the same machine<br>Only one instance of this application can run globally: at the same machine with the same atom.<br><br>Exiting this ___new instance." },
   };
   for (auto & c : casea)
   {
      m_held = {};
      m_held.m_setHeld.insert(c.pszHeld);
      m_pexclusivenode->m_mapexclusive.clear();
      m_tracer.m_linea.clear();
      m_pcopy->m_iExclusivityMode = c.iMode;
      m_pcopy->properties().set_property("local_mutex_id", ::string(c.pszLocalId));
      m_pcopy->properties().set_property("global_mutex_id", ::string(c.pszGlobalId));
      bool bHandled = false;
      EXPECT_FALSE(m_pcopy->check_exclusive(request_of("viewer.exe"), bHandled)) << c.iMode;
      EXPECT_TRUE(traced(c.pszText)) << c.iMode;
   }
}


TEST_F(single_instance_test, a_released_local_mutex_no_longer_refuses)
{
   m_pcopy->m_iExclusivityMode = 1;
   bool bHandled = false;
   EXPECT_TRUE(m_pcopy->check_exclusive(request_of("viewer.exe"), bHandled));
   EXPECT_TRUE(m_pcopy->release_exclusive("Local\\tools_viewer"));
   EXPECT_EQ(m_pexclusivenode->m_mapexclusive.find_node(::string("Local\\tools_viewer")), nullptr);
   EXPECT_NE(m_pexclusivenode->m_mapexclusive.find_node(::string("Global\\tools_viewer")), nullptr);
   // The end's first step gives up every name: a start while the rest of the process ends is
   // no hand-over.
   m_pcopy->on_term();
   EXPECT_EQ(m_pexclusivenode->m_mapexclusive.find_node(::string("Global\\tools_viewer")), nullptr);
}




TEST_F(single_instance_test, the_handed_over_copys_answer_says_whether_it_took_the_request)
{
   struct case_t { const char * m_pszReply; bool m_bHandled; };
   const case_t casea[] =
   {
      { "&protocol.reply.handled=1", true },
      { "&protocol.reply.handled=0", false },
      { "&protocol.reply=yes", false },
      { "", false },
   };
   m_held.m_setHeld.insert("Local\\tools_viewer");
   m_pcopy->m_iExclusivityMode = 1;
   start_running_copy();
   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszReply);
      // The running copy answers the call it was handed, as its reply arrives at this copy.
      m_preceiver->m_functionHandOver = [&]()
      {
         auto & strSent = stub_sent().back();
         auto iCallId = strSent.find("protocol.call_id=") + strlen("protocol.call_id=");
         auto strCallId = strSent.substr(iCallId, strSent.find('&', iCallId) - iCallId);
         auto strReply = "tools.viewer:/application/Reply.on_additional_local_instance?protocol.call_id=" + strCallId + c.m_pszReply + "&protocol.origin_pid=4242";
         m_pcopy->m_pinterprocesscommunication->_handle_uri(strReply.c_str(), 4242);
      };
      bool bHandled = false;
      EXPECT_FALSE(m_pcopy->check_exclusive(request_of("viewer.exe x.hvnx"), bHandled));
      EXPECT_EQ(bHandled, c.m_bHandled);
   }
   m_preceiver->m_functionHandOver = nullptr;
}
