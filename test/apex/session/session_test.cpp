#include "../apex_layer_fixture.h"
#include "file_recording_application.h"

#include "apex/application/application.h"
#include "apex/filesystem/fs/fs.h"
#include "apex/filesystem/fs/link.h"
#include "apex/filesystem/fs/native.h"
#include "apex/filesystem/fs/remote_native.h"
#include "apex/filesystem/fs/set.h"
#include "apex/filesystem/ifs.h"
#include "apex/session/session.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/listing.h"
#include "veru/handler/request.h"
#include "veru/message/message.h"
#include "veru/property/property_set.h"
#include "veru/task/task_start_attributes.h"

#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::apex_test::file_recording_application;


   class refusing_local_data_session :
      public ::apex::session
   {
   public:

      bool initialize_local_data_central() override { return false; }

   };


   // An apex session of the fixture's system, its context the application.
   template < typename SESSION = ::apex::session >
   ::pointer < SESSION > new_session(::apex_test::apex_system_fixture & fixture)
   {

      auto psession = ::pointer < SESSION >::adopt(new SESSION());

      psession->initialize(fixture.m_psystem);

      psession->m_pcontext = fixture.m_papplication;

      return psession;

   }


   std::string file_of(::request * prequest)
   {

      return prequest->m_payloadFile.as_string().c_str();

   }


   ::pointer < ::request > new_link_request(const char * pszFile)
   {

      auto prequest = ::pointer < ::request >::adopt(new ::request());

      prequest->m_payloadFile = pszFile;

      return prequest;

   }


   // The session's container holds the application "tool".
   struct app_link_fixture
   {

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < ::apex::session > m_psession = new_session(m_fixture);
      ::pointer < file_recording_application > m_papplication = ::pointer < file_recording_application >::adopt(new file_recording_application());

      app_link_fixture()
      {
         m_papplication->m_strAppId = "tool";
         m_papplication->m_pcontext = m_papplication;
         m_psession->add_application(m_papplication);
      }

      ~app_link_fixture()
      {
         // Its end would let the pending-request worker go; this application never ends, and a
         // worker left behind started its thread as late as the process's exit.
         m_papplication->join_pending_request_worker();
         m_psession->m_applicationa.clear();
         m_papplication->m_pcontext = nullptr;
      }

   };


} // namespace


using ::apex_test::text_of;


TEST(ApexSession, AnAppLinkReachesTheNamedApplicationWithItsDecodedPath)
{

   app_link_fixture fixture;

   struct case_t { const char * m_pszLink; const char * m_pszFile; };

   const case_t casea[] =
   {
      { "app://tool/docs/read%20me.txt?x=1", "docs/read me.txt" },
      { "app://tool", "" },
      { "app://tool/", "" },
      { "app://tool/a+b%2Bc", "a b+c" },
   };

   for (auto & c : casea)
   {

      auto prequest = new_link_request(c.m_pszLink);

      EXPECT_TRUE(fixture.m_psession->open_by_file_handler(prequest)) << c.m_pszLink;

      ASSERT_FALSE(fixture.m_papplication->m_straFile.empty()) << c.m_pszLink;

      EXPECT_EQ(fixture.m_papplication->m_straFile.back(), c.m_pszFile) << c.m_pszLink;

      EXPECT_EQ(file_of(prequest), c.m_pszFile) << "the request carries the path " << c.m_pszLink;

   }

}


TEST(ApexSession, AnotherSchemeAPlainPathOrAPathLeavingTheRootIsRefusedAndTheRequestKept)
{

   app_link_fixture fixture;

   const char * pszaLink[] =
   {
      "APP://tool/x",
      "D:\\walls\\stage.hvnx",
      "",
      "apps://tool/x",
      "app://tool/..%2F..%2Fsecret.txt",
      "app://tool/%2E%2E/secret.txt",
      "app://tool/docs/../../secret.txt",
      "app://tool//etc/passwd",
      "app://tool/%2Fetc%2Fpasswd",
      "app://tool/C:%5Cwalls%5Cstage.hvnx",
      "app://tool/C:/walls",
      "app://tool/read%00me.txt",
      "app://tool/bad%zzescape",
   };

   for (auto pszLink : pszaLink)
   {

      auto prequest = new_link_request(pszLink);

      std::string strMessage;

      try
      {
         fixture.m_psession->open_by_file_handler(prequest);
      }
      catch (const ::exception & exception)
      {
         strMessage = text_of(exception.m_strMessage);
      }

      EXPECT_EQ(strMessage, "filehandler") << pszLink;

      EXPECT_EQ(file_of(prequest), pszLink) << "the request is left as it was";

   }

   EXPECT_TRUE(fixture.m_papplication->m_straFile.empty()) << "nothing reached the application";

}


