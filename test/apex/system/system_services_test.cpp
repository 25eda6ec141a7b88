#include "apex_system_fixture.h"
#include "apex_test_components.h"

#include "apex/system/attached_service.h"
#include "apex/system/shell_launcher.h"
#include "veru/crypto/crypto.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/networking/networking.h"
#include "veru/platform/library_name.h"
#include "veru/platform/session.h"
#include "veru/signal/signal.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   // The interface a Windows component would bring.
   class component_innate_ui :
      public ::innate_ui::innate_ui
   {
   };


   // A session whose finish step is counted.
   class finish_counting_session :
      public ::platform::session
   {
   public:

      int m_iFinishSteps = 0;

      void finish_step() override
      {
         m_iFinishSteps++;
         ::platform::session::finish_step();
      }

   };


   class finish_requests_system :
      public ::apex_test::counting_system
   {
   public:

      int m_iFinishRequests = 0;

      void request_finish() override
      {
         m_iFinishRequests++;
      }

   };


   // Keeps what it was told.
   class recording_service :
      public ::apex::attached_service
   {
   public:

      ::apex::attached_service * m_pservicePrevious = nullptr;
      long long m_iA = 0;
      long long m_iB = 0;
      int m_iAttached = 0;
      std::vector < std::string > m_straText;

      void on_attach(::apex::attached_service * pservicePrevious, long long iA, long long iB) override
      {
         m_iAttached++;
         m_pservicePrevious = pservicePrevious;
         m_iA = iA;
         m_iB = iB;
      }

      void receive_text(const ::string & str) override { m_straText.push_back(str.c_str()); }

   };


   class topic_counter :
      public ::object
   {
   public:

      int m_iTopics = 0;

      void handle_topic(::topic *, ::handler_context *) override { m_iTopics++; }

   };


   // The networking component implemented or not for the time of one test.
   class networking_implementation_scope
   {
   public:

      explicit networking_implementation_scope(bool bImplemented)
      {
         ::apex_test::g_bNetworkingImplemented = bImplemented;
         ::apex_test::test_networking::s_iInitializations = 0;
      }

      ~networking_implementation_scope() { ::apex_test::g_bNetworkingImplemented = false; }

   };


} // namespace


TEST(ApexSystemServices, OnlyTheRawFolderProtocolNamesALibrary)
{

   struct case_t { const char * m_pszType; const char * m_pszLibrary; };

   const case_t casea[] =
   {
      { "fs_raw_folder_protocol", "apex/filesystem/fs/raw_folder" },
      { "FS_RAW_FOLDER_PROTOCOL", "" },
      { "fs_raw_folder_protocolx", "" },
      { "fs_raw_folder_protoco", "" },
      { "", "" },
   };

   ::apex_test::apex_system_fixture fixture;

   for (auto & c : casea)
   {

      EXPECT_STREQ(fixture.m_psystem->library_of_factory_type(c.m_pszType).c_str(), c.m_pszLibrary) << c.m_pszType;

   }

}


TEST(ApexSystemServices, TheReturnCodeOfAStatus)
{

   struct case_t { long long m_iStatus; long long m_iCode; };

   const case_t casea[] =
   {
      { -5, 5 },
      { -1, 1 },
      { -2147483587LL, 2147483587LL },
      { (long long) 0xFFFFFFFF80000000ULL, INT_MAX },
      { (long long) 0xFFFFFFFF00000005ULL, -5 },
      { (long long) 0xFFFFFFFF00000000ULL, 1 },
      { LLONG_MIN, 1 },
      { 0, 0 },
      { 7, 0 },
   };

   ::apex_test::apex_system_fixture fixture;

   for (auto & c : casea)
   {

      EXPECT_EQ(fixture.m_psystem->status_return_code(c.m_iStatus), c.m_iCode) << c.m_iStatus;

   }

   EXPECT_EQ(fixture.traces_containing("return code is"), 0) << "no trace without the application information";

}


