#include "interprocess_fixture.h"

#include "apex/interprocess/call.h"
#include "apex/interprocess/call_text.h"
#include "apex/interprocess/task.h"
#include "apex/launcher/app_launcher.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>


namespace
{


   using ::apex_test::text_of;
   using ::interprocess_test::stub_sent;


   struct communication_test :
      public ::testing::Test,
      public ::interprocess_test::interprocess_fixture
   {

      // The receiving instance 4242 and the sending instance 5120 of one program.
      ::pointer < ::interprocess::communication > m_preceiving;
      ::pointer < ::interprocess::communication > m_psending;

      void start_both(const char * pszApp = "tools/viewer")
      {
         m_pmodulenode->m_mapModule[4242] = "D:\\apps\\viewer.exe";
         m_preceiving = started(pszApp, 4242);
         m_psending = started(pszApp, 5120);
      }

      void write_module_list(const char * pszApp, const std::string & strText)
      {
         std::filesystem::create_directories(m_folder.m_path / "config" / pszApp);
         std::ofstream(m_folder.m_path / "config" / pszApp / "module_list.txt", std::ios::binary) << strText;
      }

      std::string module_list(const char * pszApp)
      {
         return config_bytes((std::string(pszApp) + "/module_list.txt").c_str());
      }

   };


   TEST(call_text, channel_name_and_scheme)
   {
      EXPECT_EQ(text_of(::interprocess::channel_name("tools/viewer", 4242)), "::zv8::account::tessivane::tools/viewer:4242");
      EXPECT_EQ(text_of(::interprocess::call_scheme("a_b.c/d")), "a-b-c.d");
      EXPECT_EQ(text_of(::interprocess::call_scheme("tools/viewer")), "tools.viewer");
   }


   TEST(call_text, reading_a_call_text)
   {
      struct case_t { const char * pszText; const char * pszObject; const char * pszMember; const char * pszArguments; };
      const case_t casea[] =
      {
         { "tools.viewer:/application/on_new_instance?a=1", "application", "on_new_instance", "a=1" },
         { "tools.viewer:/application//on_new_instance?", "application", "on_new_instance", "" },
         { "tools.viewer://application/open%20it#x", "application", "open it", "" },
         { "x:/application/m?a=1?b=2", "application", "m", "a=1?b=2" },
         { "x:/application/bad%zz", "application", "bad%zz", "" },
         { "x:/application", "application", "", "" },
         { "not a call", "", "", "" },
         { "", "", "", "" },
      };
      for (auto & c : casea)
      {
         auto parts = ::interprocess::read_call_text(c.pszText);
         EXPECT_EQ(text_of(parts.m_strObject), c.pszObject) << c.pszText;
         EXPECT_EQ(text_of(parts.m_strMember), c.pszMember) << c.pszText;
         EXPECT_EQ(text_of(parts.m_strArguments), c.pszArguments) << c.pszText;
      }
   }


   TEST(call_text, a_second_question_mark_reads_only_after_the_first)
   {
      ::property_set set;
      set.parse_network_arguments(::interprocess::read_call_text("x:/application/m?a=1?b=2").m_strArguments);
      EXPECT_EQ(text_of(set.get_string("a")), "1");
   }


   TEST_F(communication_test, the_hand_over_call_reads_exactly_and_reaches_the_other_instance)
   {
      start_both();
      auto pcall = m_psending->create_call("application", "on_additional_local_instance");
      pcall->set_property("module", ::string("D:\\apps\\viewer.exe"));
      pcall->set_property("pid", ::string("5120"));
      pcall->set_property("command_line", ::string("viewer.exe /open a.txt"));
      pcall->send(4242);
      ASSERT_EQ(stub_sent().size(), 1u);
      EXPECT_EQ(stub_sent()[0], "tools.viewer:/application/on_additional_local_instance?module=D%3A%5Capps%5Cviewer.exe&pid=5120&command_line=viewer.exe+%2Fopen+a.txt&protocol.call_id=0&protocol.origin=tools/viewer&protocol.origin_pid=5120&protocol.target_pid=4242");
      ASSERT_EQ(m_preceiver->m_straCommandLine.size(), 1u);
      EXPECT_EQ(m_preceiver->m_straCommandLine[0], "viewer.exe /open a.txt");
      EXPECT_EQ(m_preceiver->m_straModule[0], "D:\\apps\\viewer.exe");
      EXPECT_EQ(m_preceiver->m_iaPid[0], 5120);
      EXPECT_EQ(text_of(m_preceiver->property_text("activation.member", "")), "on_additional_local_instance");
      EXPECT_EQ(text_of(m_preceiver->property_text("activation.object", "")), "application");
      EXPECT_EQ(text_of(m_preceiver->property_text("activation.network_arguments", "")).rfind("module=D%3A", 0), 0u);
   }


