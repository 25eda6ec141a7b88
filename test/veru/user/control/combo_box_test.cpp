#include "../interaction/interaction_test_support.h"
#include "control_test_graphics.h"
#include "../plain_edit/plain_edit_test_support.h"

#include "veru/message/action_context.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/window_message.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/list_box.h"
#include "veru/user/control/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   constexpr long long COMBO_TEST_TEXT_CHANGED = 0x100015;
   constexpr long long COMBO_TEST_CURRENT_ITEM_CHANGE = 0x40000010;


   class combo_box_listener :
      public ::particle
   {
   public:


      std::vector < long long > m_iaTopic;
      std::vector < long long > m_iaItem;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {
         m_iaTopic.push_back(ptopic->m_atom.m_iId);
         auto pextendedtopic = ptopic->get_extended_topic();
         auto pitem = pextendedtopic ? dynamic_cast < ::item * >(pextendedtopic->m_pparticleA.m_p) : nullptr;
         m_iaItem.push_back(pitem ? pitem->m_iItem : -1);
      }

      long long count(long long iTopic) const { return std::count(m_iaTopic.begin(), m_iaTopic.end(), iTopic); }


   };


   // A combo box whose queued edit calls and measuring use the test's graphics.
   class test_combo :
      public ::factory_test::trace_recorder < ::user::combo_box >
   {
   public:


      ::pointer < ::plain_edit_test::measuring_graphics > m_pgraphics = ::pointer < ::plain_edit_test::measuring_graphics >::adopt(new ::plain_edit_test::measuring_graphics());


      void run_frame() { run_graphics_calls(m_pgraphics); }

      void create_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics) override { pgraphics = m_pgraphics; }

      int m_iNeedRedraw = 0;

      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {
         m_iNeedRedraw++;
         ::factory_test::trace_recorder < ::user::combo_box >::set_need_redraw(rectanglea, ptarget, procedure, bFlag);
      }


   };


   struct combo_box_fixture
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < test_combo > m_pcombo;


      explicit combo_box_fixture(::size_i32 size = { 200, 24 })
      {
         ::process_platform->m_pfactoryProcess->add_factory_item < ::user::list_box, ::user::list_box >();
         ::process_platform->m_pfactoryProcess->add_factory_item < ::user::scroll_bar, ::user::scroll_bar >();
         m_pcombo = ::interaction_test::new_element < test_combo >();
         m_pcombo->m_layout.state(::user::e_layout_design).m_size = size;
         m_pcombo->initialize_own_tree();
      }

      ~combo_box_fixture() { ::plain_edit_test::release_edit(m_pcombo); }

      void add_rows()
      {
         for (auto psz : { "alpha", "beta", "gamma" })
         {
            m_pcombo->add_item(psz, ::atom(psz));
         }
      }

      bool open() { return ::user::interaction::is_shown_display(m_pcombo->m_plistbox->m_layout.sketch().m_edisplay); }
      ::point_i32 list_origin() { return m_pcombo->m_plistbox->m_layout.sketch().m_point; }

   };


} // namespace


TEST(ComboBox, ItemOperationsBeforeTheListExistsAnswerEmpty)
{

   combo_box_fixture fixture;

   auto pcombo = fixture.m_pcombo;

   ::string str = "left";

   EXPECT_FALSE(pcombo->get_item_text(0, str));

   EXPECT_TRUE(str.is_empty());

   EXPECT_EQ(pcombo->find_item("a"), -1);

   EXPECT_EQ(pcombo->item_count(), 0);

   EXPECT_EQ(pcombo->delete_item(0), -1);

   EXPECT_EQ(pcombo->insert_item(0, "a"), -1);

   pcombo->set_current_item_by_atom(::atom("a"), {});

   pcombo->set_current_item_by_text("a", {});

   pcombo->set_current_item_by_index(0, {});

   pcombo->reset_items();

   EXPECT_TRUE(pcombo->get_current_item_text().is_empty());

   EXPECT_EQ(pcombo->get_current_item_atom().m_etype, ::e_atom_null);

   EXPECT_FALSE(pcombo->is_drop_down_visible());

   EXPECT_FALSE(pcombo->m_plistbox) << "none of them makes the list";

}


