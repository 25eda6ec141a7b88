#include "../trace/trace_test_support.h"
#include "veru/atom/atom.h"
#include "veru/function/function.h"
#include "veru/micro/button.h"
#include "veru/micro/popup_button.h"
#include "veru/platform/system.h"
#include "veru/user/frame/enum_frame.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>


namespace
{


   // The platform side of the dialog's native window: what the dialog asks of it, in order.
   class dialog_native :
      public ::veru::windowing::window
   {
   public:


      std::vector < std::string > m_straCall;


      void create_window() override { m_straCall.push_back("create"); }
      void show_window() override { m_straCall.push_back("show"); }
      void hide_window() override { m_straCall.push_back("hide"); }
      void destroy_window() override { m_straCall.push_back("destroy"); }
      void redraw() override { m_straCall.push_back("redraw"); }


   };


   // A windowing that shows the small interface inside a window of its own.
   class dialog_host_windowing :
      public ::veru::windowing::windowing
   {
   public:


      ::pointer < ::veru::windowing::window > m_pwindowHost;
      int m_iSent = 0;


      ::veru::windowing::window * get_host_window() override { return m_pwindowHost.m_p; }

      // Sends as the Win32 windowing does: the procedure runs on the calling thread.
      void post_to_self(const ::function < void() > & procedure) override { m_iSent++; procedure(); }


   };


   // The step after the dialog, as a sequence would run it.
   class dialog_completion :
      public ::subparticle
   {
   public:


      int m_iCompletions = 0;


      void on_completion(::subparticle *, long long, long long) override { m_iCompletions++; }


   };


   class MicroDialog :
      public ::testing::Test
   {
   protected:


      ::pointer < ::micro::popup_button > m_ppopup = ::pointer < ::micro::popup_button >::adopt(new ::micro::popup_button());
      ::pointer < dialog_native > m_pwindow = ::pointer < dialog_native >::adopt(new dialog_native());
      ::pointer < dialog_completion > m_pcompletion = ::pointer < dialog_completion >::adopt(new dialog_completion());


      void SetUp() override
      {

         m_ppopup->set_veru_windowing_window(m_pwindow);

         m_ppopup->m_pnotify = m_pcompletion.m_p;

      }


      void TearDown() override
      {

         m_ppopup->m_pnotify.release();

         m_ppopup->finalize();

         m_pwindow->finalize();

      }


   };


} // namespace


// Without a windowing the run makes and shows the window on the calling thread.
TEST_F(MicroDialog, RunShowsTheWindowAndOneClickEndsTheDialogForGood)
{

   EXPECT_TRUE(m_ppopup->is_dialog_result_pending());

   {

      ::trace_test::recording_tracer tracer;

      ::trace_test::system_tracer_scope scope(&tracer);

      EXPECT_TRUE(m_ppopup->run());

      bool bTraced = false;

      for (auto & line : tracer.m_linea)
      {

         bTraced |= line.m_iLevel == 2 && line.m_strText.find("micro::dialog::run") != std::string::npos;

      }

      EXPECT_TRUE(bTraced) << "the run is traced at debug level";

   }

   EXPECT_EQ((std::vector < std::string > { "create", "show" }), m_pwindow->m_straCall);

   ::payload payloadWaited;

   m_ppopup->wait_dialog_result(payloadWaited, {});

   EXPECT_TRUE(payloadWaited.is_new()) << "nothing answered yet";

   m_ppopup->on_close_request();

   EXPECT_TRUE(m_ppopup->is_dialog_result_pending()) << "a close request cancels only when asked to";

   auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

   m_ppopup->on_click(::atom(10, 6), pmouse);

   EXPECT_TRUE(pmouse->m_bHandled);

   EXPECT_FALSE(m_ppopup->is_dialog_result_pending());

   EXPECT_TRUE(m_ppopup->m_payloadResult.as_atom() == ::atom(10, 6));

   EXPECT_EQ((std::vector < std::string > { "create", "show", "hide", "destroy" }), m_pwindow->m_straCall);

   EXPECT_EQ(1, m_pcompletion->m_iCompletions);

   EXPECT_TRUE(m_ppopup->wait_dialog_result().is_new()) << "the popup's user reads its member";

   // A dialog ends once: a later answer changes neither the result nor the step after it.
   m_ppopup->on_click(::atom(10, 2), nullptr);

   EXPECT_TRUE(m_ppopup->m_payloadResult.as_atom() == ::atom(10, 6));

   m_ppopup->end_dialog();

   EXPECT_EQ(1, m_pcompletion->m_iCompletions);

   EXPECT_EQ(4u, m_pwindow->m_straCall.size());

   EXPECT_FALSE(m_ppopup->is_dialog_result_pending());

}