   // The longest command line a copy can be given, in characters that each take nine bytes
   // once written into the call, is handed over whole.
   TEST_F(communication_test, the_longest_command_line_a_copy_can_have_is_handed_over_whole)
   {
      start_both();
      std::string strCommandLine = "viewer.exe ";
      while (strCommandLine.size() < 32767 * 3 - 3)
      {
         strCommandLine += "\xE2\x82\xAC";
      }
      auto pcall = m_psending->create_call("application", "on_additional_local_instance");
      pcall->set_property("module", ::string("D:\\apps\\viewer.exe"));
      pcall->set_property("pid", ::string("5120"));
      pcall->set_property("command_line", ::string(strCommandLine.c_str()));
      pcall->send(4242);
      ASSERT_EQ(stub_sent().size(), 1u);
      EXPECT_GT(stub_sent()[0].size(), 64u * 1024u);
      ASSERT_EQ(m_preceiver->m_straCommandLine.size(), 1u) << "refused";
      EXPECT_TRUE(m_preceiver->m_straCommandLine[0] == strCommandLine);
   }


   TEST_F(communication_test, a_call_without_arguments_has_nothing_between_the_question_mark_and_the_call_id)
   {
      start_both();
      m_psending->create_call("application", "ping")->send(4242);
      ASSERT_EQ(stub_sent().size(), 1u);
      EXPECT_EQ(stub_sent()[0], "tools.viewer:/application/ping?&protocol.call_id=0&protocol.origin=tools/viewer&protocol.origin_pid=5120&protocol.target_pid=4242");
   }


   TEST_F(communication_test, an_origin_cannot_add_protocol_fields)
   {
      start_both("a&protocol.call_id=7");
      m_psending->create_call("application", "look")->send(4242);
      ASSERT_EQ(stub_sent().size(), 1u);
      ::property_set set;
      set.parse_network_arguments(::interprocess::read_call_text(stub_sent()[0].c_str()).m_strArguments);
      auto & setProtocol = set.find_property("protocol")->held_property_set();
      EXPECT_EQ(text_of(setProtocol.get_string("origin")), "a&protocol.call_id=7");
      EXPECT_EQ(text_of(setProtocol.get_string("call_id")), "0");
   }


   TEST_F(communication_test, dispatch_by_object_and_member)
   {
      start_both();
      ::interprocess_test::stub_caller::s_iSenderProcess = 4242;
      auto pcall = m_preceiving->create_call("application", "open");
      pcall->send(5120);
      auto ptask = pcall->m_mapTask[5120];
      EXPECT_FALSE(m_psending->_handle_uri("tools.viewer:/Application/on_new_instance?module=x&pid=1&protocol.origin_pid=4242", 4242)) << "objects are compared exactly";
      EXPECT_TRUE(m_preceiving->_handle_uri("tools.viewer:/application/Reply.open?protocol.call_id=0&protocol.reply=yes&protocol.origin_pid=5120", 5120));
      EXPECT_TRUE(ptask->m_pevReply->_timed_wait(::veru::time(0, 0)));
      EXPECT_EQ(text_of(ptask->m_payloadReply.as_string()), "yes");
      EXPECT_FALSE(m_preceiving->get_task(0)) << "an answered task is not kept";
      EXPECT_TRUE(m_preceiving->_handle_uri("tools.viewer:/application/reply.open?protocol.call_id=99&protocol.origin_pid=5120", 5120)) << "a reply for no task is taken and dropped";
      EXPECT_FALSE(m_preceiving->get_task(99)) << "looking up adds nothing";
      m_psending->_handle_uri("tools.viewer:/application//on_new_instance?module=D%3A%5Capps%5Cviewer.exe&pid=4242&protocol.origin_pid=4242", 4242);
      ASSERT_EQ(m_preceiver->m_straNewInstance.size(), 1u);
      EXPECT_EQ(m_preceiver->m_straNewInstance[0].second, 4242);
      ASSERT_EQ(m_preceiver->m_straGeneral.size(), 1u);
      m_psending->_handle_uri("tools.viewer:/application/ON_NEW_INSTANCE?pid=1&protocol.origin_pid=4242", 4242);
      ASSERT_EQ(m_preceiver->m_straGeneral.size(), 2u);
      EXPECT_EQ(m_preceiver->m_straGeneral[1], "ON_NEW_INSTANCE");
   }