TEST(ComboBox, WithoutAListBoxInTheFactoryEnsuringItThrows)
{

   combo_box_fixture fixture;

   fixture.m_pcombo->m_atomListBoxType = ::atom("user::no_such_list");

   EXPECT_NE(::interaction_test::status_of([&] { fixture.m_pcombo->add_item("a", {}); }), 0);

   EXPECT_FALSE(fixture.m_pcombo->m_plistbox);

}


TEST(ComboBox, TheNewListTakesTheSmallerOfTwentyFourAndTheHeightAsItsLineHeight)
{

   for (auto c : { std::pair { 30, 24.0 }, std::pair { 18, 18.0 } })
   {

      combo_box_fixture fixture({ 200, c.first });

      fixture.m_pcombo->ensure_list_box();

      EXPECT_DOUBLE_EQ(fixture.m_pcombo->m_plistbox->m_dLineHeight, c.second) << c.first;

      EXPECT_EQ(fixture.m_pcombo->m_plistbox->m_pcombo.m_p, fixture.m_pcombo.m_p);

   }

}


TEST(ComboBox, ACloneHasTheKindAndEditabilityAndACopyOfAnExistingList)
{

   combo_box_fixture fixture;

   fixture.m_pcombo->m_iComboKind = 5;

   fixture.m_pcombo->m_bEditable = false;

   auto pcloneBare = fixture.m_pcombo->clone();

   auto pcomboBare = dynamic_cast < ::user::combo_box * >(pcloneBare.m_p);

   ASSERT_TRUE(pcomboBare);
   EXPECT_EQ(pcomboBare->m_iComboKind, 5);
   EXPECT_FALSE(pcomboBare->m_bEditable);
   EXPECT_FALSE(pcomboBare->m_plistbox) << "no list, no copy";
   EXPECT_EQ(pcomboBare->m_pcontext, fixture.m_pcombo->m_pcontext);

   fixture.m_pcombo->ensure_list_box();

   auto pclone = fixture.m_pcombo->clone();

   auto pcombo = dynamic_cast < ::user::combo_box * >(pclone.m_p);

   ASSERT_TRUE(pcombo);
   ASSERT_TRUE(pcombo->m_plistbox);
   EXPECT_NE(pcombo->m_plistbox.m_p, fixture.m_pcombo->m_plistbox.m_p) << "a copy, not the same list";
   EXPECT_EQ(pcombo->m_plistbox->m_pcombo.m_p, pcombo) << "the copy's list answers to the copy";

   pcomboBare->finalize();

   pcombo->m_plistbox->finalize();

   pcombo->finalize();

   EXPECT_FALSE(pcombo->m_plistbox) << "the end lets the list go";

}


TEST(ComboBox, TheArrowIsATriangleInTheButtonAndANarrowButtonCollapsesIt)
{

   struct case_t { ::size_i32 size; std::vector < ::point_type < double > > pointa; };

   const case_t cases[] =
   {
      { { 200, 24 }, { { 190, 11 }, { 194, 11 }, { 192, 13 } } },
      { { 200, 4 }, { { 199, 2 }, { 199, 2 }, { 199, 2 } } },
   };

   for (const auto & c : cases)
   {

      combo_box_fixture fixture(c.size);

      ::rectangle_i32 r{};

      ASSERT_TRUE(fixture.m_pcombo->get_element_rectangle(r, ::e_element_drop_down));

      std::vector < ::point_type < double > > pointa;

      fixture.m_pcombo->get_drop_down_arrow_polygon(pointa);

      EXPECT_EQ(pointa, c.pointa) << c.size.cy;

   }

}


TEST(ComboBox, TheHitTestCountsTheButtonsRightAndBottomEdges)
{

   combo_box_fixture fixture;

   struct case_t { ::point_i32 point; ::enum_element eelement; };

   const case_t cases[] = { { { 200, 24 }, ::e_element_drop_down }, { { 185, 0 }, ::e_element_drop_down }, { { 184, 10 }, ::e_element_text }, { { 0, 24 }, ::e_element_text }, { { 201, 10 }, ::e_element_none }, { { 10, 25 }, ::e_element_none } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(fixture.m_pcombo->hit_test_element(c.point)->m_eelement, c.eelement) << c.point.x << ", " << c.point.y;

   }

   ::rectangle_i32 r{};

   fixture.m_pcombo->get_element_rectangle(r, ::e_element_text);

   EXPECT_EQ(r, (::rectangle_i32{ 0, 0, 185, 24 })) << "the text part left of the button";

}