namespace
{


   // Its command-line step leaves a chosen exit code, as a refused start does.
   class exit_code_system :
      public ::apex::system
   {
   public:

      int m_iCommandLineExitCode = 0;

      void process_command_line() override { m_iExitCode = m_iCommandLineExitCode; }

   };


} // namespace


TEST(ApexSystemServices, TheMainAnswersTheCommandLinesExitCodeElseTheStatussReturnCode)
{

   struct case_t { int m_iExitCode; long long m_iStatus; int m_iAnswer; };

   const case_t casea[] =
   {
      { 0, -5, 5 },
      { 3, -5, 3 },
      { 3, 0, 3 },
      { 0, 0, 0 },
   };

   for (auto & c : casea)
   {

      auto psystem = ::pointer < exit_code_system >::adopt(new exit_code_system());

      psystem->m_iCommandLineExitCode = c.m_iExitCode;

      psystem->m_estatus = ::e_status(c.m_iStatus);

      EXPECT_EQ(psystem->system_main(), c.m_iAnswer) << c.m_iExitCode << " " << c.m_iStatus;

   }

}


TEST(ApexSystemServices, TheReturnCodeIsTracedOnlyWhenTheApplicationInformationIsAsked)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->system_properties().set_property("show_application_information", ::payload(true));

   EXPECT_EQ(fixture.m_psystem->status_return_code(-5), 5);

   EXPECT_EQ(fixture.traces_containing("return code is"), 0) << "a negative status is not traced";

   EXPECT_EQ(fixture.m_psystem->status_return_code(0), 0);

   EXPECT_EQ(fixture.traces_containing("return code is 0x"), 1);

   fixture.m_psystem->system_properties().set_property("show_application_information", ::payload(false));

   fixture.m_psystem->status_return_code(0);

   EXPECT_EQ(fixture.traces_containing("return code is"), 1);

}


TEST(ApexSystemServices, AWorkingNetworkingComponentIsSetUpOnce)
{

   networking_implementation_scope scope(true);

   ::apex_test::apex_system_fixture fixture;

   auto pnetworking = fixture.m_psystem->networking();

   ASSERT_NE(pnetworking, nullptr);

   EXPECT_NE(dynamic_cast < ::apex_test::test_networking * >(pnetworking), nullptr);

   EXPECT_EQ(fixture.m_psystem->networking(), pnetworking);

   fixture.m_psystem->defer_networking();

   EXPECT_EQ(::apex_test::test_networking::s_iInitializations, 1);

   EXPECT_EQ(pnetworking->m_pcontext, fixture.m_psystem->m_pcontext) << "initialized with the system";

   EXPECT_FALSE(fixture.m_papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_networking));

}


TEST(ApexSystemServices, TheStartUpStepSkipsTheNetworkingOnlyWhenItsSwitchIsSetAndOff)
{

   struct case_t { const char * m_pszCase; int m_iSwitch; bool m_bSetUp; };

   // The switch: -1 unset, 0 set and off, 1 set and on.
   const case_t casea[] =
   {
      { "unset", -1, true },
      { "set and on", 1, true },
      { "set and off", 0, false },
   };

   networking_implementation_scope scope(true);

   for (auto & c : casea)
   {

      ::apex_test::apex_system_fixture fixture;

      if (c.m_iSwitch >= 0)
      {

         fixture.m_papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_networking, c.m_iSwitch == 1);

      }

      fixture.m_psystem->defer_networking();

      EXPECT_EQ((bool) fixture.m_psystem->m_pnetworking, c.m_bSetUp) << c.m_pszCase;

   }

}