   TEST_F(communication_test, calls_from_other_programs_are_refused)
   {
      start_both();
      m_pmodulenode->m_mapModule[777] = "C:\\other\\tool.exe";
      // The same program named in other letter cases, and another one of the same length.
      m_pmodulenode->m_mapModule[778] = "d:\\APPS\\Viewer.EXE";
      m_pmodulenode->m_mapModule[779] = "D:\\apps\\viewer.exf";
      struct case_t { long long iSender; bool bTaken; };
      const case_t casea[] = { { 5120, true }, { 4242, false }, { 777, false }, { 778, true }, { 779, false }, { 0, false }, { 31337, false } };
      for (auto & c : casea)
      {
         m_preceiver->m_straCommandLine.clear();
         auto strText = "tools.viewer:/application/on_additional_local_instance?command_line=x.hvnx&protocol.origin_pid=" + std::to_string(c.iSender);
         bool bAnswer = m_preceiving->_handle_uri(strText.c_str(), c.iSender);
         EXPECT_TRUE(c.bTaken || !bAnswer) << "a refused call answers false: " << c.iSender;
         EXPECT_EQ(m_preceiver->m_straCommandLine.size(), c.bTaken ? 1u : 0u) << c.iSender;
      }
   }


   TEST_F(communication_test, a_sender_window_that_is_not_the_origin_process_is_refused)
   {
      start_both();
      struct case_t { const char * pszOrigin; bool bTaken; };
      const case_t casea[] = { { "&protocol.origin_pid=5120", true }, { "&protocol.origin_pid=777", false }, { "&protocol.origin_pid=4242", false }, { "", false } };
      for (auto & c : casea)
      {
         m_preceiver->m_straCommandLine.clear();
         auto strText = std::string("tools.viewer:/application/on_additional_local_instance?command_line=x.hvnx") + c.pszOrigin;
         m_preceiving->_handle_uri(strText.c_str(), 5120);
         EXPECT_EQ(m_preceiver->m_straCommandLine.size(), c.bTaken ? 1u : 0u) << strText;
      }
   }


   TEST_F(communication_test, a_call_over_the_size_limit_is_refused_at_once)
   {
      start_both();
      std::string strText = "tools.viewer:/application/on_additional_local_instance?protocol.origin_pid=5120&command_line=";
      strText.append(4 * 1024 * 1024, 'a');
      EXPECT_FALSE(m_preceiving->_handle_uri(::scoped_string(strText.data(), (long long) strText.size()), 5120)) << "a 4 MiB call";
      EXPECT_TRUE(m_preceiver->m_straCommandLine.empty());
      EXPECT_TRUE(m_preceiver->property_text("activation.member", "").is_empty()) << "nothing of it was read";
   }


   // Inside the size limit a call can repeat one name thousands of times: it reaches the handler
   // with every value (its reading time is in the call-arguments benchmark).
   TEST_F(communication_test, a_call_repeating_one_name_reaches_the_handler_with_every_value)
   {
      start_both();
      const int iCount = 10900;
      std::string strText = "tools.viewer:/application/look?protocol.origin_pid=5120";
      for (int i = 0; i < iCount; i++)
      {
         strText += "&a=" + std::to_string(i % 3);
      }
      ASSERT_LT(strText.size(), 64u * 1024u);
      m_preceiving->_handle_uri(::scoped_string(strText.data(), (long long) strText.size()), 5120);
      ASSERT_EQ(m_preceiver->m_setaGeneral.size(), 1u);
      auto pproperty = m_preceiver->m_setaGeneral[0].find_property("a");
      ASSERT_TRUE(pproperty && pproperty->get_type() == e_payload_string_array);
      auto & stra = pproperty->held_string_array();
      ASSERT_EQ(stra.get_count(), iCount);
      for (int i = 0; i < iCount; i += 997)
      {
         EXPECT_EQ(text_of(stra[i]), std::to_string(i % 3)) << i;
      }
   }