TEST(ComboBox, TypingAnItemsTextMakesItCurrentOnceAndOtherTextClearsIt)
{

   combo_box_fixture fixture;

   fixture.add_rows();

   auto plistener = ::pointer < combo_box_listener >::adopt(new combo_box_listener());

   fixture.m_pcombo->add_listener(plistener);

   ::action_context actioncontextUser;

   actioncontextUser.m_uFlags = 0x100000;

   fixture.m_pcombo->set_text("beta", actioncontextUser);

   fixture.m_pcombo->run_frame();

   EXPECT_EQ(plistener->count(COMBO_TEST_CURRENT_ITEM_CHANGE), 1);

   ASSERT_TRUE(fixture.m_pcombo->current_item());

   EXPECT_EQ(fixture.m_pcombo->current_item()->m_iItem, 1);

   EXPECT_EQ(fixture.m_pcombo->get_current_item_text(), "beta") << "the list's current item too";

   EXPECT_EQ(plistener->count(COMBO_TEST_TEXT_CHANGED), 0) << "no text topic for a known text";

   fixture.m_pcombo->set_text("zzz", actioncontextUser);

   fixture.m_pcombo->run_frame();

   EXPECT_EQ(plistener->count(COMBO_TEST_CURRENT_ITEM_CHANGE), 1) << "cleared without a topic";

   EXPECT_FALSE(fixture.m_pcombo->current_item());

   EXPECT_EQ(plistener->count(COMBO_TEST_TEXT_CHANGED), 1) << "the edit's own notification";

   fixture.m_pcombo->set_text("gamma", {});

   fixture.m_pcombo->run_frame();

   EXPECT_FALSE(fixture.m_pcombo->current_item()) << "a program's text changes nothing";

   EXPECT_EQ(plistener->m_iaTopic.size(), 2u);

}


TEST(ComboBox, ATopicOfTheOwnListChoosesItsItemAndOthersAreIgnored)
{

   combo_box_fixture fixture;

   fixture.add_rows();

   auto plistener = ::pointer < combo_box_listener >::adopt(new combo_box_listener());

   fixture.m_pcombo->add_listener(plistener);

   fixture.m_pcombo->m_plistbox->display(::e_display_normal);

   for (auto pparticleSource : { (::particle *) (::user::interaction *) fixture.m_pcombo.m_p, (::particle *) (::user::interaction *) fixture.m_pcombo->m_plistbox.m_p })
   {

      auto ptopic = ::pointer < ::extended_topic >::adopt(new ::extended_topic(::atom(1, COMBO_TEST_CURRENT_ITEM_CHANGE)));

      ptopic->m_pparticleElement = pparticleSource;

      ptopic->m_pparticleA = ::pointer < ::item >::adopt(new ::item(::e_element_item, 2));

      const int iAsked = fixture.m_pcombo->m_iNeedRedraw;

      fixture.m_pcombo->handle_topic(ptopic, nullptr);

      const bool bOwnList = pparticleSource == (::particle *) (::user::interaction *) fixture.m_pcombo->m_plistbox.m_p;

      EXPECT_EQ(fixture.m_pcombo->m_iNeedRedraw - iAsked, bOwnList ? 2 : 0) << "the choice and the topic's handling each redraw the combo box";

      EXPECT_EQ((ptopic->m_iTopicWord & 0xFF) != 0, pparticleSource == (::particle *) (::user::interaction *) fixture.m_pcombo->m_plistbox.m_p);

   }

   EXPECT_EQ(plistener->m_iaItem, (std::vector < long long > { 2 })) << "once, from the list's topic";

   EXPECT_FALSE(fixture.open()) << "choosing closes the list";

   fixture.m_pcombo->set_current_item(::pointer < ::item >::adopt(new ::item(::e_element_item, 2)), {});

   EXPECT_EQ(plistener->m_iaItem.size(), 1u) << "the current item again changes nothing";

   fixture.m_pcombo->set_current_item_by_text("beta", {});

   fixture.m_pcombo->set_current_item_by_atom(::atom("alpha"), {});

   fixture.m_pcombo->set_current_item_by_index(2, {});

   EXPECT_EQ(plistener->m_iaItem, (std::vector < long long > { 2, 1, 0, 2 })) << "chosen by text, by id and by index through the list";

   fixture.m_pcombo->m_pitemHover.release();

   EXPECT_FALSE(fixture.m_pcombo->is_highlighted()) << "closed, nothing under the pointer";

   fixture.m_pcombo->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_drop_down, -1));

   EXPECT_TRUE(fixture.m_pcombo->is_highlighted()) << "the pointer over it";

   auto pleave = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

   pleave->m_emessage = ::e_message_mouse_leave;

   fixture.m_pcombo->message_handler(pleave);

   EXPECT_FALSE(fixture.m_pcombo->m_pitemHover) << "the pointer gone";

}


