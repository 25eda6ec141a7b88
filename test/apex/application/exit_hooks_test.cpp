#include "../system/apex_system_fixture.h"

#include "veru/exception/exception.h"
#include "veru/message/message.h"
#include "veru/platform/session.h"

#include <gtest/gtest.h>


namespace
{


   // What request_exit finalised and which boxes the thread exception report asked for.
   class exit_application :
      public ::apex::application
   {
   public:

      int m_iFinalized = 0;
      std::vector < unsigned int > m_uaBoxFlags;

      long long finalize() override
      {
         m_iFinalized++;
         return 0;
      }

      void application_message_box(const ::exception &, unsigned int uFlags, const ::scoped_string &) override
      {
         m_uaBoxFlags.push_back(uFlags);
      }

      // The status its handler throws; the thread's own box is only counted.
      long long m_iThrowStatus = 0;
      int m_iThreadBoxes = 0;

      void on_message_throwing(::message::message *)
      {
         throw ::exception(::e_status(m_iThrowStatus));
      }

      void show_exception_message_box(const ::exception &, const ::scoped_string &) override
      {
         m_iThreadBoxes++;
      }

   };


   class exit_session :
      public ::platform::session
   {
   public:

      int m_iFinalized = 0;

      long long finalize() override
      {
         m_iFinalized++;
         return 0;
      }

   };


   class exit_system :
      public ::apex_test::counting_system
   {
   public:

      int m_iFinalized = 0;

      long long finalize() override
      {
         m_iFinalized++;
         return 0;
      }

   };


} // namespace


TEST(exit_hooks, request_exit_by_level)
{
   struct case_t { int m_iLevel; int m_iExitLevel; int m_iApplication; int m_iSession; int m_iSystem; bool m_bMainSession = true; };
   const case_t casea[] =
   {
      { 0, 5, 0, 0, 0 },
      { 7, 3, 0, 0, 0 },
      { 1, 3, 1, 0, 0 },
      { 2, 3, 0, 1, 0 },
      { 2, 3, 0, 0, 0, false },
      { 3, 3, 0, 0, 1 },
   };
   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_iLevel);
      auto psystem = ::pointer < exit_system >::adopt(new exit_system());
      auto psession = ::pointer < exit_session >::adopt(new exit_session());
      auto papplication = ::pointer < exit_application >::adopt(new exit_application());
      psystem->set_application(papplication);
      if (c.m_bMainSession)
      {
         psystem->m_psessionMain = psession;
      }
      papplication->m_iExitLevel = 5;
      papplication->request_exit(c.m_iLevel);
      EXPECT_EQ(papplication->m_iExitLevel, c.m_iExitLevel);
      EXPECT_EQ(papplication->m_iFinalized, c.m_iApplication);
      EXPECT_EQ(psession->m_iFinalized, c.m_iSession);
      EXPECT_EQ(psystem->m_iFinalized, c.m_iSystem);
      psystem->m_psessionMain.release();
      psystem->m_papplication.release();
      psystem->m_pcontext = nullptr;
   }
}


TEST(exit_hooks, thread_exception_report)
{
   struct case_t { long long m_iMessage; long long m_iStatus; long long m_iResult; unsigned int m_uFlags; };
   const case_t casea[] =
   {
      { 1, 0x80000009LL - 0x100000000LL, -1, 0 },
      { 15, 0x80000009LL - 0x100000000LL, 0, 0 },
      { 0x111, 0x80000009LL - 0x100000000LL, 1, 0x1030 },
      { 0x200, 0x8000003FLL - 0x100000000LL, 0, 0x40 },
      { 0x111, -1, 1, 0 },
   };
   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_iMessage);
      auto papplication = ::pointer < exit_application >::adopt(new exit_application());
      ::message::message message((::enum_message) c.m_iMessage);
      message.m_lresult = 77;
      papplication->report_thread_exception(::exception(::e_status(c.m_iStatus)), &message);
      EXPECT_EQ(message.m_lresult, c.m_iResult);
      EXPECT_EQ(papplication->m_uaBoxFlags, c.m_uFlags ? std::vector < unsigned int >{ c.m_uFlags } : std::vector < unsigned int >{});
   }
}


