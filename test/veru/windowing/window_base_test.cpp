#include "veru/message/dispatcher.h"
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