TEST(ApexSession, AnAppLinkToNoKnownApplicationAnswersFalseAndCreatesNothing)
{

   app_link_fixture fixture;

   auto prequest = new_link_request("app://evil/x.txt");

   EXPECT_FALSE(fixture.m_psession->open_by_file_handler(prequest));

   EXPECT_EQ(file_of(prequest), "app://evil/x.txt");

   EXPECT_EQ(fixture.m_psession->m_applicationa.get_count(), 1) << "no application made for the id";

}


TEST(ApexSession, APathOpenedByTheFileHandlerIsANewRequestKeepingTheCreator)
{

   app_link_fixture fixture;

   auto prequest = new_link_request("first.hvnx");

   auto pobjectCreator = ::pointer < ::object >::adopt(new ::object());

   prequest->m_pobjectCreator = pobjectCreator;

   EXPECT_TRUE(fixture.m_psession->open_path_by_file_handler("app://tool/second.hvnx", prequest));

   EXPECT_EQ(fixture.m_papplication->m_straFile, std::vector < std::string >({ "second.hvnx" }));

   EXPECT_EQ(file_of(prequest), "first.hvnx") << "the given request is not the one sent";

   ASSERT_TRUE(fixture.m_papplication->m_prequest);

   EXPECT_EQ(fixture.m_papplication->m_prequest->m_pobjectCreator.m_p, pobjectCreator.m_p);

   EXPECT_TRUE(fixture.m_psession->open_path_by_file_handler("app://tool/third.hvnx", nullptr)) << "no request to copy from";

   EXPECT_EQ(fixture.m_papplication->m_straFile.back(), "third.hvnx");

}


namespace
{


   // An application of the platform layer alone: its requests reach on_request directly.
   class platform_file_application :
      public ::platform::application
   {
   public:

      std::vector < std::string > m_straFile;

      void on_request(::request * prequest) override
      {
         m_straFile.push_back(prequest->m_payloadFile.as_string().c_str());
      }

   };


} // namespace


TEST(ApexSession, AnAppLinkToAnApplicationOfThePlatformLayerReachesItsOnRequest)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   auto papplication = ::pointer < platform_file_application >::adopt(new platform_file_application());

   papplication->m_strAppId = "plain";

   psession->add_application(papplication);

   EXPECT_TRUE(psession->open_by_file_handler(new_link_request("app://plain/wall.hvnx")));

   EXPECT_EQ(papplication->m_straFile, std::vector < std::string >({ "wall.hvnx" }));

   psession->m_applicationa.clear();

}


TEST(ApexSession, OnANodeThatDeclinesEveryKeyTheRecordAnswersWithItsGroups)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   struct case_t { long long m_iRecord; bool m_bPressed; long long m_iAsked; bool m_bExpected; };

   // Each row records its key (none for 0), then asks; the records add up row after row.
   const case_t casea[] =
   {
      { 0, false, 0x300000000LL, false },
      { 0x200000000LL, true, 0x300000000LL, true },
      { 0, false, 0x200000000LL, true },
      { 0, false, 0x100000000LL, false },
      { 0x400000000LL, true, 0xC00000000LL, true },
      { 0, false, 0x30000000000LL, true },
      { 0x400000000LL, false, 0x30000000000LL, false },
      { 0x10000000000LL, true, 0x30000000000LL, false },
      { 0x30000000000LL, true, 0x30000000000LL, false },
      { 0x20000000000LL, true, 0x30000000000LL, false },
      { 0x1000000000000LL, true, 0x1000000000000LL, true },
      { 0x1000000000000LL, false, 0x1000000000000LL, false },
      { 0x1000000000000LL, true, 0x1000000000000LL, true },
      { 0x2000000000LL, true, 0x3000000000LL, true },
      { 0x4000000000LL, true, 0xC000000000LL, true },
   };

   for (auto & c : casea)
   {

      if (c.m_iRecord)
      {

         psession->set_key_pressed((::user::enum_key) c.m_iRecord, c.m_bPressed);

      }

      EXPECT_EQ(psession->is_key_pressed((::user::enum_key) c.m_iAsked), c.m_bExpected) << std::hex << "record " << c.m_iRecord << " ask " << c.m_iAsked;

   }

}