TEST(exit_hooks, a_handler_that_throws_while_the_application_thread_handles_its_message_is_reported)
{
   struct case_t { unsigned int m_uMessage; long long m_iStatus; long long m_iResult; std::vector < unsigned int > m_uaFlags; };
   const case_t casea[] =
   {
      { 0x111, 0x80000009LL - 0x100000000LL, 1, { 0x1030 } },
      { 0x401, 0x8000003FLL - 0x100000000LL, 0, { 0x40 } },
      { 0x401, -1, 0, {} },
   };
   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_uMessage);
      auto papplication = ::pointer < exit_application >::adopt(new exit_application());
      papplication->m_iThrowStatus = c.m_iStatus;
      papplication->add_message_handler((::enum_message) c.m_uMessage, ::message::dispatcher(papplication.m_p, &exit_application::on_message_throwing));
      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) c.m_uMessage));
      pmessage->m_lresult = 77;
      EXPECT_FALSE(papplication->process_thread_message(pmessage));
      EXPECT_EQ(pmessage->m_lresult, c.m_iResult);
      EXPECT_EQ(papplication->m_uaBoxFlags, c.m_uaFlags);
      EXPECT_EQ(papplication->m_iThreadBoxes, 1);
   }
}


TEST(exit_hooks, an_apex_box_that_asks_for_interaction_leaves_the_thread_going)
{
   // The apex layer's own box: no user interface, "interaction" thrown.
   struct apex_box_application : ::apex::application
   {
      int m_iThreadBoxes = 0;
      void on_message(::message::message *) { throw ::exception(::e_status(0x80000009LL - 0x100000000LL)); }
      void show_exception_message_box(const ::exception &, const ::scoped_string &) override { m_iThreadBoxes++; }
   };
   auto papplication = ::pointer < apex_box_application >::adopt(new apex_box_application());
   papplication->add_message_handler((::enum_message) 0x111, ::message::dispatcher(papplication.m_p, &apex_box_application::on_message));
   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x111));
   EXPECT_NO_THROW(papplication->process_thread_message(pmessage)) << "the report's own exception stays in the loop";
   EXPECT_EQ(pmessage->m_lresult, 1);
   EXPECT_EQ(papplication->m_iThreadBoxes, 1);
}


TEST(exit_hooks, a_report_without_a_message_throws_and_the_apex_box_asks_for_interaction)
{
   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
   try
   {
      papplication->report_thread_exception(::exception(::error_failed), nullptr);
      ADD_FAILURE() << "no throw";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(exception.m_estatus.as_i64(), -2147481646LL);
   }
   ::message::message message((::enum_message) 0x111);
   try
   {
      papplication->report_thread_exception(::exception(::e_status(0x80000009LL - 0x100000000LL)), &message);
      ADD_FAILURE() << "no throw";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "interaction");
   }
   EXPECT_EQ(message.m_lresult, 1);
}


TEST(exit_hooks, directrix_text_takes_the_first_text_that_is_not_empty)
{
   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
   EXPECT_EQ(std::string(papplication->directrix_text().c_str()), "");
   papplication->m_strAppId = "a/b";
   EXPECT_EQ(std::string(papplication->directrix_text().c_str()), "a/b");
   papplication->m_strDirectrixSecond = "second";
   EXPECT_EQ(std::string(papplication->directrix_text().c_str()), "second");
   papplication->m_strDirectrixFirst = "first";
   EXPECT_EQ(std::string(papplication->directrix_text().c_str()), "first");
}


TEST(exit_hooks, only_the_sessions_own_application_leaves_the_system_running)
{
   struct case_t { const char * m_pszKind; const char * m_pszName; int m_iSystem; };
   const case_t casea[] =
   {
      { "", "", 1 },
      { "session", "", 0 },
      { "", "session", 0 },
      { "Session", "sessions", 1 },
   };
   for (auto & c : casea)
   {
      SCOPED_TRACE(std::string(c.m_pszKind) + "|" + c.m_pszName);
      auto psystem = ::pointer < exit_system >::adopt(new exit_system());
      auto papplication = ::pointer < exit_application >::adopt(new exit_application());
      psystem->set_application(papplication);
      papplication->m_strKindText = c.m_pszKind;
      papplication->m_strAppName = c.m_pszName;
      EXPECT_TRUE(papplication->finish_system_unless_session());
      EXPECT_EQ(psystem->m_iFinalized, c.m_iSystem);
      EXPECT_EQ(papplication->m_iFinalized, 0);
      EXPECT_TRUE(papplication->check_session_start());
      psystem->m_papplication.release();
      psystem->m_pcontext = nullptr;
   }
}


TEST(exit_hooks, the_apex_layer_has_neither_core_nor_os)
{
   ::apex_test::apex_system_fixture fixture;
   std::string strMessage;
   try
   {
      fixture.m_papplication->requires_core_and_os();
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }
   EXPECT_EQ(strMessage, "core and os");
}
