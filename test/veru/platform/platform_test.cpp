#include "test_components.h"
#include "../factory/trace_recorder.h"
#include "../message_box/recording_reificator.h"

#include "veru/exception/exception.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/application.h"
#include "veru/platform/library.h"
#include "veru/platform/library_name.h"
#include "veru/platform/logger.h"
#include "veru/platform/system.h"
#include "veru/platform/system_factory.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"

#include "veru/component/component.h"
#include "veru/nano/http/get.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>


namespace
{


   using platform_recording_system = ::factory_test::trace_recorder < ::platform::system >;


   // One system per test; it is the process platform while it lives.
   class PlatformTest :
      public ::testing::Test
   {
   public:


      ::pointer < platform_recording_system > m_psystem;


      void SetUp() override
      {

         m_psystem = ::pointer < platform_recording_system >::adopt(new platform_recording_system());

      }


      void TearDown() override
      {

         m_psystem.release();

      }


   };


   std::string message_of(const ::exception & exception)
   {

      return exception.m_strMessage.c_str();

   }


} // namespace


TEST(FactoryRegistrationList, LastNodeLinkedIsFoundFirst)
{

   ::factory_test::g_iDuplicateCalls = 0;

   auto pfnFactory = ::find_factory_registration("duplicate_component");

   ASSERT_NE(pfnFactory, nullptr);

   pfnFactory(nullptr);

   EXPECT_EQ(::factory_test::g_iDuplicateCalls, 2);

}


TEST(FactoryRegistrationList, FindIsExactAndCaseSensitive)
{

   struct case_find { const char * m_pszName; bool m_bFound; };

   const case_find casea[] =
   {
      { "node_windows", true },
      { "Case_Component", true },
      { "case_component", false },
      { "node_window", false },
      { "node_windows_", false },
      { "", false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::find_factory_registration(c.m_pszName) != nullptr, c.m_bFound) << "name: \"" << c.m_pszName << "\"";

   }

   EXPECT_EQ(::find_factory_registration((const char *) nullptr), nullptr);

}


TEST(LibraryName, NormalizesFileNamesToLibraryNames)
{

   struct case_name { const char * m_pszInput; const char * m_pszName; };

   const case_name casea[] =
   {
      { "node_windows.dll", "node_windows" },
      { "libnode_windows.so", "node_windows" },
      { "libcrypto.so", "crypto" },
      { "Draw2d_GDIplus.DLL", "Draw2d_GDIplus" },
      { "x.DYLIB", "x" },
      { "libfoo.dll", "foo" },
      { "lib", "" },
      { "li", "li" },
      { "LIBx", "x" },
   };

   for (auto & c : casea)
   {

      EXPECT_STREQ(::normalize_library_name(c.m_pszInput).c_str(), c.m_pszName) << "input: \"" << c.m_pszInput << "\"";

   }

}


TEST(LibraryName, ShortImplementationNameDropsTheComponentPrefix)
{

   EXPECT_STREQ(::normalize_implementation_name("draw2d", "draw2d_gdiplus").c_str(), "gdiplus");
   EXPECT_STREQ(::normalize_implementation_name("draw2d", "DRAW2D_gdiplus").c_str(), "gdiplus");
   EXPECT_STREQ(::normalize_implementation_name("node", "windows").c_str(), "windows");
   EXPECT_STREQ(::normalize_implementation_name("node", "nodewindows").c_str(), "nodewindows");
   EXPECT_STREQ(::normalize_implementation_name("crypto", "crypto_openssl").c_str(), "openssl");
   EXPECT_STREQ(::normalize_implementation_name("crypto", "openssl").c_str(), "openssl");

}


TEST_F(PlatformTest, ProcessFactoryHasItsBucketsThreeBaseItemsAndTheSystemsTwo)
{

   auto pfactory = m_psystem->m_pfactoryProcess.get();

   ASSERT_EQ(pfactory, ::factory::process_factory());
   EXPECT_EQ(::process_platform, (::platform::platform *) m_psystem.get());
   EXPECT_EQ(m_psystem->get_platform(), (::platform::platform *) m_psystem.get());
   EXPECT_EQ(pfactory->bucket_count(), 16189u);
   EXPECT_EQ(pfactory->get_count(), 5) << "the platform's three, then the system's HTTP get and component";
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::manual_reset_happening >()));
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::task >()));
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::logger >()));
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::nano::http::get >()));
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::component >()));

   auto plogger = pfactory->create < ::logger >(nullptr);

   ASSERT_TRUE(plogger);
   EXPECT_STREQ(plogger->type_name(), "simple_log");
   EXPECT_EQ(m_psystem->m_uchReady, 1);
   EXPECT_FALSE(m_psystem->is_console());
   EXPECT_EQ(m_psystem->m_iShowCommand, -1);

}