TEST(ComboBox, ToggleClosesAnOpenListAndDoesNotReopenWithinThreeTenthsOfASecond)
{

   combo_box_fixture fixture;

   fixture.add_rows();

   EXPECT_TRUE(fixture.m_pcombo->toggle_drop_down());

   EXPECT_TRUE(fixture.open()) << "a closed list opens";

   EXPECT_EQ(fixture.m_pcombo->m_sizeDropDown, (::size_i32{ 2 * 2 + 50 + 20, 4 * (int) (4 + 18 + 4) })) << "measured: widest 50, line 18 + 4, edit row";

   EXPECT_FALSE(fixture.m_pcombo->toggle_drop_down());

   EXPECT_FALSE(fixture.open());

   EXPECT_TRUE(fixture.m_pcombo->toggle_drop_down());

   EXPECT_FALSE(fixture.open()) << "hidden just now: the guard";

   fixture.m_pcombo->m_plistbox->m_timeHidden = ::veru::time::now() - ::veru::time(0, 300'000'000);

   EXPECT_TRUE(fixture.m_pcombo->toggle_drop_down());

   EXPECT_TRUE(fixture.open()) << "300 ms after the hide";

}


// Told that it moved, the combo box places its open list again; a closed list stays put.
TEST(ComboBox, ARepositionedComboBoxPlacesItsOpenListAgain)
{

   combo_box_fixture fixture;

   fixture.add_rows();

   ASSERT_TRUE(fixture.m_pcombo->toggle_drop_down());

   fixture.m_pcombo->on_reposition();

   const auto pointPlaced = fixture.list_origin();

   fixture.m_pcombo->m_plistbox->m_layout.sketch().m_point = { 500, 500 };

   fixture.m_pcombo->on_reposition();

   EXPECT_EQ(fixture.list_origin(), pointPlaced);

   fixture.m_pcombo->m_plistbox->m_layout.sketch().m_point = { 500, 500 };

   fixture.m_pcombo->message_handler(::pointer < ::message::message >::adopt(new ::message::message(::e_message_reposition)));

   EXPECT_EQ(fixture.list_origin(), pointPlaced) << "by the reposition message too";

   fixture.m_pcombo->m_plistbox->hide();

   fixture.m_pcombo->m_plistbox->m_layout.sketch().m_point = { 500, 500 };

   fixture.m_pcombo->on_reposition();

   EXPECT_EQ(fixture.list_origin(), (::point_i32{ 500, 500 })) << "closed";

}


TEST(ComboBox, DownOpensAClosedListAndIsLeftUnhandled)
{

   combo_box_fixture fixture;

   fixture.add_rows();

   auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

   pkey->m_emessage = ::e_message_key_down;

   pkey->m_ekey = ::user::e_key_down;

   fixture.m_pcombo->on_message_key_down(pkey);

   EXPECT_TRUE(fixture.open());

   EXPECT_FALSE(pkey->m_bHandled);

   const auto timeDropDown = fixture.m_pcombo->m_timeLastDropDown;

   fixture.m_pcombo->on_message_key_down(pkey);

   EXPECT_EQ(fixture.m_pcombo->m_timeLastDropDown.m_iNanosecond, timeDropDown.m_iNanosecond) << "an open list: nothing";

}


