#include "veru/message/dispatcher.h"
#include "veru/user/interaction/interaction_base.h"
#include "../task/task_test_support.h"
#include "veru/windowing/window_base.h"

#include <gtest/gtest.h>


namespace
{


   class recording_window :
      public ::windowing::window_base
   {
   public:


      void on_message_any(::message::message *) {}


   };


} // namespace


TEST(WindowBase, DestroyWindowEmptiesTheHandlerTables)
{

   auto pwindow = ::pointer < recording_window >::adopt(new recording_window());

   pwindow->add_message_handler(::e_message_timer, ::message::dispatcher(pwindow.m_p, &recording_window::on_message_any));

   ASSERT_FALSE(pwindow->m_mapMessageHandler.is_empty());

   pwindow->destroy_window();

   EXPECT_TRUE(pwindow->m_mapMessageHandler.is_empty());

   EXPECT_TRUE(pwindow->has_flag(::e_flag_finalized));

}


TEST(WindowBase, FinalizeRunsTheObjectPartOnce)
{

   struct case_t { const char * pszName; ::pointer < ::object > pobject; ::channel * pchannel; };

   auto pwindow = ::pointer < recording_window >::adopt(new recording_window());

   auto pinteraction = ::pointer < ::user::interaction_base >::adopt(new ::user::interaction_base());

   const case_t cases[] = { { "window", pwindow.m_p, pwindow.m_p }, { "interaction", pinteraction.m_p, pinteraction.m_p } };

   for (const auto & c : cases)
   {

      int iFinalizationCalls = 0;

      c.pobject->m_procedureaFinalization.add(task_test::make_procedure([&iFinalizationCalls] { iFinalizationCalls++; }));

      c.pchannel->add_message_handler(::e_message_timer, ::message::dispatcher(pwindow.m_p, &recording_window::on_message_any));

      c.pobject->finalize();

      EXPECT_EQ(iFinalizationCalls, 1) << c.pszName;

      EXPECT_TRUE(c.pchannel->m_mapMessageHandler.is_empty()) << c.pszName;

   }

}