TEST_F(PlatformTest, LibraryFromRegistrationIsUnopenedAndReturnedAgain)
{

   auto & plibrary = m_psystem->library("node_windows");

   ASSERT_TRUE(plibrary);
   EXPECT_FALSE(plibrary->is_opened());
   EXPECT_EQ(plibrary->handle(), nullptr);
   EXPECT_STREQ(plibrary->name().c_str(), "node_windows");
   EXPECT_TRUE(m_psystem->m_straTrace.empty());

   struct case_name { const char * m_pszName; };

   const case_name casea[] = { { "node_windows" }, { "node_windows.dll" }, { "libnode_windows.so" } };

   for (auto & c : casea)
   {

      m_psystem->m_straTrace.clear();

      auto & plibraryAgain = m_psystem->library(c.m_pszName);

      EXPECT_EQ(&plibraryAgain, &plibrary) << c.m_pszName;
      ASSERT_EQ(m_psystem->m_straTrace.size(), 1u) << c.m_pszName;
      EXPECT_EQ(m_psystem->m_straTrace[0], "3 platform::library Returning existing library \"node_windows\".") << c.m_pszName;

   }

   EXPECT_EQ(m_psystem->m_maplibrary.get_count(), 1);

}


TEST_F(PlatformTest, LibraryWithoutNameThrowsAndUnknownLibraryIsEmpty)
{

   EXPECT_THROW(m_psystem->library(""), ::exception);

   EXPECT_FALSE(m_psystem->library("not_registered"));

   EXPECT_FALSE(m_psystem->create_registered_library("not_registered"));

}


TEST_F(PlatformTest, LibraryFilesAreNotLoaded)
{

   EXPECT_THROW(m_psystem->create_library("some_library"), ::library_not_loaded);

}


TEST_F(PlatformTest, ComponentFactoryIsStoredUnderComponentAndImplementation)
{

   auto & pfactory = m_psystem->component_factory("node", "windows");

   ASSERT_TRUE(pfactory);
   EXPECT_EQ(&pfactory, &m_psystem->m_mapfactoryComponent["node"]["windows"]);
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::factory_test::node_interface >()));
   EXPECT_EQ(pfactory.get(), m_psystem->library("node_windows")->m_pfactory.get());

   m_psystem->m_straTrace.clear();

   auto & pfactoryAgain = m_psystem->component_factory("node", "windows");

   EXPECT_EQ(&pfactoryAgain, &pfactory);
   ASSERT_EQ(m_psystem->m_straTrace.size(), 1u);
   EXPECT_EQ(m_psystem->m_straTrace[0], "2 Returning existing factory \"node\" - \"windows\".\n");
   EXPECT_EQ(m_psystem->find_component_factory("node"), pfactory.get());

}


TEST_F(PlatformTest, UnknownComponentImplementationLeavesEmptyEntryAndThrows)
{

   try
   {

      m_psystem->component_factory("draw2d", "draw2d_gdiplus");

      FAIL() << "an unregistered implementation returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(message_of(exception), "draw2d_draw2d_gdiplus_factory not found!!");

   }

   EXPECT_EQ(m_psystem->m_straTrace.back(), "3 Library not found : \"draw2d_draw2d_gdiplus\".\n");

   auto pnode = m_psystem->m_mapfactoryComponent["draw2d"].find_node("gdiplus");

   ASSERT_NE(pnode, nullptr);
   EXPECT_FALSE(pnode->m_value);

}


