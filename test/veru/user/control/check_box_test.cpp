#include "../interaction/interaction_test_support.h"
#include "control_test_graphics.h"
#include "../../timer/timer_test_support.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/draw_context.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/message/mouse.h"
#include "veru/platform/application.h"
#include "veru/property/property_container.h"
#include "veru/user/control/button.h"
#include "veru/user/control/check_box.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/style_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   constexpr unsigned int CHECK_BOX_FACE_WORD = 0xFF204060u;


   class box_style :
      public ::user::style_base
   {
   public:


      int m_iMarks = 0;
      bool m_bDrawsBox = false;
      bool m_bContextCurrentItem = false;
      bool m_bContextSeen = false;


      unsigned int get_color(::user::interaction *, long long eelement, int) override
      {
         return eelement == 0x40000010 ? CHECK_BOX_FACE_WORD : 0xFF101010u;
      }

      bool draw_check_box(::draw2d::graphics *, ::user::interaction *) override { return m_bDrawsBox; }

      bool draw_check_mark(::user::interaction *, int, const ::rectangle_i32 &, ::draw2d::graphics * pgraphics) override
      {
         m_bContextSeen = pgraphics->m_pdrawcontext != nullptr;
         m_bContextCurrentItem = m_bContextSeen && pgraphics->m_pdrawcontext->has_current_item();
         m_iMarks++;
         return true;
      }


   };


   class check_change_listener :
      public ::particle
   {
   public:


      std::vector < long long > m_iaTopic;


      void handle_topic(::topic * ptopic, ::handler_context *) override { m_iaTopic.push_back(ptopic->m_atom.m_iId); }


   };


   // Records the timers it starts and stops.
   class timing_check_box :
      public ::user::check_box
   {
   public:


      std::vector < unsigned long long > m_uaSet;
      std::vector < unsigned long long > m_uaKilled;
      // Every timer a click made: a timer killed by the next click may still be starting.
      std::vector < ::pointer < ::timer > > m_ptimeraMade;
      int m_iRedrawPosts = 0;


      void post_redraw(bool bAscendants) override
      {
         m_iRedrawPosts++;
         ::user::check_box::post_redraw(bAscendants);
      }


      bool set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic) override
      {
         m_uaSet.push_back(uTimer);
         EXPECT_EQ(timePeriod.m_iSecond, 0);
         EXPECT_EQ(timePeriod.m_iNanosecond, 12'000'000);
         EXPECT_TRUE(bPeriodic);
         const bool bSet = ::user::check_box::set_timer(uTimer, timePeriod, procedure, bPeriodic);
         if (bSet && m_ptimera)
         {
            m_ptimeraMade.push_back(::timer_test::find_timer(m_ptimera, uTimer));
         }
         return bSet;
      }

      void kill_timer(unsigned long long uTimer) override
      {
         m_uaKilled.push_back(uTimer);
         ::user::check_box::kill_timer(uTimer);
      }


   };


   // Records the part whose padding the content size asks for.
   class padding_check_box :
      public ::user::check_box
   {
   public:


      std::vector < long long > m_iaPaddingElement;


      long long get_padding(::user::style_base * pstyle, ::enum_element eelement, ::rectangle_type < double > & rectangle) override
      {
         m_iaPaddingElement.push_back((long long) eelement);
         rectangle = { 3.0, 1.0, 5.0, 2.0 };
         return 1;
      }


   };


   // Also keeps the brush of each path fill and the pen of each path outline; the knob's
   // ellipse is not drawn.
   class path_recording_graphics :
      public ::control_test::text_graphics
   {
   public:


      std::vector < ::color::color > m_coloraPathFill;
      std::vector < ::color::color > m_coloraPathOutline;


      bool fill_path(::draw2d::path * ppath) override
      {
         m_coloraPathFill.push_back(m_pbrush ? m_pbrush->m_color : ::color::color{});
         return ::control_test::text_graphics::fill_path(ppath);
      }

      bool draw_path(::draw2d::path * ppath) override
      {
         m_coloraPathOutline.push_back(m_ppen ? m_ppen->m_color : ::color::color{});
         return ::control_test::text_graphics::draw_path(ppath);
      }

      bool fill_ellipse(const ::rectangle_type < double > &) override
      {
         return true;
      }

      using ::draw2d::graphics::fill_path;
      using ::draw2d::graphics::draw_path;
      using ::draw2d::graphics::fill_ellipse;


   };


   struct user_check_box_fixture
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < path_recording_graphics > m_pgraphics = ::pointer < path_recording_graphics >::adopt(new path_recording_graphics());
      ::pointer < timing_check_box > m_pcheckbox;

      explicit user_check_box_fixture(const char * pszId = nullptr, ::size_i32 size = { 40, 20 })
      {
         m_pgraphics->initialize(m_fixture.m_psystem.get());
         m_pcheckbox = ::interaction_test::new_element < timing_check_box >(pszId);
         m_pcheckbox->m_layout.state(::user::e_layout_design).m_size = size;
      }

      // A click's animation timer runs on its own thread: every one made has ended whole
      // before the check box and the system go.
      ~user_check_box_fixture()
      {
         m_pcheckbox->kill_timer(10010);
         for (auto & ptimer : m_pcheckbox->m_ptimeraMade)
         {
            EXPECT_TRUE(!ptimer || ::timer_test::wait_thread_end(ptimer));
         }
         m_pcheckbox->m_ptimeraMade.clear();
         m_pcheckbox->finalize();
      }

      void click()
      {
         auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_client));
         EXPECT_TRUE(m_pcheckbox->on_click(pitem, nullptr));
      }

   };


} // namespace


