#include "node_test_support.h"
#include "../message_box/recording_reificator.h"

#include "../exception/thrown_test_support.h"
#include "veru/exception/call_stack.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item_interface.h"
#include "veru/file_dialog/file_dialog_filter.h"
#include "veru/function/callable_function.h"
#include "veru/platform/application.h"
#include "veru/platform/file_dialog.h"
#include "veru/payload/payload.h"
#include "veru/platform/mime_type.h"
#include "veru/platform/system.h"
#include "veru/exception/interface_only.h"
#include "veru/synchronization/security_attributes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   int g_iCountingApplicationsMade = 0;


   class counting_application :
      public ::platform::application
   {
   public:

      counting_application() { g_iCountingApplicationsMade++; }

   };


   // An application item that makes nothing.
   class empty_application_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override { return {}; }

   };


   std::vector < std::string > extension_texts_of(const ::string_array & stra)
   {

      std::vector < std::string > strv;

      for (auto & str : stra)
      {
         strv.emplace_back(str.c_str(), (size_t) str.length());
      }

      return strv;

   }


} // namespace


TEST(NodeServices, FontNamesOfTheDefaultKinds)
{

   ::platform::node node;

   EXPECT_EQ(std::string(node.font_name(3).c_str()), "Arial");
   EXPECT_EQ(std::string(node.font_name(4).c_str()), "Segoe UI");
   EXPECT_EQ(std::string(node.font_name(11).c_str()), "Courier New");

   for (int iKind : { 0, 2, 12, -1 })
   {
      EXPECT_EQ(std::string(node.font_name(iKind).c_str()), "") << iKind;
   }

}


TEST(NodeServices, TheProxyAnswersAreAtomsOfFamily15)
{

   ::platform::node node;

   struct case_t { ::payload m_payload; long long m_iId; };

   const case_t casea[] = { { node.check_proxy_auto_detection(), 1 }, { node.check_proxy_auto_configuration_url(), -2147483648LL } };

   for (auto & c : casea)
   {
      ASSERT_EQ((int) c.m_payload.get_type(), 0x1006);
      auto atom = c.m_payload.as_atom();
      EXPECT_EQ(atom.m_etype, 15);
      EXPECT_EQ(atom.m_iId, c.m_iId);
   }

}


TEST(NodeServices, WhatTheOperatingSystemKeepsForGoodIsNotKeptHere)
{

   ::platform::node node;

   EXPECT_TRUE(node.get_user_environment_variable("PATH").is_empty());

   EXPECT_TRUE(node.get_system_environment_variable("PATH").is_empty());

   EXPECT_THROW(node.set_user_environment_variable("VESTREL_X", "1", true), ::interface_only);

   EXPECT_FALSE(node.is_utf8_code_page());

   EXPECT_EQ((long long) node.ensure_utf8_code_page().m_estatus, (long long) ::error_not_implemented);

   ::string strOutput("untouched");

   EXPECT_TRUE(node.path_has_tool_folders(&strOutput, "C:\\Windows")) << "no tool folders to add here";

   EXPECT_STREQ(strOutput.c_str(), "untouched");

   bool bPressed = true;

   EXPECT_FALSE(node.get_key_state(bPressed, 12));

   EXPECT_TRUE(bPressed);

   EXPECT_FALSE(node.key_state((::user::enum_key) 12, bPressed));

   EXPECT_EQ(node.key_command(12, {}), 0) << "no key maps to a command here";

   EXPECT_FALSE(node.is_remote_session());

   EXPECT_FALSE(node.node_hook_14());

   EXPECT_FALSE(node.node_hook_15());

   EXPECT_FALSE(node.console_has_input()) << "no console here";

   EXPECT_FALSE(node.flush_console_input());

   EXPECT_THROW(node.run_application_main(), ::exception) << "no application as its context";

   ASSERT_EQ(::platform::current_system(), nullptr);

   EXPECT_EQ(node.run_system_main(), 0) << "no system to run";

   EXPECT_FALSE(node.has_ipv4_internet());

   EXPECT_FALSE(node.has_ipv6_internet());

   EXPECT_TRUE(node.get_computer_name().is_empty());

   EXPECT_TRUE(node.get_application_file_version().is_empty());

   EXPECT_STREQ(node.user_default_language().c_str(), "_std");

   EXPECT_FALSE(node.open_security_attributes()) << "the default security";

   EXPECT_THROW(node.register_dll("C:/x.dll"), ::interface_only);

   EXPECT_THROW(node.store_admin_check("x64", "release"), ::interface_only);

   EXPECT_STREQ(node.get_audio_implementation_name().c_str(), "alsa");

   EXPECT_STREQ(node.get_audio_mixer_implementation_name().c_str(), "alsa");

   EXPECT_STREQ(node.get_music_midi_implementation_name().c_str(), "alsa");

}


