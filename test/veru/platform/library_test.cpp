#include "../factory/trace_recorder.h"

#include "veru/exception/exception.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/operating_system/dynamic_library.h"
#include "veru/platform/library.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>


namespace
{


   using recording_library = ::factory_test::trace_recorder < ::veru::library >;


   class LibraryTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      }


      void TearDown() override
      {

         m_psystem.release();

      }


      ::pointer < recording_library > new_library()
      {

         return ::pointer < recording_library >::initialize_new(m_psystem, new recording_library());

      }


   };


   std::vector < std::string > warnings_of(const recording_library & library)
   {

      std::vector < std::string > stra;

      for (auto & str : library.m_straTrace)
      {

         if (str.rfind("4 ", 0) == 0)
         {

            stra.push_back(str);

         }

      }

      return stra;

   }


} // namespace


TEST_F(LibraryTest, OpenedLibraryIsRegisteredAndItsFunctionRunsOnItsOwnFactory)
{

   auto plibrary = new_library();

   plibrary->open(::file::path("veru_test_plugin"));

   ASSERT_TRUE(plibrary->is_opened());
   EXPECT_FALSE(plibrary->is_closed());
   EXPECT_STREQ(plibrary->name().c_str(), "veru_test_plugin");
   EXPECT_EQ(m_psystem->m_maplibrary["veru_test_plugin"].get(), plibrary.get());

   auto pcalls = (int *) m_psystem->m_pdynamiclibrary->raw_get(plibrary->handle(), "veru_test_plugin_calls");

   auto ppfactory = (void **) m_psystem->m_pdynamiclibrary->raw_get(plibrary->handle(), "veru_test_plugin_last_factory");

   ASSERT_NE(pcalls, nullptr);
   ASSERT_NE(ppfactory, nullptr);

   auto iCallsBefore = *pcalls;

   plibrary->create_factory();

   ASSERT_TRUE(plibrary->m_pfactory);
   EXPECT_EQ(*pcalls, iCallsBefore + 1);
   EXPECT_EQ(*ppfactory, (void *) plibrary->m_pfactory.get());

   auto pfactory = plibrary->m_pfactory.get();

   plibrary->create_factory();

   EXPECT_EQ(*pcalls, iCallsBefore + 2);
   EXPECT_EQ(plibrary->m_pfactory.get(), pfactory);
   EXPECT_EQ(plibrary->count_of("2 library::create_factory got : \"veru_test_plugin_factory\"."), 1);
   EXPECT_EQ(plibrary->factory_map(), pfactory);

   plibrary->m_straTrace.clear();

   EXPECT_TRUE(plibrary->close());
   EXPECT_FALSE(plibrary->handle());
   ASSERT_EQ(plibrary->m_straTrace.size(), 1u);
   EXPECT_EQ(plibrary->m_straTrace[0], "3 Closing library : veru_test_plugin\n");

}


TEST_F(LibraryTest, FactoryMapMakesAndFillsTheFactoryOnFirstRequest)
{

   auto plibrary = new_library();

   plibrary->open(::file::path("veru_test_plugin"));

   auto pcalls = (int *) m_psystem->m_pdynamiclibrary->raw_get(plibrary->handle(), "veru_test_plugin_calls");

   auto ppfactory = (void **) m_psystem->m_pdynamiclibrary->raw_get(plibrary->handle(), "veru_test_plugin_last_factory");

   ASSERT_NE(pcalls, nullptr);
   ASSERT_NE(ppfactory, nullptr);

   auto iCallsBefore = *pcalls;

   auto pfactory = plibrary->factory_map();

   ASSERT_NE(pfactory, nullptr);
   EXPECT_EQ(pfactory, plibrary->m_pfactory.get());
   EXPECT_EQ(*ppfactory, (void *) pfactory);
   EXPECT_EQ(*pcalls, iCallsBefore + 1);

   // Once made, the factory is answered without running the function again.
   EXPECT_EQ(plibrary->factory_map(), pfactory);
   EXPECT_EQ(*pcalls, iCallsBefore + 1);

}


TEST_F(LibraryTest, CreateLibraryOpensAFileOfTheProgramsFolder)
{

   auto plibrary = m_psystem->create_library("veru_test_plugin");

   ASSERT_TRUE(plibrary);
   EXPECT_TRUE(plibrary->is_opened());
   EXPECT_EQ(std::string(plibrary->m_strMessage.c_str()).rfind("node_library_open Success opening ", 0), 0u);

   EXPECT_THROW(m_psystem->create_library("veru_no_such_library"), ::library_not_loaded);

}


