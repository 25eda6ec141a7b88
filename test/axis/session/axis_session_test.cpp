#include "../../apex/system/apex_system_fixture.h"

#include "axis/application/application.h"
#include "axis/session/profile_record.h"
#include "axis/session/request_record.h"
#include "axis/session/service.h"
#include "axis/session/session.h"
#include "axis/user/user.h"
#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/message/action_context.h"
#include "veru/property/property_set.h"
#include "veru/user/control/button.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/control/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Answers as told and keeps what it was asked.
   class recording_service :
      public ::axis::service
   {
   public:

      bool m_bAnswer = false;
      std::vector < std::string > m_straAsked;

      bool check_application(const ::scoped_string & scopedstrAppId, bool bFlag) override
      {
         m_straAsked.push_back(std::string(scopedstrAppId.begin(), (size_t) scopedstrAppId.size()) + (bFlag ? " true" : " false"));
         return m_bAnswer;
      }

      long long query_path(const ::file::path & path, bool bA, bool bB) override
      {
         m_straAsked.push_back(std::string(path.c_str()) + (bA ? " a" : "") + (bB ? " b" : ""));
         return 42;
      }

   };


   // The text context of the first step cannot be allocated.
   class text_context_refusing_session :
      public ::axis::session
   {
   public:

      ::text::context * new_text_context() override { return nullptr; }

   };


   class AxisSession :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < ::axis::session > m_psession = ::pointer < ::axis::session >::adopt(new ::axis::session());

      AxisSession()
      {
         m_psession->initialize(m_fixture.m_psystem);
      }

   };


   ::payload payload_of_kind(::enum_payload epayload)
   {
      ::payload payload;
      payload.m_etype = epayload;
      return payload;
   }


} // namespace


TEST_F(AxisSession, AnInstallOrUninstallOfAnyKindButNewNullOrNoRankLetsTheApplicationStart)
{

   struct case_t { const char * m_pszName; const char * m_pszKey; ::payload m_payload; bool m_bAnswer; };

   const case_t casea[] =
   {
      { "install false", "install", ::payload(false), true },
      { "install 0", "install", ::payload(0), true },
      { "uninstall text", "uninstall", ::payload("x"), true },
      { "install null", "install", payload_of_kind(e_payload_null), false },
      { "install new", "install", payload_of_kind(e_payload_new), false },
      { "install no rank", "install", payload_of_kind(e_payload_no_rank), false },
      { "neither", "other", ::payload(true), false },
   };

   for (auto & c : casea)
   {
      m_psession->properties().clear();
      m_psession->properties().set_property(c.m_pszKey, c.m_payload);

      EXPECT_EQ(m_psession->check_application("Halvern/VestrelPro", true), c.m_bAnswer) << c.m_pszName;
   }

   m_psession->properties().clear();

}


TEST_F(AxisSession, WithAServiceItsAnswersAreTakenAndWithoutOneNothingIsMade)
{

   EXPECT_FALSE(m_psession->get_axis_service());
   EXPECT_EQ(m_psession->query_path("C:/walls", true, false), 0);

   auto pservice = ::pointer < recording_service >::adopt(new recording_service());
   pservice->m_bAnswer = true;
   m_psession->m_pservice = pservice;

   EXPECT_TRUE(m_psession->check_application("Halvern/VestrelPro", false));
   EXPECT_EQ(m_psession->query_path("C:/walls", true, false), 42);
   EXPECT_EQ(pservice->m_straAsked, (std::vector < std::string >{ "Halvern/VestrelPro false", "C:/walls a" }));
   EXPECT_EQ(m_psession->get_axis_service(), pservice.m_p);

}


TEST_F(AxisSession, TheEndStepLetsTheServiceGo)
{

   auto pservice = ::pointer < recording_service >::adopt(new recording_service());
   m_psession->m_pservice = pservice;

   ::testing::internal::CaptureStdout();
   auto puser = ::pointer < ::user::user >::adopt(new ::axis::user());
   ::testing::internal::GetCapturedStdout();
   m_psession->m_puser = puser;

   m_psession->term3();

   EXPECT_FALSE(m_psession->m_pservice);
   EXPECT_EQ(pservice->m_countReference, 1) << "let go";
   EXPECT_FALSE(m_psession->m_puser) << "the lower layers' end step ran";

}


