#include "veru/factory/factory.h"
#include "veru/platform/application.h"
#include "veru/platform/entry.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/task/os_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>


// The entry's steps in a process of their own: its text check runs once per process.
namespace
{


   // Its main answers a chosen code.
   class exit_code_application :
      public ::platform::application
   {
   public:


      static inline int s_iExitCode = 0;


      int on_system_main() override
      {

         return s_iExitCode;

      }


   };


   ::pointer < ::factory::factory_item_interface > new_exit_code_application_item()
   {

      return ::pointer < ::factory::factory_item_interface >::adopt(new ::factory::factory_item < exit_code_application, ::platform::application >());

   }


   // The run makes its node through the factory; the portable node serves here.
   ::pointer < ::platform::system > new_entry_system()
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      psystem->initialize_factory();

      psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

      return psystem;

   }


} // namespace


TEST(PlatformEntry, ReturnsTheExitCodeTheRunLeftAndRecordsTheMainThread)
{

   auto psystem = new_entry_system();

   exit_code_application::s_iExitCode = 7;

   ::platform::entry_facts facts;

   facts.m_iShowCommand = 5;

   EXPECT_EQ(::platform::run_entry(psystem, facts, new_exit_code_application_item()), 7);

   EXPECT_EQ(::main_thread_id(), ::os_thread::current_id());

   EXPECT_TRUE(psystem->m_strCommandLine.is_empty()) << "no command line stores an empty text";

   EXPECT_EQ(psystem->m_iShowCommand, 5);

   ASSERT_TRUE(psystem->m_papplication);

   EXPECT_NE(dynamic_cast < exit_code_application * >(psystem->m_papplication.m_p), nullptr);

}


TEST(PlatformEntry, TheCommandLineIsStoredAsUtf8WhateverItHolds)
{

   struct case_t { std::u16string m_wstrCommandLine; std::string m_strExpected; };

   std::u16string wstrLong(16384, u'\u00e9');

   std::string strLong;

   for (int i = 0; i < 16384; i++)
   {

      strLong += "\xC3\xA9";

   }

   const case_t casea[] =
   {
      { u"", "" },
      { u"\"C:\\Program Files\\prog.exe\" \"a b\" \"\"", "\"C:\\Program Files\\prog.exe\" \"a b\" \"\"" },
      { u"prog " + wstrLong, "prog " + strLong },
      { u"prog \U0001F600.hvnx", "prog \xF0\x9F\x98\x80.hvnx" },
   };

   exit_code_application::s_iExitCode = 0;

   for (auto & c : casea)
   {

      auto psystem = new_entry_system();

      ::platform::entry_facts facts;

      facts.m_pwszCommandLine = (const ::wd16_character *) c.m_wstrCommandLine.c_str();

      ::platform::run_entry(psystem, facts, new_exit_code_application_item());

      EXPECT_EQ(std::string(psystem->m_strCommandLine.c_str(), (size_t) psystem->m_strCommandLine.length()), c.m_strExpected) << c.m_strExpected.substr(0, 40);

   }

}


TEST(PlatformEntry, ASecondApplicationItemReplacesTheFirstAndReleasesIt)
{

   auto psystem = new_entry_system();

   auto pitemFirst = new_exit_code_application_item();

   auto pitemSecond = new_exit_code_application_item();

   exit_code_application::s_iExitCode = 0;

   ::platform::run_entry(psystem, {}, pitemFirst);

   auto iCountFirst = pitemFirst->m_countReference;

   psystem->m_papplication.release();

   ::platform::run_entry(psystem, {}, pitemSecond);

   EXPECT_EQ(pitemFirst->m_countReference, iCountFirst - 1) << "the factory let go of the first item";

   EXPECT_EQ(psystem->m_pfactoryProcess->get_item(::factory::key_of < ::platform::application >()).m_p, pitemSecond.m_p);

   // The registration let go of the factory's lock: another thread can take it.
   std::thread thread([&psystem]()
   {

      psystem->m_pfactoryProcess->enter_lock();

      psystem->m_pfactoryProcess->leave_lock();

   });

   thread.join();

}
