#pragma once


#include "../interaction/interaction_test_support.h"
#include "../../timer/timer_test_support.h"

#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"
#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/user/input/key_state.h"
#include "veru/user/plain_edit/text_composition_client.h"
#include "veru/timer/timer.h"
#include "veru/write_text/drawer.h"
#include "veru/platform/system.h"
#include "veru/platform/text_input_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace plain_edit_test
{


   // Every byte is 10 pixels wide; lines are 18 pixels high (12 + 4 + 1 + 1).
   class measuring_graphics :
      public ::draw2d::graphics
   {
   public:


      double m_dLineAdvance = 18.0;


      ::size_type < double > get_text_extent(const ::string & strText) override
      {

         return { 10.0 * (double) strText.length(), m_dLineAdvance };

      }

      void get_text_metrics_into(::write_text::text_metric & textmetric) override
      {

         textmetric.m_dHeight = m_dLineAdvance;
         textmetric.m_dAscent = m_dLineAdvance - 6.0;
         textmetric.m_dDescent = 4.0;
         textmetric.m_dInternalLeading = 1.0;
         textmetric.m_dExternalLeading = 1.0;

      }


   };


   // An edit control whose queued calls the test runs as a frame would, counting redraws.
   class test_edit :
      public ::factory_test::trace_recorder < ::user::plain_edit >
   {
   public:


      int m_iRedrawPosts = 0;
      ::pointer < measuring_graphics > m_pgraphics = ::pointer < measuring_graphics >::adopt(new measuring_graphics());


      void post_redraw(bool bAscendants) override
      {

         m_iRedrawPosts++;

         ::user::plain_edit::post_redraw(bAscendants);

      }


      // The frame's step before the control is drawn.
      void run_frame()
      {

         run_graphics_calls(m_pgraphics);

      }


      ::pointer < ::draw2d::graphics > graphics() { return m_pgraphics; }


      std::string text() { return get_text().c_str(); }


      // The bytes as stored, substitution keys included.
      std::string read_stored() { return read_bytes(0, -1); }


      std::vector < long long > lengths() { return m_iaLineLength; }
      std::vector < long long > kinds() { return m_iaLineFlags; }
      std::vector < long long > starts() { return m_iaLineStart; }


      long long queued_calls() { return m_pgraphicscalla ? m_pgraphicscalla->get_count() : 0; }


      void select(long long iBeg, long long iEnd) { m_ptree->m_iSelBeg = iBeg; m_ptree->m_iSelEnd = iEnd; }


      std::pair < long long, long long > selection() { return { m_ptree->m_iSelBeg, m_ptree->m_iSelEnd }; }


   };


   // The keys a case holds down, as the session's key state records them.
   class held_keys :
      public ::user::key_state
   {
   public:


      unsigned long long m_uHeld = 0;


      bool is_key_pressed(::user::enum_key ekey) override { return (m_uHeld & (unsigned long long) ekey) != 0; }


   };


   // The timers it asks for are recorded, not run: the test delivers the ticks.
   class timed_edit :
      public test_edit
   {
   public:


      std::vector < std::string > m_straTimer;


      bool set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > &, bool bPeriodic) override
      {

         m_straTimer.push_back("set " + std::to_string(uTimer) + " " + std::to_string(timePeriod.m_iNanosecond / 1'000'000) + (bPeriodic ? " repeating" : " once"));

         return true;

      }


      void kill_timer(unsigned long long uTimer) override
      {

         m_straTimer.push_back("kill " + std::to_string(uTimer));

      }


      void tick(unsigned long long uTimer)
      {

         auto ptimer = ::pointer < ::timer >::adopt(new ::timer());

         ptimer->m_uTimer = uTimer;

         on_timer(ptimer);

      }


      // The activity stamp that many milliseconds ago.
      void stamp_ago(long long iMilliseconds)
      {

         auto timeNow = ::veru::time::now();

         m_timeStamp = timeNow - ::veru::time(iMilliseconds / 1000, (iMilliseconds % 1000) * 1'000'000);

      }


   };


   // A control of 200 x 100 client pixels over its own tree, holding the text, laid out.
   template < typename EDIT = test_edit >
   inline ::pointer < EDIT > new_edit(const char * pszText = "", bool bMultiLine = true)
   {

      auto pedit = ::interaction_test::new_element < EDIT >();

      pedit->m_bMultiLine = bMultiLine;

      pedit->m_layout.state(::user::e_layout_design).m_size = { 200, 100 };

      pedit->initialize_own_tree();

      pedit->set_text(pszText, {});

      pedit->run_frame();

      return pedit;

   }


   // The system's text-input service as a platform that keeps one would see it.
   class recording_text_input_service :
      public ::platform::text_input_service
   {
   public:


      std::vector < std::string > m_straCall;


      void set_text(const ::string & strText) override { m_straCall.push_back("text " + std::string(strText.c_str())); }

      void set_selection(long long iBeg, long long iEnd) override { m_straCall.push_back("selection " + std::to_string(iBeg) + " " + std::to_string(iEnd)); }

      void set_selection_and_composition(long long iSelBeg, long long iSelEnd, long long iComposingBeg, long long iComposingEnd) override
      {

         m_straCall.push_back("composition " + std::to_string(iSelBeg) + " " + std::to_string(iSelEnd) + " " + std::to_string(iComposingBeg) + " " + std::to_string(iComposingEnd));

      }


   };


   // A system that keeps a text-input service for as long as the test runs.
   class system_with_text_input
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < recording_text_input_service > m_pservice = ::pointer < recording_text_input_service >::adopt(new recording_text_input_service());


      system_with_text_input()
      {

         m_psystem->set_text_input_service(m_pservice);

      }


      ~system_with_text_input()
      {

         m_psystem->set_text_input_service(nullptr);

      }


      std::vector < std::string > take()
      {

         auto stra = m_pservice->m_straCall;

         m_pservice->m_straCall.clear();

         return stra;

      }


   };


   // The input method's side as the control sees it: whether a composition is open, and
   // the cancel requests it received.
   class composing_client :
      public ::user::text_composition_client
   {
   public:


      bool m_bActive = false;
      int m_iCancelled = 0;


      void initialize_text_composition_client(::channel *, ::user::interaction *) override {}
      bool set_text_composition_active(bool bActive) override { auto bWas = m_bActive; m_bActive = bActive; return bWas; }
      void on_text_composition_done() override {}
      void on_text_composition(const ::string &) override {}
      void on_text_composition_notification() override {}
      bool is_text_composition_active() override { return m_bActive; }
      void get_text_composition(::string &) override {}
      void cancel_text_composition() override { m_iCancelled++; m_bActive = false; }


   };


   // The caret's timer runs on its own thread: it has ended whole before the edit and the
   // system go, or it reads a freed system as it starts.
   inline void release_edit(::user::plain_edit * pedit)
   {

      auto timera = ::timer_test::timers_of(pedit->m_ptimera);

      pedit->finalize();

      for (auto & ptimer : timera)
      {

         EXPECT_TRUE(::timer_test::wait_thread_end(ptimer)) << "a timer's thread did not end";

      }

   }


} // namespace plain_edit_test