TEST_F(MicroDialog, ACloseRequestCancelsWhenTheDialogAsksForIt)
{

   m_ppopup->m_bCloseCancels = true;

   m_ppopup->on_close_request();

   EXPECT_FALSE(m_ppopup->is_dialog_result_pending());

   EXPECT_TRUE(m_ppopup->m_payloadResult.as_atom() == ::atom(10, 2));

   EXPECT_EQ(1, m_pcompletion->m_iCompletions);

}


// No display to ask: the popup stays ten pixels inside a display of no size.
TEST_F(MicroDialog, OpenPopupPlacesItTopMostAndStacksTheChoiceOverCancel)
{

   EXPECT_TRUE(m_ppopup->has_frame_flag(::e_frame_top_most));

   auto pinteractionOwner = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   m_ppopup->open_popup("Dump", 0, 0, pinteractionOwner);

   EXPECT_EQ(pinteractionOwner.m_p, m_ppopup->m_pinteractionOwner.m_p);

   EXPECT_EQ(::rectangle_i32(10, 10, 160, 110), m_ppopup->m_rectangle);

   ASSERT_EQ(2, m_ppopup->get_button_count());

   struct popup_button_row { const char * pszText; long long iResult; char chLetter; ::rectangle_i32 rectangle; };

   const popup_button_row rowa[] =
   {
      { "Dump", 6, 'y', { 0, 0, 150, 50 } },
      { "Cancel", 2, 'c', { 0, 49, 150, 100 } },
   };

   for (long long iButton = 0; iButton < 2; iButton++)
   {

      auto pbutton = m_ppopup->get_button(iButton);

      EXPECT_STREQ(rowa[iButton].pszText, pbutton->m_strText.c_str());

      EXPECT_EQ(rowa[iButton].iResult, pbutton->m_iResult);

      EXPECT_EQ(rowa[iButton].chLetter, pbutton->m_chLetter);

      EXPECT_EQ(rowa[iButton].rectangle, pbutton->m_rectangle) << "button " << iButton;

   }

   m_ppopup->m_pinteractionOwner.release();

   pinteractionOwner->finalize();

}


// The end is signalled on the dialog's thread; a waiter elsewhere wakes and reads the answer.
TEST_F(MicroDialog, AWaiterOnAnotherThreadWakesWithTheEnd)
{

   m_ppopup->run();

   ::payload payloadSeen;

   std::thread threadWaiter([this, &payloadSeen]()
   {

      m_ppopup->wait_dialog_result();

      payloadSeen = m_ppopup->m_payloadResult;

   });

   m_ppopup->on_click(::atom(10, 6), nullptr);

   threadWaiter.join();

   EXPECT_TRUE(payloadSeen.as_atom() == ::atom(10, 6));

   EXPECT_EQ(1, m_pcompletion->m_iCompletions);

}


TEST_F(MicroDialog, UnderAWindowingTheRunIsSentThroughItAndTheEndRedrawsItsHost)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < dialog_host_windowing >::adopt(new dialog_host_windowing());

   auto phost = ::pointer < dialog_native >::adopt(new dialog_native());

   pwindowing->m_pwindowHost = phost;

   psystem->m_pwindowing = pwindowing;

   m_ppopup->run();

   EXPECT_EQ(1, pwindowing->m_iSent) << "the run goes through the windowing";

   m_ppopup->on_click(::atom(10, 2), nullptr);

   psystem->m_pwindowing.release();

   pwindowing->m_pwindowHost.release();

   EXPECT_EQ((std::vector < std::string > { "redraw" }), phost->m_straCall);

   EXPECT_EQ((std::vector < std::string > { "show", "hide", "destroy" }), m_pwindow->m_straCall) << "inside a host no window of its own is made";

   phost->finalize();

   pwindowing->finalize();

   psystem->finalize();

}