   TEST_F(communication_test, malformed_calls_still_set_the_activation_properties)
   {
      start_both();
      struct case_t { const char * pszArguments; const char * pszCommandLine; };
      const case_t casea[] =
      {
         { "command_line=a%zzb", "a%zzb" },
         { "command_line=100%", "100%" },
         { "command_line=%4", "%4" },
         { "command_line=%%41%41", "%41A" },
         { "protocol=x&command_line=c", "c" },
         { "protocol=x", "" },
      };
      for (auto & c : casea)
      {
         m_preceiver->m_straCommandLine.clear();
         m_preceiver->properties().set_property("activation.member", "");
         auto strText = std::string("tools.viewer:/application/on_additional_local_instance?") + c.pszArguments + "&protocol.origin_pid=5120";
         EXPECT_NO_THROW(m_preceiving->_handle_uri(strText.c_str(), 5120)) << strText;
         EXPECT_EQ(text_of(m_preceiver->property_text("activation.member", "")), "on_additional_local_instance") << strText;
         ASSERT_EQ(m_preceiver->m_straCommandLine.size(), 1u) << strText;
         EXPECT_EQ(m_preceiver->m_straCommandLine[0], c.pszCommandLine) << strText;
      }
      m_preceiver->m_straCommandLine.clear();
      EXPECT_NO_THROW(m_preceiving->_handle_uri("tools.viewer:/application/on_additional_local_instance?protocol=x", 5120)) << "a protocol that is no set";
      EXPECT_TRUE(m_preceiver->m_straCommandLine.empty()) << "it names no origin: refused";
   }


   TEST_F(communication_test, the_module_list_keeps_live_lines_once)
   {
      using ::interprocess_test::module;
      auto strA = module("D:\\a.exe");
      auto strC = module("D:\\c.exe");
      m_pmodulenode->m_mapModule[12] = strA;
      m_pmodulenode->m_mapModule[7] = strC;
      write_module_list("tools/viewer", strA + "|12\njunk\n\n" + module("D:\\b.exe") + "|99");
      auto pcommunication = started("tools/viewer", 5120);
      pcommunication->update_module_list("D:\\c.exe", 7);
      EXPECT_EQ(module_list("tools/viewer"), strA + "|12\n" + strC + "|7");
      pcommunication->update_module_list("D:\\c.exe", 7);
      EXPECT_EQ(module_list("tools/viewer"), strA + "|12\n" + strC + "|7") << "the same announcement adds no line";
      m_pmodulenode->m_mapModule.erase(12);
      pcommunication->update_module_list("D:\\c.exe", 7);
      EXPECT_EQ(module_list("tools/viewer"), strC + "|7") << "a line whose process ended is dropped";
      m_pmodulenode->m_mapModule[12] = module("D:\\other.exe");
      write_module_list("tools/viewer", strA + "|12\n" + strC + "|7");
      pcommunication->update_module_list("D:\\c.exe", 7);
      EXPECT_EQ(module_list("tools/viewer"), strC + "|7") << "an id that now runs another program is dropped";
      // A new instance's announcement lists it too.
      m_pmodulenode->m_mapModule[12] = strA;
      pcommunication->on_new_instance("D:\\a.exe", 12);
      EXPECT_EQ(module_list("tools/viewer"), strC + "|7\n" + strA + "|12");
   }


   TEST_F(communication_test, one_task_per_instance_and_its_call_id_on_every_send)
   {
      start_both();
      auto pcall = m_psending->create_call("application", "open");
      pcall->send(4242);
      pcall->send(4242);
      EXPECT_EQ(pcall->m_mapTask.size(), 1u);
      ASSERT_EQ(stub_sent().size(), 2u);
      EXPECT_NE(stub_sent()[0].find("protocol.call_id=0&"), std::string::npos);
      EXPECT_NE(stub_sent()[1].find("protocol.call_id=0&"), std::string::npos);
      auto pcallSecond = m_psending->create_call("application", "open");
      pcallSecond->send(4242);
      EXPECT_NE(stub_sent()[2].find("protocol.call_id=1&"), std::string::npos);
      EXPECT_TRUE(m_psending->get_task(1));
      pcallSecond.release();
      EXPECT_FALSE(m_psending->get_task(1)) << "a released call takes its tasks along";
   }