// The end lets the key map go while another thread records and asks: the thread-sanitised lane
// sees the release and the queries under the one lock.
TEST(ApexSession, TheEndLetsTheKeyMapGoUnderTheLockTheQueriesTakeItUnder)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   std::atomic < bool > bEnded{ false };

   std::atomic < int > iQueries{ 0 };

   std::thread thread([&]()
   {

      while (!bEnded)
      {

         psession->set_key_pressed((::user::enum_key) 0x1000000000000LL, true);

         psession->is_key_pressed((::user::enum_key) 0x300000000LL);

         iQueries++;

      }

   });

   while (iQueries < 2)
   {

      std::this_thread::yield();

   }

   psession->term1();

   bEnded = true;

   thread.join();

   psession->set_key_pressed((::user::enum_key) 0x2000000000000LL, true);

   EXPECT_TRUE(psession->is_key_pressed((::user::enum_key) 0x2000000000000LL)) << "the map is made again after the end";

}


TEST(ApexSession, TheModifierSetIsTheOrOfThePressedModifierKeys)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   EXPECT_EQ(psession->key_state_flags(), 0);

   {

      // Eight threads record at once into a record none has made yet, each its own modifier
      // and keys of its own: the record is made once and keeps every key.
      auto psessionShared = new_session(fixture);

      std::vector < std::thread > threada;

      for (int iThread = 0; iThread < 8; iThread++)
      {

         threada.emplace_back([psessionShared, iThread]()
         {

            for (long long iKey = 1; iKey <= 200; iKey++)
            {

               psessionShared->set_key_pressed((::user::enum_key) (iThread * 1000 + iKey), true);

               psessionShared->is_key_pressed((::user::enum_key) 0x300000000LL);

            }

            psessionShared->set_key_pressed((::user::enum_key) (0x100000000LL << iThread), true);

         });

      }

      for (auto & thread : threada)
      {

         thread.join();

      }

      EXPECT_EQ(psessionShared->key_state_flags(), 0xFF00000000LL);

      EXPECT_EQ(psessionShared->m_pmapKeyPressed->get_count(), 8 * 201);

   }

   psession->set_key_pressed((::user::enum_key) 0x200000000LL, true);

   EXPECT_EQ(psession->key_state_flags(), 0x200000000LL);

   psession->set_key_pressed((::user::enum_key) 0x4000000000000LL, true);

   psession->set_key_pressed((::user::enum_key) 0x30000000000LL, true);

   EXPECT_EQ(psession->key_state_flags(), 0x200000000LL | 0x4000000000000LL) << "only the eleven keys count";

   psession->term1();

   EXPECT_FALSE(psession->m_pmapKeyPressed) << "term1 lets the record go";

   EXPECT_EQ(psession->key_state_flags(), 0);

}


TEST(ApexSession, InstallOrUninstallCountsAPropertyOnlyWithAValue)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   EXPECT_FALSE(psession->is_install_or_uninstall()) << "no property set at all";

   psession->properties();

   EXPECT_FALSE(psession->is_install_or_uninstall()) << "neither property";

   struct case_t { ::enum_payload m_ekind; bool m_bExpected; };

   const case_t casea[] = { { ::e_payload_new, false }, { ::e_payload_null, false }, { ::e_payload_no_rank, false }, { ::e_payload_bool, true } };

   for (auto & c : casea)
   {

      ::payload payload;

      payload.set_kind(c.m_ekind, false);

      psession->properties().set_property("install", payload);

      EXPECT_EQ(psession->is_install_or_uninstall(), c.m_bExpected) << std::hex << c.m_ekind;

   }

   psession->properties().erase("install");

   psession->properties().set_property("uninstall", true);

   EXPECT_TRUE(psession->is_install_or_uninstall());

}