TEST_F(AxisSession, ItsFirstStepIsTracedAroundTheAuraOne)
{

   m_psession->process_init();

   std::vector < std::string > straTrace;

   {
      std::lock_guard lock(m_fixture.m_tracer.m_mutexLines);
      for (auto & line : m_fixture.m_tracer.m_linea)
      {
         if (line.m_strText.find("session::process_init") != std::string::npos || line.m_strText.find("Succeeded to Allocate") != std::string::npos)
         {
            straTrace.push_back(line.m_strText);
         }
      }
   }

   const std::vector < std::string > straExpected
   {
      "axis::session::process_init",
      "aura::session::process_init",
      "veru::str_context Succeeded to Allocate!!",
      "aura::session::process_init success",
      "axis::session::process_init success",
   };

   EXPECT_EQ(straTrace, straExpected);

   // A failure of the aura step reaches the caller, and the axis step is not traced a success.
   auto psessionFailing = ::pointer < text_context_refusing_session >::adopt(new text_context_refusing_session());

   psessionFailing->initialize(m_fixture.m_psystem);

   m_fixture.m_tracer.m_linea.clear();

   EXPECT_THROW(psessionFailing->process_init(), ::no_memory);

   EXPECT_EQ(m_fixture.traces_containing("axis::session::process_init"), 1);

   EXPECT_EQ(m_fixture.traces_containing("aura::session::process_init"), 1);

   EXPECT_EQ(m_fixture.traces_containing("process_init success"), 0);

   // Its end is traced before the lower layers' ends.
   psessionFailing.release();

   std::vector < std::string > straEnd;

   {
      std::lock_guard lock(m_fixture.m_tracer.m_mutexLines);
      for (auto & line : m_fixture.m_tracer.m_linea)
      {
         if (line.m_strText.find("::session::~session()") != std::string::npos)
         {
            straEnd.push_back(line.m_strText);
         }
      }
   }

   const std::vector < std::string > straEndExpected
   {
      "axis::session::~session()",
      "aura::session::~session()",
      "apex::session::~session()",
   };

   EXPECT_EQ(straEnd, straEndExpected);

}


TEST_F(AxisSession, UnderTheAxisApplicationTheSessionEntryMakesAnAxisSession)
{

   auto papplication = ::pointer < ::axis::application >::adopt(new ::axis::application());

   papplication->initialize(m_fixture.m_psystem);

   papplication->register_factory_items();

   auto psession = m_fixture.m_psystem->m_pfactoryProcess->create < ::platform::session >(nullptr);

   EXPECT_TRUE(dynamic_cast < ::axis::session * >(psession.m_p));

   psession.release();

   papplication->finalize_services();

}


TEST_F(AxisSession, UnderTheAxisApplicationTheUserLayerIsAnAxisUserAnnouncedAfterTheAuraOne)
{

   auto papplication = ::pointer < ::axis::application >::adopt(new ::axis::application());

   papplication->initialize(m_fixture.m_psystem);

   papplication->register_factory_items();

   ::testing::internal::CaptureStdout();

   auto puser = m_fixture.m_psystem->m_pfactoryProcess->create < ::user::user >(nullptr);

   EXPECT_EQ(::testing::internal::GetCapturedStdout(), "user::user::initialize (aura)\naxis::user::user\n");
   EXPECT_TRUE(dynamic_cast < ::axis::user * >(puser.m_p));

   puser->initialize(m_fixture.m_psystem);

   // Its start adds the list and combo boxes to the aura layer's controls; a second start
   // replaces both items, and the factory still makes them.
   puser->start_department();

   auto & factory = *m_fixture.m_psystem->m_pfactoryProcess;

   EXPECT_TRUE(factory.create < ::user::button >(nullptr)) << "the aura layer's registrations ran";

   auto pitemList = factory.get_item(::factory::key_of < ::user::list_box >());

   auto pitemCombo = factory.get_item(::factory::key_of < ::user::combo_box >());

   ASSERT_TRUE(pitemList && pitemCombo);

   puser->start_department();

   EXPECT_NE(factory.get_item(::factory::key_of < ::user::list_box >()), pitemList);

   EXPECT_NE(factory.get_item(::factory::key_of < ::user::combo_box >()), pitemCombo);

   EXPECT_TRUE(factory.create < ::user::list_box >(nullptr));

   EXPECT_TRUE(factory.create < ::user::combo_box >(nullptr));

   puser->finalize();

   puser.release();

   papplication->finalize_services();

}


TEST_F(AxisSession, ACompletedRequestIsRefusedWhenNotGrantedAndLeftFailedWhenGranted)
{

   struct case_t { bool bGranted; long long llStatusBefore; long long llStatusExpected; };

   const case_t cases[] =
   {
      { false, 0, -2147476637LL },
      { true, 0, -2147483648LL },
      { true, 5, -2147483648LL },
      { false, -2147483648LL, -2147476637LL },
   };

   for (const auto & c : cases)
   {

      ::axis::request_record requestrecord;

      requestrecord.m_bGranted = c.bGranted;

      requestrecord.m_llStatus = c.llStatusBefore;

      m_psession->complete_request(&requestrecord);

      EXPECT_EQ(requestrecord.m_llStatus, c.llStatusExpected) << c.bGranted << " from " << c.llStatusBefore;

   }

}


namespace
{