// Created with no width or no height, the box becomes 24 × 24.
TEST(CheckBox, ACheckBoxWithoutAreaBecomes24By24WhenCreated)
{

   for (auto size : { ::size_i32{ 0, 0 }, ::size_i32{ 30, 0 } })
   {

      user_check_box_fixture fixture;

      fixture.m_pcheckbox->m_layout.sketch().m_size = size;

      fixture.m_pcheckbox->send_message(::e_message_create);

      EXPECT_EQ(fixture.m_pcheckbox->m_layout.sketch().m_size, (::size_i32{ 24, 24 })) << size.cx;

      EXPECT_EQ((int) fixture.m_pcheckbox->m_econtroltype, 2) << "the check box's control type chooses its style";

   }

   user_check_box_fixture fixture;

   fixture.m_pcheckbox->m_layout.sketch().m_size = { 30, 10 };

   fixture.m_pcheckbox->send_message(::e_message_create);

   EXPECT_EQ(fixture.m_pcheckbox->m_layout.sketch().m_size, (::size_i32{ 30, 10 }));

}


// "application://" in any case names the application's property by the rest of the id.
TEST(CheckBox, AnApplicationIdNamesTheBoundProperty)
{

   struct case_t { const char * pszId; bool bBinds; const char * pszName; };

   const case_t cases[] =
   {
      { "APPLICATION://flag", true, "flag" },
      { "Application://a/b", true, "a/b" },
      { "application://", true, "" },
      { "application:/x", false, "" },
      { "check_x", false, "" },
      { "", false, "" },
   };

   for (auto & c : cases)
   {

      ::string strName;

      EXPECT_EQ(::user::check_box::application_property_name(c.pszId, strName), c.bBinds) << c.pszId;

      EXPECT_EQ(std::string(strName.c_str()), c.pszName) << c.pszId;

   }

}