TEST(NodeServices, MimeTypeByExtensionIsCaseSensitiveAndWhole)
{

   struct { const char * m_pszExtension; const char * m_pszMimeType; } rowa[] =
   {
      { "HTML", "" }, { "htm", "text/html" }, { "ttf", "font/ttf" }, { "", "" }, { "pn", "" },
      { "png", "image/png" }, { "iso", "application/octetstream" }, { "svg", "image/svg+xml" },
   };

   for (auto & row : rowa)
   {
      EXPECT_EQ(std::string(::extension_mime_type(row.m_pszExtension).c_str()), row.m_pszMimeType) << row.m_pszExtension;
   }

}


TEST(NodeServices, FilterExtensionsAndDefaultExtension)
{

   struct { const char * m_pszPattern; std::vector < std::string > m_strvExtension; const char * m_pszDefault; } rowa[] =
   {
      { " *.png ; ;*.jpg;\t*.psd\r\n", { "png", "jpg", "psd" }, "png" },
      { "*.*", { "*" }, "" },
      { "*", { "*" }, "" },
      { "*.*;*.png", { "*", "png" }, "" },
      { "", {}, "" },
      { " ; ; ", {}, "" },
      { "*.", {}, "" },
      { "*. png", { " png" }, " png" },
      { "*.tar.*.gz", { "tar.*.gz" }, "tar.*.gz" },
   };

   for (auto & row : rowa)
   {
      ::file::file_dialog_filter_item item{ "name", row.m_pszPattern };
      EXPECT_EQ(extension_texts_of(item.extensions()), row.m_strvExtension) << row.m_pszPattern;
      EXPECT_EQ(std::string(item.default_extension().c_str()), row.m_pszDefault) << row.m_pszPattern;
   }

}


TEST(NodeServices, ARunDialogIsShownByTheSystemsNode)
{

   node_test::node_fixture fixture;

   auto pdialog = fixture.m_pnode->create_file_dialog();

   ASSERT_TRUE(pdialog);

   EXPECT_NE(dynamic_cast < ::platform::file_dialog * >(pdialog.m_p), nullptr);

   EXPECT_TRUE(pdialog->run());

   EXPECT_EQ(fixture.m_pnode->m_iFileDialogsShown, 1);

   auto pfolderdialog = fixture.m_pnode->create_folder_dialog();

   EXPECT_TRUE(pfolderdialog->run()) << "the base node shows nothing and calls nothing back";

   EXPECT_EQ(fixture.m_pnode->m_iFolderDialogsShown, 1) << "the system's node was asked";

   // The system's thread lets its node go as it ends while another thread runs a dialog.
   std::atomic < bool > bStop{ false };

   std::atomic < int > iRuns{ 0 };

   std::thread thread([&]()
   {

      while (!bStop)
      {

         pfolderdialog->run();

         iRuns++;

      }

   });

   while (iRuns < 50)
   {

      std::this_thread::yield();

   }

   fixture.m_psystem->release_node();

   const int iRunsAtRelease = iRuns;

   while (iRuns < iRunsAtRelease + 50)
   {

      std::this_thread::yield();

   }

   bStop = true;

   thread.join();

   EXPECT_FALSE(pfolderdialog->run()) << "no node left to show it";

   EXPECT_FALSE(pdialog->run()) << "no node left to show it";

   EXPECT_EQ(fixture.m_pnode->m_iFileDialogsShown, 1);

}


TEST(NodeServices, FindApplicationMakesOneApplicationPerProcess)
{

   node_test::node_fixture fixture;

   auto pnode = fixture.m_pnode;

   pnode->add_process(1, "a");
   pnode->add_process(2, "b");
   pnode->add_process(3, "c");

   EXPECT_EQ(thrown_test::thrown_status([&] { pnode->find_application(::function_of < bool(::platform::application *) >([](::platform::application *) { return true; })); }), -2) << "no application item";

   ::factory::get_factory_item < ::platform::application >(fixture.m_psystem->m_pfactoryProcess) = ::pointer < ::factory::factory_item_interface >::adopt(new empty_application_item());

   EXPECT_EQ(thrown_test::thrown_status([&] { pnode->find_application(::function_of < bool(::platform::application *) >([](::platform::application *) { return true; })); }), -2) << "an item that makes nothing";

   fixture.m_psystem->m_pfactoryProcess->add_factory_item < counting_application, ::platform::application >();

   g_iCountingApplicationsMade = 0;

   auto papplication = pnode->find_application(::function_of < bool(::platform::application *) >([](::platform::application *) { return false; }));

   EXPECT_FALSE(papplication);

   EXPECT_EQ(g_iCountingApplicationsMade, 3);

}


TEST(NodeCallStack, CapturesAtMost62FramesAndSetsSymbolsUpOnce)
{

   node_test::node_fixture fixture;

   auto pnode = fixture.m_pnode;

   void * addressa[100] = {};

   auto iCaptured = pnode->call_stack_capture(addressa, 100);

   EXPECT_GT(iCaptured, 0);

   EXPECT_LE(iCaptured, 62);

   EXPECT_LE(pnode->call_stack_capture(addressa, 5), 5);

   EXPECT_EQ(pnode->m_iSymbolSetUps, 1);

   EXPECT_EQ(pnode->m_iModuleRefreshes, 0);

   pnode->m_bModuleListChanged = true;

   pnode->call_stack_capture(addressa, 3);

   EXPECT_EQ(pnode->m_iSymbolSetUps, 1);

   EXPECT_EQ(pnode->m_iModuleRefreshes, 1);

   EXPECT_FALSE(pnode->m_bModuleListChanged);

   EXPECT_EQ(pnode->call_stack_frame_count(), 62);

}