TEST_F(LibraryTest, MissingFactoryFunctionWarnsThreeTimesAndThrows)
{

   auto plibraryFile = new_library();

   plibraryFile->open(::file::path("veru_test_plugin"));

   // A loaded library that exports no crypto_openssl_factory.
   auto plibrary = new_library();

   plibrary->m_strName = "crypto_openssl";

   plibrary->m_handle = plibraryFile->handle();

   try
   {

      plibrary->create_factory();

      ADD_FAILURE() << "create_factory without the function returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Function \"crypto_openssl_factory\" not found");
      EXPECT_STREQ(exception.m_strDetails.c_str(), "Function \"crypto_openssl_factory\" wasn't found");

   }

   const std::vector < std::string > straExpected =
   {
      "4 library::create_factory factory function: \"crypto_openssl_factory\" doesn't exist!!!",
      "4 Is _factory included in the project \"crypto_openssl\"???",
      "4 Does it contain the implementation of factory function \"crypto_openssl_factory\"???",
   };

   EXPECT_EQ(warnings_of(*plibrary), straExpected);
   EXPECT_FALSE(plibrary->m_pfnFactory);
   EXPECT_FALSE(plibrary->m_pfactory);

   plibrary->m_straTrace.clear();

   // Asked through the factory map, the failure gives a null factory and nothing escapes.
   EXPECT_EQ(plibrary->factory_map(), nullptr);
   EXPECT_EQ(warnings_of(*plibrary).size(), 3u);

   // The handle belongs to the other library object.
   plibrary->m_handle = nullptr;

}


TEST_F(LibraryTest, TwoThreadsCreatingFactoriesOfOneHandleLookUpOneAtATime)
{

   auto plibrary = new_library();

   plibrary->open(::file::path("veru_test_plugin"));

   ASSERT_TRUE(plibrary->is_opened());

   auto plibraryShared = new_library();

   plibraryShared->m_strName = "veru_test_plugin";

   plibraryShared->m_handle = plibrary->handle();

   // Records each look-up in a list of its own without a lock: the thread lane reports two
   // look-ups that the factory lock does not order.
   class recording_dynamic_library :
      public ::operating_system::dynamic_library
   {
   public:


      ::pointer < ::operating_system::dynamic_library > m_pdynamiclibrary;
      std::vector < std::string > m_straLookedUp;


      void * raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol) override
      {

         m_straLookedUp.emplace_back(scopedstrSymbol.m_begin, (size_t) scopedstrSymbol.length());

         return m_pdynamiclibrary->raw_get(plibrary, scopedstrSymbol);

      }


   };

   auto precording = ::pointer < recording_dynamic_library >::adopt(new recording_dynamic_library);

   precording->m_pdynamiclibrary = m_psystem->m_pdynamiclibrary;

   m_psystem->m_pdynamiclibrary = precording;

   std::thread thread([plibraryShared]() { plibraryShared->create_factory(); });

   plibrary->create_factory();

   thread.join();

   m_psystem->m_pdynamiclibrary = precording->m_pdynamiclibrary;

   EXPECT_EQ(precording->m_straLookedUp, std::vector < std::string >(2, "veru_test_plugin_factory"));
   ASSERT_TRUE(plibrary->m_pfactory);
   ASSERT_TRUE(plibraryShared->m_pfactory);
   EXPECT_NE(plibrary->m_pfactory.get(), plibraryShared->m_pfactory.get()) << "each object fills its own factory";
   EXPECT_EQ(plibrary->m_pfnFactory, plibraryShared->m_pfnFactory);

   // The handle belongs to the other library object.
   plibraryShared->m_handle = nullptr;

}


TEST_F(LibraryTest, NeverOpenedLibraryClosesWithoutATrace)
{

   auto plibrary = new_library();

   EXPECT_TRUE(plibrary->close());
   EXPECT_TRUE(plibrary->m_straTrace.empty());

}


TEST_F(LibraryTest, FailedOpenLeavesTheLibraryClosedAndUnregistered)
{

   auto plibrary = new_library();

   EXPECT_THROW(plibrary->open(::file::path("veru_no_such_library")), ::library_not_loaded);

   EXPECT_TRUE(plibrary->is_closed());
   EXPECT_TRUE(plibrary->name().is_empty());
   EXPECT_EQ(m_psystem->m_maplibrary.get_count(), 0);

   // A platform without its dynamic-library department refuses the same way.
   auto pdynamiclibrary = m_psystem->m_pdynamiclibrary;

   m_psystem->m_pdynamiclibrary.release();

   EXPECT_THROW(plibrary->open(::file::path("veru_test_plugin")), ::library_not_loaded);

   m_psystem->m_pdynamiclibrary = pdynamiclibrary;

   EXPECT_TRUE(plibrary->is_closed());

}


// Let go while open, a library closes its handle: opened again, the plugin is loaded afresh.
TEST_F(LibraryTest, ALibraryLetGoWhileOpenClosesItsHandle)
{

   auto plibrary = new_library();

   plibrary->open(::file::path("veru_test_plugin"));

   ASSERT_TRUE(plibrary->is_opened());

   plibrary->create_factory();

   plibrary.release();

   m_psystem->m_maplibrary.erase_key("veru_test_plugin");

   auto plibraryAgain = new_library();

   plibraryAgain->open(::file::path("veru_test_plugin"));

   auto pcalls = (int *) m_psystem->m_pdynamiclibrary->raw_get(plibraryAgain->handle(), "veru_test_plugin_calls");

   ASSERT_NE(pcalls, nullptr);
   EXPECT_EQ(*pcalls, 0) << "the first load was let go";

   EXPECT_TRUE(plibraryAgain->close());

}