// The box: a square of the smaller side at the left with its border, a grey overlay for the
// third state, the style's mark, and the label from 4 pixels past the box.
TEST(CheckBox, TheBoxLookDrawsABoxAndItsLabel)
{

   user_check_box_fixture fixture;

   auto pstyle = ::pointer < box_style >::adopt(new box_style());

   fixture.m_pcheckbox->m_pstyle = pstyle;

   fixture.m_pcheckbox->set_text("On");

   fixture.m_pcheckbox->set_check(::user::e_check_checked, {});

   fixture.m_pcheckbox->_001OnDraw(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->fills(::user::style_base::color_of(CHECK_BOX_FACE_WORD)), (std::vector < ::rectangle_type < double > > { { 0.0, 0.0, 20.0, 20.0 } }));

   EXPECT_EQ(pstyle->m_iMarks, 1);

   ASSERT_EQ(fixture.m_pgraphics->m_rectangleaText.size(), 1u);

   EXPECT_EQ(fixture.m_pgraphics->m_rectangleaText[0].left, 24.0);

   EXPECT_EQ(fixture.m_pgraphics->m_rectangleaText[0].right, 40.0);

   EXPECT_EQ(fixture.m_pgraphics->m_iaAlign[0], 0x11);

   fixture.m_pgraphics->m_calla.clear();

   fixture.m_pcheckbox->m_checkproperty.set_linked_property_payload(::payload(::atom(::user::e_atom_check, 3)), {});

   fixture.m_pcheckbox->_001OnDraw(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->fills(::color::color{ 0x78, 0x78, 0x78, 120 }).size(), 1u) << "the third state's overlay";

   EXPECT_EQ(pstyle->m_iMarks, 2);

   fixture.m_pcheckbox->m_layout.state(::user::e_layout_design).m_size = { 0, 20 };

   fixture.m_pgraphics->m_calla.clear();

   fixture.m_pcheckbox->_001OnDraw(fixture.m_pgraphics);

   EXPECT_TRUE(fixture.m_pgraphics->m_calla.empty()) << "no area, nothing drawn";

}


// The switch's track by the client's size.
TEST(CheckBox, TheSwitchTrackFollowsTheClientSize)
{

   auto geometry = ::user::check_box::switch_geometry(40, 21);

   EXPECT_EQ(geometry.a, 39);

   EXPECT_EQ(geometry.c, 19);

   EXPECT_EQ(geometry.W, 38);

   EXPECT_EQ(geometry.T, (::rectangle_i32{ 1, 1, 36, 17 }));

   geometry = ::user::check_box::switch_geometry(20, 40);

   EXPECT_EQ(geometry.W, 19);

   EXPECT_EQ(geometry.c, 9);

   EXPECT_EQ(::user::check_box::switch_geometry(2, 20).c, 0) << "nothing drawn";

}