TEST(ApexSession, ASecondFirstStepKeepsTheRemoteSourcesAndTheSetAndMakesANewDepartment)
{

   ::apex_test::apex_layer_fixture fixture;

   auto psession = new_session(fixture);

   psession->init1();

   ::pointer < ::ifs > pifs(psession->m_pifs);

   ::pointer < ::fs::remote_native > premotefs(psession->m_premotefs);

   ::pointer < ::fs::data > pfsdata(psession->m_pfsdata);

   ::pointer < ::fs::fs > pfs(psession->m_pfs);

   ASSERT_TRUE(pifs && premotefs && pfsdata && pfs);

   psession->init1();

   EXPECT_EQ(psession->m_pifs.m_p, pifs.m_p);

   EXPECT_EQ(psession->m_premotefs.m_p, premotefs.m_p);

   EXPECT_EQ(psession->m_pfsdata.m_p, pfsdata.m_p);

   EXPECT_EQ(psession->fs_data(), pfsdata.m_p);

   EXPECT_NE(psession->m_pfs.m_p, pfs.m_p) << "the department is made anew";

   EXPECT_EQ(text_of(psession->m_pifs->m_strRoot), "");

   EXPECT_EQ(text_of(psession->m_premotefs->m_strRoot), "");

   EXPECT_FALSE(psession->m_premotefs->is_local("fs://x")) << "the remote sources are not local";

}


TEST(ApexSession, TheSetHoldsTheBookmarksLinkThenTheLocalFileSystem)
{

   ::apex_test::apex_layer_fixture fixture;

   auto psession = new_session(fixture);

   psession->init1();

   auto pset = dynamic_cast < ::fs::set * >(psession->fs_data());

   ASSERT_NE(pset, nullptr);

   ASSERT_EQ(pset->m_spafsdata.get_count(), 2);

   auto plink = dynamic_cast < ::fs::link * >(pset->m_spafsdata.element_at(0).m_p);

   ASSERT_NE(plink, nullptr);

   EXPECT_EQ(text_of(plink->m_pathTitle), "Bookmark");

   EXPECT_EQ(text_of(plink->m_plisting->m_pathFolder), "bookmark://");

   auto pnative = pset->m_spafsdata.element_at(1).m_p;

   EXPECT_EQ(dynamic_cast < ::fs::link * >(pnative), nullptr);

   ASSERT_NE(dynamic_cast < ::fs::native * >(pnative), nullptr);

   EXPECT_EQ(dynamic_cast < ::fs::native * >(pnative)->m_iArgument, 1);

   ::file::listing listing;

   pset->list_roots(listing);

   ASSERT_GE(listing.get_count(), 1);

   EXPECT_EQ(text_of(listing.element_at(0)), "bookmark://") << "the bookmarks root comes first";

   EXPECT_EQ(text_of(listing.m_straExtraA.element_at(0)), "Bookmark");

   EXPECT_EQ(listing.element_at(0).m_eflag, (unsigned int) (::file::e_flag_exists | ::file::e_flag_folder));

   EXPECT_EQ(pset->provider_for(::payload(::file::path("bookmark://"))).m_p, plink) << "the root's member serves it";

}


TEST(ApexSession, TheDefaultColourIsTheSystemsWithANodeAndHalfTransparentBlackWithout)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   for (unsigned int u : { 0u, 7u, 0xFFFFFFFFu })
   {

      EXPECT_EQ(psession->default_color(u), 0xFF000000u) << u;

   }

   fixture.m_psystem->m_pnode.release();

   EXPECT_EQ(psession->default_color(7), 0x7F000000u);

}


