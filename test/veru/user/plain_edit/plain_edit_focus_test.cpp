#include "plain_edit_test_support.h"

#include "veru/platform/text_input_service.h"
#include "veru/timer/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::test_edit;


namespace
{


   constexpr unsigned long long PLAIN_EDIT_CARET_CHECK_TIMER = 10039;


   // Also the whole seconds of every timer's period, and the redraws asked for.
   class plain_edit_focus_edit :
      public ::plain_edit_test::timed_edit
   {
   public:


      std::vector < long long > m_iaTimerSecond;
      int m_iNeedRedraws = 0;


      bool set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & function, bool bPeriodic) override
      {

         m_iaTimerSecond.push_back(timePeriod.m_iSecond);

         return ::plain_edit_test::timed_edit::set_timer(uTimer, timePeriod, function, bPeriodic);

      }


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {

         m_iNeedRedraws++;

         ::plain_edit_test::timed_edit::set_need_redraw(rectanglea, ptarget, procedure, bFlag);

      }


   };


   class plain_edit_focus_text_input :
      public ::platform::text_input_service
   {
   public:


      std::vector < std::string > m_straCall;


      void set_text(const ::string & strText) override { m_straCall.push_back(std::string("text ") + strText.c_str()); }

      void set_selection(long long iSelBeg, long long iSelEnd) override { m_straCall.push_back("selection " + std::to_string(iSelBeg) + " " + std::to_string(iSelEnd)); }

      void begin_text_input() override { m_straCall.push_back("begin"); }

      void end_text_input() override { m_straCall.push_back("end"); }


   };


   // A control in a window of its own (no operating system behind it) and a system with a
   // text-input service.
   struct plain_edit_focus_fixture
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < plain_edit_focus_text_input > m_pservice = ::pointer < plain_edit_focus_text_input >::adopt(new plain_edit_focus_text_input());
      ::pointer < plain_edit_focus_edit > m_pedit;
      ::pointer < ::interaction_test::fake_window > m_pwindow;


      plain_edit_focus_fixture(const char * pszText, bool bMultiLine)
      {

         m_psystem->set_text_input_service(m_pservice);

         m_pedit = new_edit < plain_edit_focus_edit >(pszText, bMultiLine);

         m_pwindow = ::interaction_test::give_window(m_pedit);

         m_pedit->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_normal;

         m_pservice->m_straCall.clear();

      }


      ~plain_edit_focus_fixture()
      {

         m_pwindow->m_puserinteractionKeyboardFocus.release();

         m_pedit->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

         ::plain_edit_test::release_edit(m_pedit);

         m_psystem->set_text_input_service(nullptr);

      }


   };


} // namespace


TEST(PlainEditFocus, ASingleLineControlSelectsAllAndHandsTheServiceSelectionTextThenBegin)
{

   plain_edit_focus_fixture fixture("hello", false);

   auto pedit = fixture.m_pedit;

   pedit->select(2, 2);

   pedit->m_iPendingSelBeg = 1;

   pedit->stamp_ago(5000);

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->set_keyboard_focus();

   EXPECT_TRUE(pedit->m_bHasFocus);
   EXPECT_TRUE(pedit->m_eflag & ::user::e_flag_focus);
   EXPECT_EQ(pedit->selection(), std::make_pair(0LL, 5LL));
   EXPECT_EQ(pedit->m_iPendingSelBeg, -1);
   EXPECT_TRUE(pedit->is_new_focus_select_all());
   EXPECT_TRUE(pedit->is_caret_on()) << "the focus renews the activity stamp";
   EXPECT_EQ(pedit->m_straTimer, (std::vector < std::string > { "set 10039 50 repeating" }));
   EXPECT_EQ(pedit->m_iaTimerSecond, (std::vector < long long > { 0 })) << "50 ms, no whole second";
   // The user's select-all hands the selection over, then the focus gain hands selection,
   // text and the begin of text input.
   EXPECT_EQ(fixture.m_pservice->m_straCall, (std::vector < std::string > { "selection 0 5", "selection 0 5", "text hello", "begin" }));
   EXPECT_GT(pedit->m_iRedrawPosts, iPosts);
   EXPECT_EQ(pedit->count_of("3 plain_edit::on_set_keyboard_focus"), 1);

   fixture.m_pservice->m_straCall.clear();

   pedit->m_straTimer.clear();

   iPosts = pedit->m_iRedrawPosts;

   const int iNeedRedraws = pedit->m_iNeedRedraws;

   fixture.m_pwindow->set_keyboard_focus(nullptr);

   EXPECT_GT(pedit->m_iNeedRedraws, iNeedRedraws) << "the control without the focus is drawn again";

   EXPECT_FALSE(pedit->m_bHasFocus);
   EXPECT_FALSE(pedit->m_eflag & ::user::e_flag_focus);
   EXPECT_EQ(pedit->selection(), std::make_pair(0LL, 5LL)) << "the selection stays when the focus leaves";
   EXPECT_EQ(pedit->m_straTimer, (std::vector < std::string > { "kill 10039" }));
   EXPECT_EQ(fixture.m_pservice->m_straCall, (std::vector < std::string > { "end" }));
   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1);

}