// Two clicks restore the value; the animation timer runs on until 0.3 s after the last click;
// a change is published to listeners, and without them nothing is published.
TEST(CheckBox, ClicksToggleAndTheAnimationEndsAfterItsTime)
{

   user_check_box_fixture fixture;

   auto pcheckbox = fixture.m_pcheckbox;

   fixture.click();

   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_checked);

   fixture.click();

   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_unchecked) << "two clicks";

   ::timer timer;

   timer.m_uTimer = 10010;

   pcheckbox->m_timeToggle = ::veru::time::now() - ::veru::time(0, 100'000'000);

   EXPECT_EQ(pcheckbox->m_uaSet, (std::vector < unsigned long long > { 10010, 10010 }));

   pcheckbox->on_timer(&timer);

   EXPECT_TRUE(pcheckbox->m_uaKilled.empty()) << "0.1 s: still running";

   pcheckbox->m_timeToggle = ::veru::time::now() - ::veru::time(0, 310'000'000);

   pcheckbox->on_timer(&timer);

   EXPECT_EQ(pcheckbox->m_uaKilled, (std::vector < unsigned long long > { 10010 })) << "past 0.3 s: stopped";

   timer.m_uTimer = 77;

   pcheckbox->on_timer(&timer);

   EXPECT_EQ(pcheckbox->m_uaKilled.size(), 1u) << "another timer";

   timer.m_uTimer = 10010;

   pcheckbox->m_timeToggle = ::veru::time(::veru::time::now().m_iSecond + 3600, 0);

   pcheckbox->on_timer(&timer);

   EXPECT_EQ(pcheckbox->m_uaKilled, (std::vector < unsigned long long > { 10010, 10010 })) << "a clock set back by an hour: stopped";

   // A change of the value asks for a redraw, with nobody listening too.
   auto iPosts = pcheckbox->m_iRedrawPosts;

   pcheckbox->set_check(::user::e_check_checked, {});

   EXPECT_GT(pcheckbox->m_iRedrawPosts, iPosts);

   pcheckbox->set_check(::user::e_check_unchecked, {});

   auto plistener = ::pointer < check_change_listener >::adopt(new check_change_listener());

   pcheckbox->add_listener(plistener);

   fixture.click();

   EXPECT_EQ(plistener->m_iaTopic, (std::vector < long long > { 0x40000009 }));

   fixture.m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::path, ::draw2d::path >();

   // Two thirds into the switch's animation the track fades in towards checked and out
   // towards unchecked, the outline the other way: sin(2/3 of a quarter turn) is 0.866. The
   // animation is stretched to 1000 s, so that the time the test itself takes moves nothing.
   pcheckbox->m_estyle = ::user::e_check_box_style_switch;

   pcheckbox->m_timeAnimation = ::veru::time(1000, 0);

   for (auto echeck : { ::user::e_check_checked, ::user::e_check_unchecked })
   {

      pcheckbox->set_check(echeck, {});

      pcheckbox->m_timeToggle = ::veru::time::now() - ::veru::time(666, 666'666'667);

      fixture.m_pgraphics->m_coloraPathFill.clear();

      fixture.m_pgraphics->m_coloraPathOutline.clear();

      pcheckbox->_001OnDraw(fixture.m_pgraphics);

      const int iTrack = echeck == ::user::e_check_checked ? 220 : 34;

      ASSERT_EQ(fixture.m_pgraphics->m_coloraPathFill.size(), 1u) << (int) echeck;

      EXPECT_NEAR(fixture.m_pgraphics->m_coloraPathFill[0].m_uchAlpha, iTrack, 3) << (int) echeck;

      ASSERT_EQ(fixture.m_pgraphics->m_coloraPathOutline.size(), 1u) << (int) echeck;

      EXPECT_NEAR(fixture.m_pgraphics->m_coloraPathOutline[0].m_uchAlpha, 254 - iTrack, 3) << (int) echeck;

   }

   // A toggle an hour ahead, as after the clock was set back, draws the final look.
   pcheckbox->set_check(::user::e_check_checked, {});

   pcheckbox->m_timeToggle = ::veru::time(::veru::time::now().m_iSecond + 3600, 0);

   fixture.m_pgraphics->m_coloraPathFill.clear();

   fixture.m_pgraphics->m_coloraPathOutline.clear();

   pcheckbox->_001OnDraw(fixture.m_pgraphics);

   ASSERT_EQ(fixture.m_pgraphics->m_coloraPathFill.size(), 1u);

   EXPECT_EQ(fixture.m_pgraphics->m_coloraPathFill[0].m_uchAlpha, 255) << "the opaque track of a checked switch";

   EXPECT_TRUE(fixture.m_pgraphics->m_coloraPathOutline.empty()) << "and no outline";

}


// Press, release, the double click in place of the second press, release: one click, so one
// toggle. The double click is taken, and does not click again.
TEST(CheckBox, ADoubleClickTogglesOnce)
{

   user_check_box_fixture fixture;

   auto pcheckbox = fixture.m_pcheckbox;

   pcheckbox->m_layout.design().m_edisplay = ::e_display_normal;

   auto pwindow = ::interaction_test::give_window(pcheckbox);

   for (auto emessage : { ::e_message_left_button_down, ::e_message_left_button_up, ::e_message_left_button_double_click, ::e_message_left_button_up })
   {

      long long lparam = (10 << 16) | 10;

      auto pmessage = pcheckbox->message_from_os_message(emessage, 0, lparam, 0);

      pcheckbox->message_handler(pmessage);

   }

   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_checked);

   EXPECT_EQ(pcheckbox->m_uaSet.size(), 1u) << "one click";

   pwindow->m_puserinteractionLButtonDown.release();

   pwindow->m_pitemLButtonDown.release();

   pwindow->m_interactionaMouseLeave.clear();

   pwindow->m_puserinteractionMouseCapture.release();

}