   TEST_F(communication_test, send_all_leaves_out_the_excluded_and_stops_at_the_first_failure)
   {
      start_both();
      m_pmodulenode->m_mapModule[4343] = "D:\\apps\\viewer.exe";
      auto pthird = started("tools/viewer", 4343);
      m_pmodulenode->m_mapModule[4300] = "D:\\apps\\viewer.exe";
      write_module_list("tools/viewer", "D:\\apps\\viewer.exe|4242\nD:\\apps\\viewer.exe|4300\nD:\\apps\\viewer.exe|4343\nD:\\apps\\viewer.exe|5120");
      m_pmodulenode->m_iProcessIdentifier = 5120;
      auto pcall = m_psending->create_call("application", "open");
      pcall->m_atomaExclude.push_back(5120);
      EXPECT_THROW(pcall->send_all(), ::exception) << "4300 has no channel";
      ASSERT_EQ(stub_sent().size(), 1u);
      EXPECT_NE(stub_sent()[0].find("target_pid=4242"), std::string::npos);
      EXPECT_TRUE(pcall->m_mapTask.contains(4300)) << "the task made before the failure stays";
      EXPECT_FALSE(pcall->m_mapTask.contains(4343)) << "the third is not addressed";
      EXPECT_FALSE(pcall->m_mapTask.contains(5120));
   }


   TEST_F(communication_test, waiting_for_replies)
   {
      start_both();
      auto pcall = m_psending->create_call("application", "open");
      EXPECT_EQ(pcall->wait_replies(), ::success) << "nothing sent: nothing to wait for";
      EXPECT_TRUE(pcall->wait_replies_for(::veru::time(0, 0)));
      pcall->send(4242);
      EXPECT_FALSE(pcall->wait_replies_for(::veru::time(0, 20'000'000)));
      // Waits at or past the ends of the numbers: none in the past, none wrapped into it.
      for (auto time : { ::veru::time(LLONG_MIN, 0), ::veru::time(-1, 0), ::veru::time(0, -1), ::veru::time(LLONG_MIN, LLONG_MIN), ::veru::time(LLONG_MIN, LLONG_MAX) })
      {
         EXPECT_FALSE(pcall->wait_replies_for(time)) << time.m_iSecond << " " << time.m_iNanosecond;
      }
      {
         // A wait of centuries sees the reply that another thread hands in.
         bool bReplied = false;
         std::thread thread([&] { bReplied = pcall->wait_replies_for(::veru::time(0, LLONG_MAX)); });
         std::this_thread::sleep_for(std::chrono::milliseconds(50));
         pcall->m_mapTask[4242]->set_reply(true);
         thread.join();
         EXPECT_TRUE(bReplied);
         pcall->m_mapTask[4242]->m_pevReply->reset_happening();
      }
      EXPECT_EQ(pcall->wait_replies(), ::error_wrong_state) << "this thread owns the receiving end";
      std::thread([&] { EXPECT_FALSE(pcall->wait_replies_for(::veru::time(0, 0))); }).join();
      {
         // A call that goes takes only its own tasks with it: the waiting one still gets its reply.
         auto pcallOther = m_psending->create_call("application", "open");
         pcallOther->send(4242);
      }
      m_psending->_handle_uri("tools.viewer:/application/reply.open?protocol.call_id=0&protocol.origin_pid=4242", 4242);
      ASSERT_TRUE(pcall->wait_replies_for(::veru::time(0, 0))) << "the reply reached its task";
      ::e_status estatus = ::error_failed;
      std::thread([&] { estatus = pcall->wait_replies(); }).join();
      EXPECT_EQ(estatus, ::success);
   }


   TEST_F(communication_test, a_reply_completes_its_own_task_at_once)
   {
      start_both();
      auto pcall = m_psending->create_call("application", "reply.on_additional_local_instance");
      pcall->send(4242);
      auto ptask = pcall->m_mapTask[4242];
      EXPECT_TRUE(ptask->m_pevReply->_timed_wait(::veru::time(0, 0)));
      EXPECT_TRUE(ptask->m_payloadReply.is_true());
      EXPECT_TRUE(pcall->wait_replies_for(::veru::time(0, 0)));
   }


   TEST_F(communication_test, a_missing_endpoint_factory_is_reported)
   {
      m_papplication->factory_map()->add_factory_item < ::interprocess::target, ::interprocess::target >();
      m_papplication->factory_map()->get_factory_item(::factory::key_of < ::interprocess::target >()).release();
      auto pcommunication = ::pointer < ::interprocess::communication >::adopt(new ::interprocess::communication());
      EXPECT_ANY_THROW(pcommunication->initialize_communication(m_preceiver, "tools/viewer"));
      EXPECT_FALSE(pcommunication->m_ptarget);
   }