TEST_F(PlatformTest, GetComponentFactoryShowsTheFailureInAWarningBoxAndThrowsAgain)
{

   auto papplication = ::pointer < ::message_box_test::box_keeping_application >::adopt(new ::message_box_test::box_keeping_application());

   m_psystem->m_pcontext = papplication;

   EXPECT_THROW(m_psystem->get_component_factory("draw2d", "draw2d_gdiplus"), ::exception);

   ASSERT_EQ(papplication->m_realizationa.size(), 1u);

   EXPECT_EQ(papplication->m_realizationa[0]->m_iRunCount, 0) << "a context with no task to post to";

   EXPECT_FALSE(papplication->m_realizationa[0]->m_prealizable) << "a box that never ran lets go of its realization";

   auto pmessagebox = papplication->m_messageboxa[0].m_p;

   ASSERT_NE(pmessagebox, nullptr);
   EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), "Library couldn't be opened : draw2d_draw2d_gdiplus_factory not found!!");
   EXPECT_STREQ(pmessagebox->m_strTitle.c_str(), "Library Loading Failure");
   EXPECT_EQ(pmessagebox->m_iBoxFlags, 0x30);
   EXPECT_FALSE(pmessagebox->m_pcallback);

   m_psystem->m_pcontext = nullptr;

}


// The built-in box of an application whose task never runs it; the leak check at exit counts
// what the box and its realization kept of each other.
TEST_F(PlatformTest, AMissingComponentsBoxThatNeverRunsLeavesNothingBehind)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pcontext = papplication;

   m_psystem->m_pcontext = papplication;

   EXPECT_THROW(m_psystem->get_component_factory("draw2d", "draw2d_gdiplus"), ::exception);

   m_psystem->m_pcontext = nullptr;

   papplication->m_pcontext = nullptr;

}


TEST_F(PlatformTest, FindComponentFactoryWithoutFactoryTracesOnEachCall)
{

   for (int i = 0; i < 2; i++)
   {

      EXPECT_EQ(m_psystem->find_component_factory("x"), nullptr) << "call " << i;

   }

   EXPECT_EQ(m_psystem->count_of("2 No existing factory for component \"x\".\n"), 2);

}


TEST_F(PlatformTest, LibraryFactoryRunsTheRegistrationOnce)
{

   auto & pfactory = m_psystem->factory("node_windows.dll");

   ASSERT_TRUE(pfactory);
   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::factory_test::node_interface >()));
   EXPECT_EQ(&m_psystem->factory("node_windows"), &pfactory);
   EXPECT_EQ(m_psystem->count_of("3 system::factory Going to get library \"node_windows\"."), 1);
   EXPECT_EQ(m_psystem->count_of("3 system::factory Going to create factory from library \"node_windows\"."), 1);

   EXPECT_THROW(m_psystem->factory("not_registered"), ::exception);

}


TEST_F(PlatformTest, MergedComponentFactoryCreatesThroughTheProcessFactory)
{

   m_psystem->merge_component_factory("node", "windows");

   ::pointer < ::factory_test::node_interface > pnode;

   ::factory::__øconstruct(m_psystem, ::factory::process_factory(), pnode);

   ASSERT_TRUE(pnode);
   EXPECT_NE(dynamic_cast < ::factory_test::windows_node * >(pnode.get()), nullptr);
   EXPECT_TRUE(::factory::process_factory()->has_factory_item(::factory::key_of < ::task >())) << "the merge keeps the base items";

}


TEST_F(PlatformTest, SystemFactoryIsMadeOnce)
{

   auto psystemfactory = m_psystem->get_system_factory();

   ASSERT_NE(psystemfactory, nullptr);
   EXPECT_EQ(m_psystem->get_system_factory(), psystemfactory);

}


TEST_F(PlatformTest, ArgumentValueComesFromUserArguments)
{

   struct case_arguments { const char * m_pszCase; int m_argc; const char * m_psza[3]; const char * m_pszPrefix; const char * m_pszValue; };

   const case_arguments casea[] =
   {
      { "value after prefix", 2, { "prog", "--x=5", nullptr }, "--x=", "5" },
      { "no match", 2, { "prog", "--y=5", nullptr }, "--x=", "" },
      { "program path begins with the prefix", 3, { "--x=prog", "--x=7", nullptr }, "--x=", "7" },
      { "only the program", 1, { "--x=prog", nullptr, nullptr }, "--x=", "" },
      { "empty prefix gives the first user argument", 3, { "prog", "a", "b" }, "", "a" },
   };

   for (auto & c : casea)
   {

      m_psystem->m_argc = c.m_argc;

      m_psystem->m_argv = const_cast < char ** >(c.m_psza);

      EXPECT_STREQ(m_psystem->get_argument_value(c.m_pszPrefix).c_str(), c.m_pszValue) << c.m_pszCase;

   }

   m_psystem->m_argv = nullptr;

   m_psystem->m_argc = 0;

}