TEST(PlainEditFocus, AMultiLineControlKeepsItsSelection)
{

   plain_edit_focus_fixture fixture("ab\ncd", true);

   auto pedit = fixture.m_pedit;

   pedit->select(1, 3);

   pedit->m_iPendingSelBeg = 1;

   pedit->set_keyboard_focus();

   EXPECT_EQ(pedit->selection(), std::make_pair(1LL, 3LL));
   EXPECT_EQ(pedit->m_iPendingSelBeg, 1);
   EXPECT_FALSE(pedit->is_new_focus_select_all());
   EXPECT_EQ(fixture.m_pservice->m_straCall, (std::vector < std::string > { "selection 1 3", "text ab\ncd", "begin" }));

}


TEST(PlainEditFocus, TheCaretIsOnInTheFirstHalfOfEveryPeriod)
{

   plain_edit_focus_fixture fixture("", true);

   auto pedit = fixture.m_pedit;

   struct case_t { long long iAgo; bool bOn; };

   const case_t cases[] = { { 0, true }, { 200, true }, { 700, false }, { 950, false }, { 1200, true }, { 1800, false } };

   for (const auto & c : cases)
   {

      pedit->stamp_ago(c.iAgo);

      EXPECT_EQ(pedit->is_caret_on(), c.bOn) << c.iAgo << " ms after the stamp";

   }

   pedit->m_durationCaretPeriod = { 0, 400'000'000 };

   pedit->stamp_ago(300);

   EXPECT_FALSE(pedit->is_caret_on()) << "a 0.4 s period";

   pedit->m_durationCaretPeriod = { 0, 0 };

   EXPECT_TRUE(pedit->is_caret_on()) << "no period: the caret does not blink";

}


TEST(PlainEditFocus, TheNewFocusSelectAllIsYoungFor300Milliseconds)
{

   plain_edit_focus_fixture fixture("abc", false);

   auto pedit = fixture.m_pedit;

   pedit->set_keyboard_focus();

   pedit->m_timeNewFocus = ::veru::time::now() - ::veru::time(0, 250'000'000);

   EXPECT_TRUE(pedit->is_new_focus_select_all());

   pedit->m_timeNewFocus = ::veru::time::now() - ::veru::time(0, 350'000'000);

   EXPECT_FALSE(pedit->is_new_focus_select_all());

   pedit->m_timeNewFocus = ::veru::time::now();

   EXPECT_FALSE(pedit->is_new_focus_select_all()) << "once cleared it stays clear";

}


TEST(PlainEditFocus, TheCaretCheckRedrawsOnlyWhenTheCaretChangesWhileFocusedAndShown)
{

   plain_edit_focus_fixture fixture("abc", true);

   auto pedit = fixture.m_pedit;

   pedit->stamp_ago(0);

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->tick(PLAIN_EDIT_CARET_CHECK_TIMER);

   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts) << "not the focus";

   pedit->set_keyboard_focus();

   pedit->m_bLastCaretOn = false;

   iPosts = pedit->m_iRedrawPosts;

   pedit->tick(PLAIN_EDIT_CARET_CHECK_TIMER);

   EXPECT_TRUE(pedit->m_bLastCaretOn);
   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1) << "off to on";

   pedit->tick(PLAIN_EDIT_CARET_CHECK_TIMER);

   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1) << "no change, no redraw";

   pedit->stamp_ago(600);

   pedit->tick(PLAIN_EDIT_CARET_CHECK_TIMER);

   EXPECT_FALSE(pedit->m_bLastCaretOn);
   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 2) << "on to off";

   pedit->tick(10040);

   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 2) << "another timer";

   pedit->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_hide;

   pedit->stamp_ago(0);

   pedit->tick(PLAIN_EDIT_CARET_CHECK_TIMER);

   EXPECT_FALSE(pedit->m_bLastCaretOn) << "hidden: nothing";

}