TEST(ComboBox, TheButtonIsFilledAndItsArrowDrawnOverTheField)
{

   combo_box_fixture fixture;

   auto pgraphics = fixture.m_fixture.m_pgraphics;

   fixture.m_pcombo->draw_combo(pgraphics);

   std::vector < ::draw2d_test::recording_graphics::call > calla;

   for (auto & call : pgraphics->m_calla)
   {

      if (call.m_strName == "fill_rectangle" || call.m_strName == "fill_polygon")
      {

         calla.push_back(call);

      }

   }

   ASSERT_EQ(calla.size(), 2u);

   EXPECT_EQ(calla[0].m_rectangle, (::rectangle_type < double >{ 185, 0, 200, 24 }));

   EXPECT_EQ(calla[0].m_color, (::color::color{ 227, 227, 253, 255 }));

   EXPECT_EQ(calla[1].m_strName, "fill_polygon");

   EXPECT_EQ(pgraphics->get_current_brush()->m_color, (::color::color{ 0, 0, 0, 210 }));

   // The element's drawing draws the field and then the button.
   pgraphics->m_calla.clear();

   fixture.m_pcombo->_001OnDraw(pgraphics);

   std::vector < std::string > straFill;

   for (auto & call : pgraphics->m_calla)
   {

      if (call.m_strName == "fill_rectangle" || call.m_strName == "fill_polygon")
      {

         straFill.push_back(call.m_strName.c_str());

      }

   }

   ASSERT_GE(straFill.size(), 2u);

   EXPECT_EQ(straFill.back(), "fill_polygon") << "the arrow last, over the field";

}


TEST(ComboBox, ItsTextInputAnswersFollowItsEditabilityAndItsEnabledState)
{

   // bReleaseTaken: a left-button release on the field, away from the button, is marked handled.
   struct input_case { bool bEditable; bool bEnabled; bool bAccepts; int iKind; bool bEditEnabled; bool bReleaseTaken; };

   const input_case casea[] =
   {
      { true, true, true, 4, true, false },
      { true, false, false, 4, true, false },
      { false, true, false, 3, false, true },
      { false, false, false, 3, false, false },
   };

   combo_box_fixture fixture;

   auto pcombo = fixture.m_pcombo;

   for (const auto & c : casea)
   {

      pcombo->m_bEditable = c.bEditable;

      pcombo->m_eflag = c.bEnabled ? (pcombo->m_eflag | ::user::e_flag_enabled) : (pcombo->m_eflag & ~::user::e_flag_enabled);

      EXPECT_EQ(pcombo->accepts_text_input(), c.bAccepts) << c.bEditable << c.bEnabled;

      EXPECT_EQ(pcombo->text_input_kind(), c.iKind) << c.bEditable;

      EXPECT_EQ(pcombo->is_edit_enabled(), c.bEditEnabled) << c.bEditable;

      pcombo->m_bHasFocus = false;

      pcombo->on_set_keyboard_focus();

      EXPECT_EQ(pcombo->m_bHasFocus, c.bEditable) << "only the editable field takes the edit's focus";

      pcombo->m_bHasFocus = false;

      EXPECT_EQ(pcombo->::user::plain_edit::accepts_text_input(), c.bEnabled) << "the edit control answers its enabled state";

      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

      pmouse->m_emessage = ::e_message_left_button_up;

      pmouse->m_pointClient = { 10, 12 };

      pmouse->m_point = { 10, 12 };

      pcombo->on_message_left_button_up(pmouse);

      EXPECT_EQ(pmouse->m_bHandled, c.bReleaseTaken) << "a release on the field: " << c.bEditable << c.bEnabled;

      auto pmove = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

      pmove->m_emessage = ::e_message_mouse_move;

      pmove->m_pointClient = { 10, 12 };

      pmove->m_point = { 10, 12 };

      pcombo->on_message_mouse_move(pmove);

      EXPECT_EQ(pmove->m_bHandled, c.bReleaseTaken) << "a move over the field takes the arrow cursor as the release: " << c.bEditable << c.bEnabled;

   }

}


TEST(ComboBox, TheFocusOfItsOpenListCountsAsInsideTheComboBox)
{

   combo_box_fixture fixture;

   auto pcombo = fixture.m_pcombo;

   auto pwindow = ::interaction_test::give_window(pcombo);

   fixture.add_rows();

   auto plistbox = pcombo->m_plistbox;

   auto pwindowList = ::interaction_test::give_window(plistbox);

   EXPECT_FALSE(pcombo->is_keyboard_focus_inside());

   pwindowList->set_keyboard_focus(plistbox);

   EXPECT_TRUE(pcombo->is_keyboard_focus_inside()) << "its list holds it";

   pwindowList->set_keyboard_focus(nullptr);

   pwindow->set_keyboard_focus(pcombo);

   EXPECT_TRUE(pcombo->is_keyboard_focus_inside()) << "it holds it";

   pwindow->set_keyboard_focus(nullptr);

   EXPECT_FALSE(pcombo->is_keyboard_focus_inside());

   pwindow->m_pinteractionHost = nullptr;

   pwindowList->m_pinteractionHost = nullptr;

}