TEST_F(PlatformTest, ArgumentAccessors)
{

   const char * psza[] = { "prog", "--log", "file.txt" };

   m_psystem->m_argc = 3;

   m_psystem->m_argv = const_cast < char ** >(psza);

   EXPECT_STREQ(m_psystem->get_executable_argument().c_str(), "prog");
   EXPECT_STREQ(m_psystem->get_user_argument(1).c_str(), "file.txt");
   EXPECT_STREQ(m_psystem->get_argument(3).c_str(), "");
   EXPECT_STREQ(m_psystem->get_argument(-1).c_str(), "");
   // The ends: no index past the last user argument wraps round to a real one.
   for (int iIndex : { INT_MIN, -2, 2, INT_MAX })
   {
      EXPECT_STREQ(m_psystem->get_user_argument(iIndex).c_str(), "") << iIndex;
   }
   for (int iIndex : { INT_MIN, 3, INT_MAX })
   {
      EXPECT_STREQ(m_psystem->get_argument(iIndex).c_str(), "") << iIndex;
   }
   EXPECT_TRUE(m_psystem->has_argument("--log"));
   EXPECT_FALSE(m_psystem->has_argument("--lo"));
   EXPECT_FALSE(m_psystem->has_argument("prog")) << "the program is no user argument";
   EXPECT_FALSE(m_psystem->has_argument("")) << "no argument past the last one";
   EXPECT_EQ(m_psystem->get_arguments().get_count(), 3);

   m_psystem->m_argc = 1;

   EXPECT_FALSE(m_psystem->has_argument("--log"));

   EXPECT_TRUE(m_psystem->constant_true_query());
   EXPECT_FALSE(m_psystem->constant_false_query());

   m_psystem->m_argv = nullptr;

   m_psystem->m_argc = 0;

}


TEST_F(PlatformTest, WideArgumentsComeFirstAsUtf8)
{

   ::wstring wstrProgram("prog");

   ::wstring wstrArgument("--name=\xC3\xA9t\xC3\xA9");

   ::wd16_character * pwsza[] = { const_cast < ::wd16_character * >(wstrProgram.c_str()), const_cast < ::wd16_character * >(wstrArgument.c_str()) };

   const char * psza[] = { "narrow_prog", "--name=narrow" };

   m_psystem->m_argc = 2;

   m_psystem->m_wargv = pwsza;

   m_psystem->m_argv = const_cast < char ** >(psza);

   EXPECT_STREQ(m_psystem->get_argument_value("--name=").c_str(), "\xC3\xA9t\xC3\xA9");
   EXPECT_STREQ(m_psystem->get_executable_argument().c_str(), "prog");

   m_psystem->m_wargv = nullptr;

   EXPECT_STREQ(m_psystem->get_executable_argument().c_str(), "narrow_prog") << "without wide arguments the narrow ones answer";

   m_psystem->m_argv = nullptr;

   m_psystem->m_argc = 0;

}


TEST_F(PlatformTest, MergeOfALibraryFactoryAlsoMergesWhatTheLibraryRegisters)
{

   auto pfactorySource = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactorySource->m_plibrary = m_psystem->create_registered_library("node_windows");

   ASSERT_TRUE(pfactorySource->m_plibrary);

   auto pfactoryTarget = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactoryTarget->merge(pfactorySource);

   EXPECT_TRUE(pfactoryTarget->has_factory_item(::factory::key_of < ::factory_test::node_interface >()));

}


TEST_F(PlatformTest, LibraryWithoutFactoryFunctionThrowsFunctionNotFound)
{

   auto plibrary = ::pointer < ::veru::library >::initialize_new(m_psystem, new ::veru::library());

   plibrary->m_strName = "lost";

   try
   {

      plibrary->create_factory();

      FAIL() << "create_factory without a function returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(message_of(exception), "Function \"lost_factory\" not found");
      EXPECT_STREQ(exception.m_strDetails.c_str(), "Function \"lost_factory\" wasn't found");

   }

   EXPECT_FALSE(plibrary->m_pfactory);

}