   // The signals the session raises on it.
   class signalled_application :
      public ::apex::application
   {
   public:

      std::vector < ::atom > m_atomaSignal;

      void signal(const ::atom & atom, const ::action_context & actioncontext) override
      {
         m_atomaSignal.push_back(atom);
         ::apex::application::signal(atom, actioncontext);
      }

   };


} // namespace


TEST_F(AxisSession, TheProfileFolderIsSettledUnderTheBaseFolderHandedOverAndTheApplicationsHearIt)
{

   ::directory_system directorysystem;
   directorysystem.m_pathRoamingBase = "/profiles/base";
   auto pdirectorycontext = ::pointer < ::directory_context >::adopt(new ::directory_context());
   pdirectorycontext->m_pdirectorysystem = &directorysystem;

   auto papplicationContext = ::pointer < ::apex::application >::adopt(new ::apex::application());
   papplicationContext->m_pdirectorycontext = pdirectorycontext;
   m_psession->m_pcontext = papplicationContext;

   auto papplicationA = ::pointer < signalled_application >::adopt(new signalled_application());
   auto papplicationB = ::pointer < signalled_application >::adopt(new signalled_application());
   m_psession->m_applicationa.add(papplicationA.m_p);
   m_psession->m_applicationa.add(papplicationB.m_p);

   struct case_t { const char * m_pszName; const char * m_pszTargetBefore; };

   const case_t cases[] =
   {
      { "alice", "" },
      { "bob", "/elsewhere/bob" },
      { "carol", "/profiles/base/profile/carol" },
   };

   for (const auto & c : cases)
   {

      ::axis::profile_record profilerecord;
      profilerecord.m_strName = c.m_pszName;
      profilerecord.m_pathTarget = c.m_pszTargetBefore;
      papplicationA->m_atomaSignal.clear();
      papplicationB->m_atomaSignal.clear();

      m_psession->set_profile_folder(&profilerecord);

      const std::string strExpected = std::string("/profiles/base/profile/") + c.m_pszName;
      EXPECT_EQ(std::string(profilerecord.m_pathTarget.c_str()), strExpected) << c.m_pszName;
      EXPECT_EQ(std::string(pdirectorycontext->m_pathProfile.c_str()), strExpected) << c.m_pszName;

      for (auto papplication : { papplicationA.m_p, papplicationB.m_p })
      {
         ASSERT_EQ(papplication->m_atomaSignal.size(), 1u) << c.m_pszName;
         EXPECT_EQ(papplication->m_atomaSignal[0], ::atom(1, 0x10006)) << c.m_pszName;
      }

   }

   // Without a context the record is left as it is, and the applications, skipping an empty
   // entry, still hear it.
   m_psession->m_pcontext = nullptr;
   m_psession->m_applicationa.add(nullptr);
   papplicationA->m_atomaSignal.clear();

   ::axis::profile_record profilerecord;
   profilerecord.m_strName = "dave";
   m_psession->set_profile_folder(&profilerecord);

   EXPECT_TRUE(profilerecord.m_pathTarget.is_empty());
   EXPECT_EQ(papplicationA->m_atomaSignal.size(), 1u);

   m_psession->m_applicationa.clear();
   papplicationContext->m_pdirectorycontext.release();

}


TEST_F(AxisSession, ItsInitialisationResetsTheApexLayersStartUpState)
{

   auto psession = ::pointer < ::axis::session >::adopt(new ::axis::session());

   auto pparticleSecond = ::pointer < ::particle >::adopt(new ::particle());
   auto countSecond = (long long) pparticleSecond->m_countReference;

   psession->m_bClosing = false;
   psession->m_bStartFirst = true;
   psession->m_bStartSecond = false;
   psession->m_bAfterPayload = true;
   psession->m_bFlagSet = false;
   psession->m_llStartCounter = 77;
   psession->m_pparticleLayerSecond = pparticleSecond;

   psession->initialize(m_fixture.m_psystem);

   EXPECT_TRUE(psession->m_bClosing);
   EXPECT_FALSE(psession->m_bStartFirst);
   EXPECT_EQ(psession->m_bStartSecond, m_fixture.m_psystem->session_start_flag()) << "the system's";
   EXPECT_TRUE(psession->m_bStartSecond);
   EXPECT_FALSE(psession->m_bAfterPayload);
   EXPECT_TRUE(psession->m_bFlagSet);
   EXPECT_EQ(psession->m_llStartCounter, 0);
   EXPECT_FALSE(psession->m_pparticleLayerSecond);
   EXPECT_FALSE(psession->m_papplicationCurrent);
   EXPECT_EQ((long long) pparticleSecond->m_countReference, countSecond) << "let go";
   EXPECT_EQ(psession->m_pcontext, m_fixture.m_psystem->m_pcontext) << "the lower layers' step ran first";

}
