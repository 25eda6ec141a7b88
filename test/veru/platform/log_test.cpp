#include "../trace/debugger_capture.h"

#include "veru/platform/log.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>


namespace
{


   // Records nothing: the switch logic is what is under test.
   class switch_log :
      public ::log
   {
   public:


      void print(::trace_statement &, bool) override
      {

      }


   };


} // namespace


TEST(Log, OnlyTheWholeLogArgumentTurnsTheSwitchOn)
{

   struct case_argument { const char * m_pszArgument; bool m_bAnnounced; };

   const case_argument casea[] =
   {
      { "--log", true },
      { "--logx", false },
      { "-log", false },
   };

   auto pszProfile = ::getenv("USERPROFILE");

   ASSERT_FALSE(::log::marker_file_present(pszProfile ? pszProfile : "", "log.txt")) << "a log.txt in the profile folder would decide alone";

   for (auto & c : casea)
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      const char * psza[] = { "prog", c.m_pszArgument, nullptr };

      psystem->m_argc = 2;

      psystem->m_argv = const_cast < char ** >(psza);

      auto plog = ::pointer < switch_log >::adopt(new switch_log());

      plog->m_bLog = false;

      debugger_capture capture;

      plog->initialize(psystem);

      auto strCaptured = capture.finish();

      EXPECT_EQ(strCaptured.find("--log argument present\n") != std::string::npos, c.m_bAnnounced) << c.m_pszArgument;

      EXPECT_EQ(plog->m_bLog, c.m_bAnnounced) << c.m_pszArgument;

      EXPECT_EQ(psystem->m_bLog, c.m_bAnnounced) << c.m_pszArgument;

      psystem->m_argv = nullptr;

      psystem->m_argc = 0;

   }

}


TEST(Log, InitializationTakesTheSystemTraceLevelOnlyWhenUnset)
{

   auto plog = ::pointer < switch_log >::adopt(new switch_log());

   plog->initialize(nullptr);

   EXPECT_NE((int) plog->m_etracelevel, 0);

   auto plogSet = ::pointer < switch_log >::adopt(new switch_log());

   plogSet->m_etracelevel = ::e_trace_level_fatal;

   plogSet->initialize(nullptr);

   EXPECT_EQ(plogSet->m_etracelevel, ::e_trace_level_fatal);

}


TEST(Log, OptionIsStoredAndRead)
{

   auto plog = ::pointer < switch_log >::adopt(new switch_log());

   EXPECT_FALSE(plog->get_option());

   plog->set_option(true);

   EXPECT_TRUE(plog->get_option());

}