   // Stands for the program's launcher: records what it was set up for and, when run, lets the
   // test bring the instance up.
   class recording_app_launcher :
      public ::apex::app_launcher
   {
   public:

      static inline std::mutex s_mutex;
      static inline std::vector < std::string > s_straLaunched;
      static inline std::function < void() > s_functionRun;

      bool run() override
      {
         {
            std::lock_guard lock(s_mutex);
            s_straLaunched.push_back(std::string(m_strPlatform.c_str()) + " " + m_strApplicationIdentifier.c_str());
         }
         if (s_functionRun)
         {
            s_functionRun();
         }
         return true;
      }

   };


   struct ensure_started_test :
      public communication_test
   {

      ensure_started_test()
      {
         m_papplication->factory_map()->add_factory_item < recording_app_launcher, ::apex::app_launcher >();
         recording_app_launcher::s_straLaunched.clear();
         recording_app_launcher::s_functionRun = nullptr;
      }

      ~ensure_started_test() override
      {
         recording_app_launcher::s_functionRun = nullptr;
      }

      std::vector < std::string > launched()
      {
         std::lock_guard lock(recording_app_launcher::s_mutex);
         return recording_app_launcher::s_straLaunched;
      }

      bool connected(const char * pszKey)
      {
         std::lock_guard lock(m_psending->m_mutexCommunication);
         auto it = m_psending->m_mapCaller.find(pszKey);
         return it != m_psending->m_mapCaller.end() && it->second->is_caller_ok();
      }

   };


   TEST_F(ensure_started_test, a_listed_instance_is_connected_without_a_launch)
   {
      start_both();
      write_module_list("tools/viewer", "D:\\apps\\viewer.exe|4242");
      EXPECT_FALSE(connected("tools/viewer:4242"));
      m_psending->ensure_started("tools/viewer");
      EXPECT_TRUE(launched().empty());
      EXPECT_TRUE(connected("tools/viewer:4242"));
      // Asked by its process id, the caller of another instance is made at once.
      EXPECT_FALSE(connected("tools/viewer:5120"));
      m_psending->connect("tools/viewer", 5120);
      EXPECT_TRUE(connected("tools/viewer:5120"));
   }


   TEST_F(ensure_started_test, without_an_instance_the_launcher_runs_on_its_own_task_and_the_start_waits_for_it)
   {
      start_both();
      write_module_list("tools/viewer", "");
      std::atomic < bool > bLauncherEnded = false;
      recording_app_launcher::s_functionRun = [this, &bLauncherEnded]()
      {
         // Comes up after the first listing, so that the start has to wait a period, and the
         // launcher goes on a while after it.
         std::this_thread::sleep_for(std::chrono::milliseconds(300));
         write_module_list("tools/viewer", "D:\\apps\\viewer.exe|4242");
         std::this_thread::sleep_for(std::chrono::milliseconds(500));
         bLauncherEnded = true;
      };
      m_psending->ensure_started("tools/viewer");
      EXPECT_EQ(launched(), std::vector < std::string > { "x64 tools/viewer" });
      EXPECT_TRUE(connected("tools/viewer:4242"));
      m_psending->finalize();
      EXPECT_TRUE(bLauncherEnded) << "the launcher's task was waited for";
   }


   TEST_F(ensure_started_test, a_start_ends_with_an_exception_once_its_task_is_asked_to_stop)
   {
      start_both();
      write_module_list("tools/viewer", "");
      std::atomic < bool > bThrew = false;
      std::atomic < bool > bWaiting = false;
      auto ptask = ::pointer < ::task >::adopt(new ::task());
      ptask->m_procedure = ::procedure_of([&]()
      {
         bWaiting = true;
         try
         {
            m_psending->ensure_started("tools/viewer");
         }
         catch (const ::exception &)
         {
            bThrew = true;
         }
      });
      ptask->create_thread(false, ::task_start_attributes());
      while (!bWaiting)
      {
         std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      auto iStart = std::chrono::steady_clock::now();
      ptask->set_finish();
      ASSERT_TRUE(::platform::wait_for_task_end(ptask, ::veru::time(30, 0)));
      EXPECT_TRUE(bThrew);
      EXPECT_LT(std::chrono::steady_clock::now() - iStart, std::chrono::seconds(5)) << "not the whole 36 s";
      EXPECT_EQ(launched().size(), 1u);
      EXPECT_FALSE(connected("tools/viewer:4242"));
   }


} // namespace