// The dot: a circle from (1, 1) of the smaller side, at least 2, coloured by the value.
TEST(CheckBox, TheDotLookIsACircleColouredByTheValue)
{

   struct case_t { int iCheck; ::color::color color; };

   const case_t cases[] =
   {
      { ::user::e_check_checked, { 0x64, 0xDC, 0x78, 255 } },
      { ::user::e_check_unchecked, { 0xDC, 0xDC, 0x64, 255 } },
      { ::user::e_check_undefined, { 0x80, 0x80, 0x80, 255 } },
   };

   for (auto & c : cases)
   {

      user_check_box_fixture fixture(nullptr, { 1, 1 });

      fixture.m_pcheckbox->m_estyle = ::user::e_check_box_style_dot;

      if (c.iCheck)
      {

         fixture.m_pcheckbox->set_check((::user::enum_check) c.iCheck, {});

      }

      fixture.m_pcheckbox->_001OnDraw(fixture.m_pgraphics);

      ASSERT_TRUE(fixture.m_pgraphics->m_pbrush);

      EXPECT_EQ(fixture.m_pgraphics->m_pbrush->m_color, c.color) << c.iCheck;

      ASSERT_EQ(fixture.m_pgraphics->m_rectangleaEllipse.size(), 1u);

      EXPECT_EQ(fixture.m_pgraphics->m_rectangleaEllipse[0], (::rectangle_type < double >{ 1.0, 1.0, 2.0, 2.0 }));

   }

}


// The style may draw the whole box; otherwise the box draws with a draw context current that
// tells the painters below whether an item is hovered, and gives the graphics back its own.
TEST(CheckBox, TheBoxDrawsWithADrawContextUnlessTheStyleDrawsIt)
{

   user_check_box_fixture fixture;

   auto pstyle = ::pointer < box_style >::adopt(new box_style());

   fixture.m_pcheckbox->m_pstyle = pstyle;

   fixture.m_pcheckbox->set_check(::user::e_check_checked, {});

   fixture.m_pcheckbox->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client));

   fixture.m_pcheckbox->_001OnDraw(fixture.m_pgraphics);

   EXPECT_TRUE(pstyle->m_bContextSeen);

   EXPECT_TRUE(pstyle->m_bContextCurrentItem);

   EXPECT_EQ(fixture.m_pgraphics->m_pdrawcontext, nullptr) << "given back";

   pstyle->m_bDrawsBox = true;

   fixture.m_pgraphics->m_calla.clear();

   for (int iStyle : { ::user::e_check_box_style_box, ::user::e_check_box_style_switch })
   {

      fixture.m_pcheckbox->m_estyle = iStyle;

      fixture.m_pcheckbox->_001OnDraw(fixture.m_pgraphics);

   }

   EXPECT_TRUE(fixture.m_pgraphics->m_calla.empty()) << "the style drew it";

   EXPECT_EQ(pstyle->m_iMarks, 1);

}


// The check box and the button are made in the context they are given, initialised there, and
// a clone is another control of the same class in the same context.
TEST(CheckBox, NewControlsAndTheirClonesStartInTheGivenContext)
{

   ::draw2d_test::fixture fixture;

   fixture.m_psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));

   struct case_t { const char * pszName; ::pointer < ::user::interaction > (* pfunctionNew)(::particle *); bool (* pfunctionIsClass)(::subparticle *); };

   const case_t cases[] =
   {
      { "check box", &::user::new_check_box, [](::subparticle * p) { return dynamic_cast < ::user::check_box * >(p) != nullptr; } },
      { "button", &::user::new_button, [](::subparticle * p) { return dynamic_cast < ::user::button * >(p) != nullptr; } },
   };

   for (auto & c : cases)
   {

      auto pinteraction = c.pfunctionNew(fixture.m_psystem.get());

      ASSERT_TRUE(pinteraction) << c.pszName;

      EXPECT_TRUE(c.pfunctionIsClass(pinteraction.get())) << c.pszName;

      EXPECT_EQ(pinteraction->m_pcontext, fixture.m_psystem->m_pcontext) << c.pszName;

      EXPECT_TRUE(pinteraction->has_flag(::e_flag_initialized)) << c.pszName;

      auto pclone = pinteraction->clone();

      ASSERT_TRUE(pclone) << c.pszName;

      EXPECT_NE(pclone.get(), static_cast < ::subparticle * >(pinteraction.get())) << c.pszName;

      EXPECT_TRUE(c.pfunctionIsClass(pclone.get())) << c.pszName;

      EXPECT_EQ(dynamic_cast < ::particle * >(pclone.get())->m_pcontext, fixture.m_psystem->m_pcontext) << c.pszName;

      dynamic_cast < ::user::interaction * >(pclone.get())->finalize();

      pinteraction->finalize();

   }

   fixture.m_psystem->m_papplication.release();

   fixture.m_psystem->m_pcontext = nullptr;

}