TEST(ApexSystemServices, AFailedNetworkingSetUpSwitchesItOffForTheStartUp)
{

   networking_implementation_scope scope(false);

   ::apex_test::apex_system_fixture fixture;

   EXPECT_EQ(fixture.m_psystem->networking(), nullptr);

   EXPECT_TRUE(fixture.m_papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_networking));

   EXPECT_FALSE(fixture.m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_networking));

   EXPECT_EQ(fixture.traces_containing("Factory hasn't creator for type \"networking::networking\""), 1);

   // The component gets its implementation: the start-up step still leaves it, a request does not.
   ::apex_test::g_bNetworkingImplemented = true;

   fixture.m_psystem->m_mapfactoryComponent.clear();

   fixture.m_psystem->defer_networking();

   EXPECT_FALSE(fixture.m_psystem->m_pnetworking);

   EXPECT_NE(fixture.m_psystem->networking(), nullptr) << "tried again on a request";

}


TEST(ApexSystemServices, WithoutTheNetworkingComponentTheSetUpFailsQuietly)
{

   networking_implementation_scope scope(false);

   ::apex_test::apex_system_fixture fixture;

   EXPECT_NO_THROW(fixture.m_psystem->initialize_networking());

   EXPECT_FALSE(fixture.m_psystem->m_pnetworking);

   EXPECT_TRUE(fixture.m_papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_networking));

}


TEST(ApexSystemServices, TheTextDigestComesFromTheCryptographyComponent)
{

   ::apex_test::apex_system_fixture fixture;

   EXPECT_STREQ(fixture.m_psystem->text_digest("abc").c_str(), "900150983CD24FB0D6963F7D28E17F72");

   EXPECT_STREQ(fixture.m_psystem->text_digest("").c_str(), "D41D8CD98F00B204E9800998ECF8427E");

   ASSERT_TRUE(fixture.m_psystem->m_pfactoryCrypto);

   auto pcrypto = fixture.m_psystem->m_pcrypto.m_p;

   EXPECT_EQ(fixture.m_psystem->crypto(), pcrypto) << "made once";

   EXPECT_EQ(pcrypto->m_pcontext, fixture.m_psystem->m_pcontext) << "initialized with the system";

}


TEST(ApexSystemServices, AllocationErrorsAreTracedAndTheFileHandlerIsNotAtThisLayer)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->on_allocation_error("");

   ASSERT_EQ(fixture.m_tracer.m_linea.size(), 1u);

   EXPECT_EQ(fixture.m_tracer.m_linea[0].m_strText, "system::on_allocation_error Implement \"\" allocation\n");

   for (int i = 0; i < 2; i++)
   {

      std::string strMessage;

      try
      {

         if (i == 0)
         {

            fixture.m_psystem->filehandler("x");

         }
         else
         {

            fixture.m_psystem->filehandler(::file::path("x"), "y");

         }

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strMessage, "filehandler") << i;

   }

}


TEST(ApexSystemServices, SpecialIdentifiersFinishTheSessionOrTheSystem)
{

   auto psystem = ::pointer < finish_requests_system >::adopt(new finish_requests_system());

   ASSERT_EQ(::platform::current_system(), psystem.m_p);

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto psession = ::pointer < finish_counting_session >::adopt(new finish_counting_session());

   papplication->m_pparticleContextOwner = psession;

   auto pobject = ::pointer < ::object >::adopt(new ::object());

   pobject->m_pcontext = papplication;

   EXPECT_EQ(psystem->handle_special_identifier(pobject, 42, 7), 42);

   EXPECT_EQ(psystem->m_iFinishRequests, 0);

   EXPECT_EQ(psession->m_iFinishSteps, 0);

   psystem->handle_special_identifier(pobject, -2147483589LL, 0);

   EXPECT_EQ(psession->m_iFinishSteps, 1);

   psystem->handle_special_identifier(pobject, -2147483588LL, 0);

   EXPECT_EQ(psession->m_iFinishSteps, 2);

   EXPECT_EQ(psystem->m_iFinishRequests, 0);

   psystem->handle_special_identifier(pobject, -2147483587LL, 0);

   EXPECT_EQ(psystem->m_iFinishRequests, 1);

   EXPECT_EQ(psession->m_iFinishSteps, 2);

   auto pobjectAlone = ::pointer < ::object >::adopt(new ::object());

   EXPECT_NO_THROW(psystem->handle_special_identifier(pobjectAlone, -2147483589LL, 0)) << "an object without a session";

   pobject->m_pcontext = nullptr;

}