TEST(ApexSession, TheUserLayerIsNotHereAndTheSessionAnswersForItself)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   std::string strMessage;

   try
   {
      psession->get_user();
   }
   catch (const ::interface_only & exception)
   {
      strMessage = text_of(exception.m_strMessage);
   }

   EXPECT_EQ(strMessage, "user requires aura layer or upper layer");

   EXPECT_EQ(psession->apex_session().m_p, psession.m_p);

   EXPECT_FALSE(psession->is_remote_session()) << "the platform node runs no remote session";

   EXPECT_TRUE(psession->initialize_local_data_central());

   // The task's name, or its type's when it has none; a console program names none.
   ::string strName;

   psession->m_strTaskName = "the session";

   EXPECT_TRUE(psession->compose_task_name(strName));

   EXPECT_EQ(text_of(strName), "the session");

   fixture.m_psystem->m_strTaskName = "the system";

   strName.clear();

   EXPECT_TRUE(fixture.m_psystem->compose_task_name(strName)) << "the system names itself the same way";

   EXPECT_EQ(text_of(strName), "the system");

   fixture.m_psystem->m_uchFlags |= ::platform::platform::e_flag_console;

   strName.clear();

   EXPECT_FALSE(psession->compose_task_name(strName));

   EXPECT_TRUE(strName.is_empty());

   EXPECT_FALSE(fixture.m_psystem->compose_task_name(strName));

   EXPECT_TRUE(strName.is_empty());

   fixture.m_psystem->m_uchFlags &= ~::platform::platform::e_flag_console;

}


TEST(ApexSession, ARefusedLocalDataIsTracedAndTheStartGoesOn)
{

   ::apex_test::apex_layer_fixture fixture;

   auto psession = new_session < refusing_local_data_session >(fixture);

   EXPECT_NO_THROW(psession->run_init_steps());

   EXPECT_EQ(fixture.traces_containing("Could not initialize Local data central"), 1);

   EXPECT_TRUE(psession->text_context()) << "the steps before it ran";

   EXPECT_TRUE(psession->fs_data());

}


TEST(ApexSession, TheDestructorTracesItsName)
{

   ::apex_test::apex_system_fixture fixture;

   {

      auto psession = new_session(fixture);

      EXPECT_EQ(fixture.traces_containing("apex::session::~session()"), 0);

   }

   EXPECT_EQ(fixture.traces_containing("apex::session::~session()"), 1);

}


TEST(ApexSession, TheFinishStepLetsEveryApplicationGo)
{

   app_link_fixture fixture;

   fixture.m_psession->m_papplicationCurrent = fixture.m_papplication;

   // A listener's thread copies the list meanwhile. Its counts are relaxed on purpose: they
   // order nothing, so only the list's own lock may keep the copies and the end apart.
   std::atomic < bool > bEnded{ false };

   std::atomic < int > iCopies{ 0 };

   std::atomic < int > iStrangers{ 0 };

   std::thread thread([&]()
   {

      while (!bEnded.load(std::memory_order_relaxed))
      {

         ::pointer_array < ::platform::application > applicationa;

         fixture.m_psession->copy_applications(applicationa);

         for (auto & papplication : applicationa)
         {

            iStrangers.fetch_add(papplication.m_p != fixture.m_papplication.m_p ? 1 : 0, std::memory_order_relaxed);

         }

         iCopies.fetch_add(1, std::memory_order_relaxed);

      }

   });

   while (iCopies.load(std::memory_order_relaxed) == 0)
   {

      std::this_thread::yield();

   }

   fixture.m_psession->finish_step();

   bEnded.store(true, std::memory_order_relaxed);

   thread.join();

   EXPECT_EQ(iStrangers.load(), 0) << "each copy whole";

   EXPECT_TRUE(fixture.m_psession->m_applicationa.is_empty());

   EXPECT_FALSE(fixture.m_psession->m_papplicationCurrent);

}


namespace
{


   // Its request waits until told to go on; its end is recorded outside it.
   class waiting_application :
      public ::apex::application
   {
   public:

      std::atomic < bool > m_bInRequest{ false };
      std::atomic < bool > m_bGoOn{ false };
      std::atomic < bool > * m_pbEnded = nullptr;

      ~waiting_application() override { *m_pbEnded = true; }

      void on_request(::request *) override
      {
         m_bInRequest = true;
         while (!m_bGoOn)
         {
            std::this_thread::yield();
         }
      }

   };


} // namespace