TEST(NodeCallStack, LocationsArePaddedToTheLongestAndFramesCountDown)
{

   ::string straLocation[] = { std::string(10, 'a').c_str(), std::string(25, 'b').c_str(), std::string(12, 'c').c_str() };

   ::string straSymbol[] = { "inner", "middle", "outer" };

   auto str = ::padded_call_stack_lines(straLocation, straSymbol, 3);

   std::string strExpected =
      std::string(10, 'a') + std::string(15, ' ') + " : 02 : inner\n"
      + std::string(25, 'b') + " : 01 : middle\n"
      + std::string(12, 'c') + std::string(13, ' ') + " : 00 : outer\n";

   EXPECT_EQ(std::string(str.c_str()), strExpected);

}


namespace
{


   // An application that runs as a service when asked to.
   class service_application :
      public ::platform::application
   {
   public:

      bool m_bService = true;

      bool is_service() override { return m_bService; }

   };


   // Keeps the service verbs it is given instead of asking the operating system.
   class service_recording_node :
      public ::platform::node
   {
   public:

      std::vector < std::string > m_straVerb;

      void create_service(const ::string & strName, const ::string &, const ::string &, const ::string &, const ::string &) override { m_straVerb.push_back(std::string("create ") + strName.c_str()); }
      void erase_service(const ::string & strName) override { m_straVerb.push_back(std::string("erase ") + strName.c_str()); }
      void start_service(const ::string & strName) override { m_straVerb.push_back(std::string("start ") + strName.c_str()); }
      void stop_service(const ::string & strName) override { m_straVerb.push_back(std::string("stop ") + strName.c_str()); }

      void all_verbs()
      {
         ::platform::node::create_service();
         ::platform::node::erase_service();
         ::platform::node::start_service();
         ::platform::node::stop_service();
      }

   };


} // namespace


TEST(NodeServices, TheServiceVerbsNameTheApplicationsServiceAndFailWithoutOne)
{

   auto papplication = ::pointer < service_application >::adopt(new service_application());

   papplication->m_strAppId = "Halvern/Vestrel\\Pro";

   papplication->m_strAppName = "Vestrel Pro";

   auto pnode = ::pointer < service_recording_node >::adopt(new service_recording_node());

   pnode->m_pcontext = papplication;

   pnode->all_verbs();

   EXPECT_EQ(pnode->m_straVerb, (std::vector < std::string >{ "create Halvern-Vestrel-Pro", "erase Halvern-Vestrel-Pro", "start Halvern-Vestrel-Pro", "stop Halvern-Vestrel-Pro" }));

   struct { const char * m_pszName; bool m_bService; } rowa[] =
   {
      { "Vestrel Pro", false },
      { "", true },
      { "ZV8", true },
   };

   for (auto & row : rowa)
   {

      papplication->m_strAppName = row.m_pszName;

      papplication->m_bService = row.m_bService;

      EXPECT_TRUE(pnode->application_service_name().is_empty()) << row.m_pszName << " " << row.m_bService;

      EXPECT_THROW(pnode->::platform::node::start_service(), ::exception) << "no service to start";

   }

   pnode->m_pcontext = nullptr;

}


// Shown without waiting, through the context's task; a box that never runs leaves nothing behind.
TEST(NodeServices, AReportedExceptionIsABoxOfItsMessageAndTitle)
{

   auto papplication = ::pointer < ::message_box_test::box_keeping_application >::adopt(new ::message_box_test::box_keeping_application());

   auto pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());

   pnode->m_pcontext = papplication;

   EXPECT_NO_THROW(pnode->report_exception(::exception(::error_failed, "disk full"), "Save"));

   ASSERT_EQ(papplication->m_messageboxa.size(), 1u);

   auto pmessagebox = papplication->m_messageboxa[0].m_p;

   EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), "disk full");

   EXPECT_STREQ(pmessagebox->m_strTitle.c_str(), "Save");

   EXPECT_EQ(pmessagebox->m_iBoxFlags, 0);

   EXPECT_EQ(papplication->m_realizationa[0]->m_iRunCount, 0) << "a context with no task to post to";

   EXPECT_FALSE(papplication->m_realizationa[0]->m_prealizable) << "a box that never ran lets go of its realization";

   // The built-in box of an application whose task never runs it: the leak check at exit counts it.
   auto papplicationPlain = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplicationPlain->m_pcontext = papplicationPlain;

   pnode->m_pcontext = papplicationPlain;

   EXPECT_NO_THROW(pnode->report_exception(::exception(::error_failed, "disk full"), "Save"));

   pnode->m_pcontext = nullptr;

   papplicationPlain->m_pcontext = nullptr;

}