namespace
{


   // An application that keeps properties, as every apex application does through its thread.
   class property_application :
      public ::platform::application,
      public ::data::property_container
   {
   public:


      long long finalize() override
      {
         ::data::property_container::finalize();
         return ::platform::application::finalize();
      }


   };


} // namespace


// An "application://" box created in the application's context shows the application's
// property of that name: a click writes it, and a change of the property reaches
// the box.
TEST(CheckBox, AnApplicationBoxShowsAndWritesTheApplicationsProperty)
{

   ::draw2d_test::fixture fixture;

   auto papplication = ::pointer < property_application >::adopt(new property_application());

   fixture.m_psystem->set_application(::pointer < ::platform::application >(papplication));

   auto pcontainer = dynamic_cast < ::data::property_container * >(papplication.get());

   ASSERT_NE(pcontainer, nullptr);

   {

      ::pointer < ::user::check_box > pcheckbox = ::user::new_check_box(fixture.m_psystem.get());

      pcheckbox->m_id = ::atom("Application://flag");

      pcheckbox->send_message(::e_message_create);

      ASSERT_EQ(pcheckbox->m_checkproperty.m_pcontainer, pcontainer);

      ::data::property_path path;

      path.add(::atom("flag"));

      auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_client));

      EXPECT_TRUE(pcheckbox->on_click(pitem, nullptr));

      ::payload payload;

      EXPECT_EQ(pcontainer->get_property(payload, path).as_check(), ::user::e_check_checked) << "the click wrote the property";

      EXPECT_TRUE(pcontainer->set_property(path, ::payload(::atom(::user::e_atom_check, ::user::e_check_unchecked)), nullptr));

      EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_unchecked) << "the property's change reached the box";

      auto ptimer = pcheckbox->m_ptimera ? ::timer_test::find_timer(pcheckbox->m_ptimera, 10010) : ::pointer < ::timer >();

      pcheckbox->kill_timer(10010);

      if (ptimer)
      {

         EXPECT_TRUE(::timer_test::wait_thread_end(ptimer));

      }

      pcheckbox->finalize();

   }

   fixture.m_psystem->m_papplication.release();

   fixture.m_psystem->m_pcontext = nullptr;

}


TEST(CheckBox, ItsContentSizeAddsThePaddingOfTheCheckBoxPart)
{

   ::draw2d_test::fixture fixture;

   auto pgraphics = ::pointer < ::control_test::text_graphics >::adopt(new ::control_test::text_graphics());

   pgraphics->initialize(fixture.m_psystem.get());

   auto pcheckbox = ::interaction_test::new_element < padding_check_box >();

   pcheckbox->set_text("ab");

   const auto size = pcheckbox->get_preferred_size(pgraphics);

   EXPECT_EQ(pcheckbox->m_iaPaddingElement, (std::vector < long long >{ 0x40000036 }));

   EXPECT_EQ(size.cx, 3.0 + 20.0 + 5.0);

   EXPECT_EQ(pcheckbox->::user::interaction::get_padding_element(), (::enum_element) 0) << "a plain element names no part";

   pcheckbox->finalize();

}