TEST(ApexSession, TheFinishStepWhileAnAppLinksRequestRunsLeavesTheApplicationToThatRequest)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   std::atomic < bool > bEnded{ false };

   auto papplication = ::pointer < waiting_application >::adopt(new waiting_application());

   auto papplicationWaiting = papplication.m_p;

   papplication->m_strAppId = "tool";

   papplication->m_pbEnded = &bEnded;

   // No pending-request worker, which would hold it too.
   papplication->m_bFirstRequest = true;

   psession->add_application(papplication);

   papplication.release();

   bool bTaken = false;

   std::thread thread([&]()
   {

      bTaken = psession->open_by_file_handler(new_link_request("app://tool/stage.hvnx"));

   });

   while (!papplicationWaiting->m_bInRequest)
   {

      std::this_thread::yield();

   }

   psession->finish_step();

   EXPECT_TRUE(psession->m_applicationa.is_empty());

   EXPECT_FALSE(bEnded) << "the running request still holds it";

   papplicationWaiting->m_bGoOn = true;

   thread.join();

   EXPECT_TRUE(bTaken);

   EXPECT_TRUE(bEnded) << "let go once its request returned";

}


namespace
{


   // Counts the messages of one id that reach it.
   class message_counter :
      public ::object
   {
   public:

      int m_iCount = 0;
      bool m_bHandle = true;

      void on_message(::message::message * pmessage)
      {
         m_iCount++;
         pmessage->m_bHandled = m_bHandle;
      }

   };


} // namespace


TEST(ApexSession, AMessageNoHandlerOfTheSessionTookGoesOnToTheSystem)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = new_session(fixture);

   auto pcounterSession = ::pointer < message_counter >::adopt(new message_counter());

   auto pcounterSystem = ::pointer < message_counter >::adopt(new message_counter());

   constexpr auto emessage = (::enum_message) 0x8F01;

   fixture.m_psystem->add_message_handler(emessage, ::message::dispatcher(pcounterSystem.m_p, &message_counter::on_message));

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(emessage));

   psession->route_message(pmessage);

   EXPECT_EQ(pcounterSystem->m_iCount, 1) << "no session handler: the system's";

   psession->add_message_handler(emessage, ::message::dispatcher(pcounterSession.m_p, &message_counter::on_message));

   auto pmessageHandled = ::pointer < ::message::message >::adopt(new ::message::message(emessage));

   psession->route_message(pmessageHandled);

   EXPECT_EQ(pcounterSession->m_iCount, 1);

   EXPECT_EQ(pcounterSystem->m_iCount, 1) << "handled by the session: not passed on";

   pcounterSession->m_bHandle = false;

   auto pmessageDeclined = ::pointer < ::message::message >::adopt(new ::message::message(emessage));

   psession->route_message(pmessageDeclined);

   EXPECT_EQ(pcounterSession->m_iCount, 2);

   EXPECT_EQ(pcounterSystem->m_iCount, 2) << "left unhandled by the session: the system's too";

   psession->erase_receiver_handlers(pcounterSession);

   fixture.m_psystem->erase_receiver_handlers(pcounterSystem);

}


namespace
{


   // The start and end steps of its own thread, counted instead of run (the file services
   // they make are tested on their own).
   class step_counting_session :
      public ::apex::session
   {
   public:

      std::atomic < int > m_iInit3{ 0 };
      std::atomic < int > m_iTerm3{ 0 };

      void process_init() override {}
      void init1() override {}
      void init2() override {}
      void init3() override { m_iInit3++; }

      void term3() override { m_iTerm3++; }

   };


} // namespace


TEST(ApexSession, ItsOwnThreadRunsTheStartStepsAsItStartsAndTheEndStepsAsItEnds)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = ::pointer < step_counting_session >::adopt(new step_counting_session());

   psession->initialize(fixture.m_psystem);

   EXPECT_EQ(psession->m_pcontext, fixture.m_psystem->m_pcontext) << "the owner's context";

   psession->m_pcontext = fixture.m_papplication;

   // It returns once the thread's start steps ran.
   psession->create_thread_synchronously(::task_start_attributes());

   EXPECT_EQ(psession->m_iInit3, 1);

   EXPECT_TRUE(psession->has_flag(::e_flag_running)) << "the task's own start ran";

   EXPECT_EQ(psession->m_iTerm3, 0);

   psession->request_finish();

   // The handle is cleared after the end steps.
   while (psession->m_hThread)
   {

      std::this_thread::yield();

   }

   EXPECT_EQ(psession->m_iTerm3, 1);

}