TEST(ApexSystemServices, TheAttachedServiceIsToldWhatItReplaces)
{

   ::apex_test::apex_system_fixture fixture;

   auto pfirst = ::pointer < recording_service >::adopt(new recording_service());

   auto psecond = ::pointer < recording_service >::adopt(new recording_service());

   fixture.m_psystem->set_attached_service(pfirst, 1, 2);

   EXPECT_EQ(pfirst->m_iAttached, 1);

   EXPECT_EQ(pfirst->m_pservicePrevious, nullptr);

   fixture.m_psystem->set_attached_service(pfirst, 3, 4);

   EXPECT_EQ(pfirst->m_iAttached, 1) << "the same one again changes nothing";

   fixture.m_psystem->set_attached_service(psecond, 5, 6);

   EXPECT_EQ(psecond->m_pservicePrevious, pfirst.m_p);

   EXPECT_EQ(psecond->m_iA, 5);

   EXPECT_EQ(psecond->m_iB, 6);

   EXPECT_EQ(fixture.m_psystem->attached_service(), psecond.m_p);

   EXPECT_EQ(pfirst->m_countReference, 1) << "the previous one is released";

   fixture.m_psystem->send_to_attached_service("hello");

   EXPECT_EQ(psecond->m_straText, std::vector < std::string >{ "hello" });

   fixture.m_psystem->set_attached_service(nullptr, 0, 0);

   EXPECT_EQ(fixture.m_psystem->attached_service(), nullptr);

   EXPECT_NO_THROW(fixture.m_psystem->send_to_attached_service("nobody"));

}


TEST(ApexSystemServices, TheSystemNotificationRaisesItsSignal)
{

   ::apex_test::apex_system_fixture fixture;

   auto pcounter = ::pointer < topic_counter >::adopt(new topic_counter());

   fixture.m_psystem->get_signal_default(::atom(1, 0x100097))->add_subscriber(pcounter);

   fixture.m_psystem->post_system_notification(0, 0);

   EXPECT_EQ(pcounter->m_iTopics, 1);

   fixture.m_psystem->release_signals();

}


TEST(ApexSystemServices, TheShellLauncherIsMadeThroughTheFactory)
{

   ::apex_test::apex_system_fixture fixture;

   std::string strMessage;

   try
   {

      fixture.m_psystem->create_shell_launcher();

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "No factory for type : 'apex::shell_launcher'");

   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::apex::shell_launcher, ::apex::shell_launcher >();

   auto pshelllauncher = fixture.m_psystem->create_shell_launcher();

   ASSERT_TRUE(pshelllauncher);

   EXPECT_EQ(pshelllauncher->m_countReference, 1);

}



TEST(ApexSystemServices, TheInnateUiComesFromItsWindowsComponentOnceAndIsKept)
{

   ::apex_test::apex_system_fixture fixture;

   auto pfactoryComponent = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactoryComponent->add_factory_item < component_innate_ui, ::innate_ui::innate_ui >();

   fixture.m_psystem->m_mapfactoryComponent["innate_ui"][::normalize_implementation_name("innate_ui", "win32")] = pfactoryComponent;

   ASSERT_FALSE(fixture.m_psystem->m_pinnateui);

   fixture.m_psystem->defer_innate_ui();

   auto pinnateui = fixture.m_psystem->m_pinnateui.m_p;

   ASSERT_NE(dynamic_cast < component_innate_ui * >(pinnateui), nullptr) << "the component's interface";

   fixture.m_psystem->defer_innate_ui();

   EXPECT_EQ(fixture.m_psystem->m_pinnateui.m_p, pinnateui) << "kept, not made again";

}