// A focused combo box whose focus went into its own open list leaves the list open, however
// long ago the list was shown; a focus that went elsewhere closes it.
TEST(ComboBox, ItsFocusGoingIntoItsOpenListLeavesTheListOpenAndGoingElsewhereClosesIt)
{

   for (const bool bIntoList : { true, false })
   {

      combo_box_fixture fixture;

      auto pcombo = fixture.m_pcombo;

      auto pwindow = ::interaction_test::give_window(pcombo);

      fixture.add_rows();

      ASSERT_TRUE(pcombo->toggle_drop_down());

      ASSERT_TRUE(fixture.open());

      auto plistbox = pcombo->m_plistbox;

      auto pwindowList = ::interaction_test::give_window(plistbox);

      // Made, as the drop-down makes it where a windowing exists.
      plistbox->m_eflag |= ::user::e_flag_created;

      plistbox->m_timeShown = ::veru::time::now() - ::veru::time(1, 0);

      plistbox->m_timeHidden = plistbox->m_timeShown;

      pwindow->set_keyboard_focus(pcombo);

      if (bIntoList)
      {

         pwindowList->set_keyboard_focus(plistbox);

      }

      // The combo box's window lost the system's focus.
      pwindow->set_keyboard_focus(nullptr);

      EXPECT_EQ(fixture.open(), bIntoList) << (bIntoList ? "into its list" : "elsewhere");

      pwindowList->set_keyboard_focus(nullptr);

      pwindow->m_pinteractionHost = nullptr;

      pwindowList->m_pinteractionHost = nullptr;

   }

}


namespace
{


   // Records the window requests its combo box makes of it.
   class window_counting_list_box :
      public ::user::list_box
   {
   public:


      int m_iDestroyWindow = 0;
      std::vector < long long > m_iaPosted;


      void destroy_window() override { m_iDestroyWindow++; }

      void post_message(::enum_message emessage, unsigned long long, long long) override { m_iaPosted.push_back((long long) emessage); }


   };


} // namespace


TEST(ComboBox, HidingItClosesItsListsWindowAndItsDestroyDestroysIt)
{

   combo_box_fixture fixture;

   ::process_platform->m_pfactoryProcess->add_factory_item < window_counting_list_box, ::user::list_box >();

   fixture.add_rows();

   ::process_platform->m_pfactoryProcess->add_factory_item < ::user::list_box, ::user::list_box >();

   auto plist = dynamic_cast < window_counting_list_box * >(fixture.m_pcombo->m_plistbox.m_p);

   ASSERT_NE(plist, nullptr);

   struct case_t { bool bShow; bool bListWindow; size_t iPosted; };

   for (const auto & c : { case_t{ false, false, 0 }, case_t{ true, true, 0 }, case_t{ false, true, 1 } })
   {

      plist->m_eflag = c.bListWindow ? (plist->m_eflag | ::user::e_flag_created) : (plist->m_eflag & ~::user::e_flag_created);

      plist->m_iaPosted.clear();

      auto pshow = ::pointer < ::message::show_window >::adopt(new ::message::show_window());

      pshow->m_emessage = ::e_message_show_window;

      pshow->m_bShow = c.bShow;

      fixture.m_pcombo->message_handler(pshow);

      ASSERT_EQ(plist->m_iaPosted.size(), c.iPosted) << "shown " << c.bShow << ", list window " << c.bListWindow;

      if (c.iPosted)
      {

         EXPECT_EQ(plist->m_iaPosted[0], (long long) ::e_message_close);

      }

   }

   plist->m_eflag &= ~::user::e_flag_created;

   fixture.m_pcombo->message_handler(::pointer < ::message::message >::adopt(new ::message::message(::e_message_destroy)));

   EXPECT_EQ(plist->m_iDestroyWindow, 1) << "the combo box's end ends its list's window";

}
