#include "../interaction/interaction_test_support.h"
#include "control_test_graphics.h"

#include "veru/message/action_context.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/window_message.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/list_box.h"
#include "veru/user/control/scroll_bar.h"
#include "veru/user/control/style.h"
#include "veru/user/control/style_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Text extents of the test's choosing: each text's own, else 10 pixels per byte by 20.
   class extent_graphics :
      public ::control_test::text_graphics
   {
   public:


      std::map < std::string, ::size_type < double > > m_mapExtent;


      ::size_type < double > get_text_extent(const ::string & strText) override
      {
         auto iterator = m_mapExtent.find(strText.c_str());
         return iterator == m_mapExtent.end() ? ::control_test::text_graphics::get_text_extent(strText) : iterator->second;
      }

      using ::control_test::text_graphics::get_text_extent;


   };


   // What the combo box told its listeners of its current item.
   class current_item_listener :
      public ::particle
   {
   public:


      std::vector < long long > m_iaItem;
      std::vector < unsigned long long > m_uaFlags;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {
         if (ptopic->m_atom.m_iId != 0x40000010)
         {
            return;
         }
         auto pitem = dynamic_cast < ::item * >(ptopic->get_extended_topic()->m_pparticleA.m_p);
         m_iaItem.push_back(pitem ? pitem->m_iItem : -1);
         m_uaFlags.push_back(ptopic->m_actioncontext.m_uFlags);
      }


   };


   class traced_list_box :
      public ::factory_test::trace_recorder < ::user::list_box >
   {
   };


   // Colours that tell the element and the state apart: 0xFF000000 + element's low byte << 8 + state.
   class coded_style :
      public ::user::style_base
   {
   public:


      unsigned int get_color(::user::interaction *, long long eelement, int iState) override
      {
         return 0xFF000000u | (unsigned int) ((eelement & 0xFF) << 8) | (unsigned int) iState;
      }


   };


   // The process makes lists of the type, and scroll bars for them.
   template < typename LIST_BOX >
   void register_list_box()
   {
      ::process_platform->m_pfactoryProcess->add_factory_item < LIST_BOX, ::user::list_box >();
      ::process_platform->m_pfactoryProcess->add_factory_item < ::user::scroll_bar, ::user::scroll_bar >();
   }


   struct list_fixture
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < extent_graphics > m_pgraphics = ::pointer < extent_graphics >::adopt(new extent_graphics());
      ::pointer < ::user::combo_box > m_pcombo;
      ::pointer < ::user::list_box > m_plist;


      // A combo box of 200 x 24 with its list of the rows.
      explicit list_fixture(std::vector < const char * > straRow = {}, bool bEditable = true)
      {
         m_pgraphics->initialize(m_fixture.m_psystem.get());
         register_list_box < ::user::list_box >();
         m_pcombo = ::interaction_test::new_element < ::user::combo_box >();
         m_pcombo->m_bEditable = bEditable;
         m_pcombo->m_layout.state(::user::e_layout_design).m_size = { 200, 24 };
         for (auto psz : straRow)
         {
            m_pcombo->add_item(psz, ::atom(psz));
         }
         m_pcombo->ensure_list_box();
         m_plist = m_pcombo->m_plistbox;
         m_plist->m_layout.state(::user::e_layout_design).m_size = { 200, 300 };
      }

      ~list_fixture()
      {
         m_pcombo->finalize();
      }

      ::pointer < ::message::key > key(::user::enum_key ekey)
      {
         auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());
         pkey->m_emessage = ::e_message_key_down;
         pkey->m_ekey = ekey;
         m_plist->message_handler(pkey);
         return pkey;
      }

   };


   ::pointer < ::user::list_box > lone_list()
   {
      auto plist = ::interaction_test::new_element < ::user::list_box >();
      plist->m_layout.state(::user::e_layout_design).m_size = { 200, 300 };
      return plist;
   }


   // Records which window a drop-down asks for instead of making it.
   class creation_recording_list_box :
      public ::user::list_box
   {
   public:


      std::vector < std::string > m_straCreation;


      bool create_host_window(const ::rectangle_type < int > &) override
      {
         m_straCreation.push_back("own window");
         return true;
      }

      void create_as_child(::user::interaction *) override
      {
         m_straCreation.push_back("child of the owner's parent");
      }


   };


   // A windowing that says whether drop-down lists get a window of their own.
   class drop_down_windowing :
      public ::windowing::windowing
   {
   public:


      bool m_bOwnWindow = false;


      bool windowing_query() override { return m_bOwnWindow; }


   };


   // The screen's windowing answers the drop-down question as told, and the process makes lists
   // that record which window they ask for.
   void answer_drop_down_windows(::interaction_test::screen_scope & screen, bool bOwnWindow)
   {
      auto pwindowing = ::pointer < drop_down_windowing >::adopt(new drop_down_windowing());
      pwindowing->m_bOwnWindow = bOwnWindow;
      pwindowing->m_pdisplay = screen.m_pdisplay;
      screen.m_pwindowing->m_pdisplay.release();
      screen.m_pwindowing->finalize();
      screen.m_pwindowing = pwindowing;
      screen.m_psystem->m_pwindowing = pwindowing;
      register_list_box < creation_recording_list_box >();
   }


   // 0xAABBGGRR.
   unsigned int word(const ::color::color & color)
   {
      return (unsigned int) color.m_uchRed | ((unsigned int) color.m_uchGreen << 8) | ((unsigned int) color.m_uchBlue << 16) | ((unsigned int) color.m_uchAlpha << 24);
   }


   std::string rectangle_text(const ::rectangle_i32 & r)
   {
      return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
   }


   void move_mouse_to(::user::list_box * plist, const ::point_i32 & point)
   {
      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());
      pmouse->m_emessage = ::e_message_mouse_move;
      pmouse->m_pointClient = point;
      plist->message_handler(pmouse);
   }


} // namespace


TEST(ListBox, AnEmptyListMeasuresTwentyByNothingAndKeepsTheEditRowOfAnEditableOwner)
{

   list_fixture fixture;

   auto plist = lone_list();

   ::size_i32 size{ -1, -1 };

   plist->calculate_list_size(fixture.m_pgraphics, size);

   EXPECT_EQ(size, (::size_i32{ 20, 0 })) << "no owner";

   EXPECT_TRUE(plist->m_pscrolllayoutY->state(::user::e_layout_sketch).m_bEnabled) << "a list scrolls vertically";

   fixture.m_plist->on_layout_content(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_plist->m_sizeList, (::size_i32{ 20, 8 })) << "laying out the content measures";

   EXPECT_EQ(fixture.m_plist->get_total_size(::user::e_layout_design), (::size_type < double >{ 20.0, 8.0 })) << "and sets the scrolled size";

   fixture.m_plist->calculate_list_size(fixture.m_pgraphics, size);

   EXPECT_EQ(size, (::size_i32{ 20, 8 })) << "line height 0 + 4, row 2 x 2 + 4";

   EXPECT_EQ(fixture.m_plist->hit_test_element({ 10, 4 })->m_eelement, ::e_element_edit_row);

   plist->finalize();

}


TEST(ListBox, RowsTakeTheTallestWholeExtentPlusFourAndTheWidestPlusTwenty)
{

   list_fixture fixture({ "alpha", "beta", "gamma" }, false);

   fixture.m_pgraphics->m_mapExtent = { { "alpha", { 100.5, 12.0 } }, { "beta", { 30.0, 15.6 } }, { "gamma", { 60.0, 10.0 } } };

   ::size_i32 size{};

   fixture.m_plist->calculate_list_size(fixture.m_pgraphics, size);

   EXPECT_DOUBLE_EQ(fixture.m_plist->m_dLineHeight, 19.0);

   EXPECT_EQ(fixture.m_plist->get_item_height(), 23);

   EXPECT_EQ(size, (::size_i32{ 124, 3 * 23 })) << "(int) (4 + 100.5) + 20";

}


TEST(ListBox, TheMinimumRowCountCountsTheEditRow)
{

   struct case_t { int iRows; int iMinimum; bool bEditable; int iHeightRows; };

   const case_t cases[] = { { 3, 5, true, 5 }, { 7, 5, true, 8 }, { 3, 5, false, 5 }, { 3, 0, true, 4 }, { 7, 0, false, 7 } };

   for (const auto & c : cases)
   {

      std::vector < const char * > straRow(c.iRows, "row");

      list_fixture fixture(straRow, c.bEditable);

      fixture.m_plist->m_iMinimumRowCount = c.iMinimum;

      ::size_i32 size{};

      fixture.m_plist->calculate_list_size(fixture.m_pgraphics, size);

      EXPECT_EQ(size.cy, c.iHeightRows * fixture.m_plist->get_item_height()) << c.iRows << " rows, minimum " << c.iMinimum << ", editable " << c.bEditable;

   }

}


TEST(ListBox, APointOnTheLineBetweenRowsHitsTheUpperRowAndTheRowItemIsKept)
{

   list_fixture fixture({ "a", "b", "c" }, false);

   fixture.m_plist->m_dLineHeight = 16.0;

   const int h = fixture.m_plist->get_item_height();

   ASSERT_EQ(h, 20);

   struct case_t { ::point_i32 point; ::enum_element eelement; long long iItem; };

   const case_t cases[] = { { { 0, 0 }, ::e_element_item, 0 }, { { 200, h }, ::e_element_item, 0 }, { { 5, h + 1 }, ::e_element_item, 1 }, { { 5, 3 * h }, ::e_element_item, 2 }, { { 201, 5 }, ::e_element_none, -1 }, { { 5, 3 * h + 1 }, ::e_element_none, -1 } };

   for (const auto & c : cases)
   {

      auto pitem = fixture.m_plist->hit_test_element(c.point);

      EXPECT_EQ(pitem->m_eelement, c.eelement) << c.point.x << ", " << c.point.y;

      EXPECT_EQ(pitem->m_iItem, c.iItem) << c.point.x << ", " << c.point.y;

   }

   auto pitemFirst = fixture.m_plist->hit_test_element({ 5, h + 5 });

   EXPECT_EQ(fixture.m_plist->hit_test_element({ 6, h + 9 }).m_p, pitemFirst.m_p) << "the same row item object";

   EXPECT_EQ(pitemFirst->m_rectangleStored, (::rectangle_i32{ 0, h, 200, 2 * h }));

}


TEST(ListBox, TheDropDownGoesBelowOrAboveTheOwnerInsideTheWorkArea)
{

   struct case_t { ::rectangle_i32 rectangleOwner; ::size_i32 size; ::rectangle_i32 rectangleList; };

   const case_t cases[] =
   {
      { { 100, 900, 300, 925 }, { 150, 200 }, { 100, 700, 320, 900 } },
      { { 100, 600, 300, 625 }, { 150, 500 }, { 100, 624, 300, 1016 } },
      { { 1800, 100, 1900, 125 }, { 300, 200 }, { 1596, 124, 1896, 325 } },
      { { -50, 100, 50, 125 }, { 80, 100 }, { 0, 124, 100, 225 } },
      { { 100, 100, 300, 125 }, { 150, 100 }, { 100, 124, 300, 225 } },
   };

   const ::rectangle_i32 rectangleWorkArea{ 0, 0, 1920, 1040 };

   for (const auto & c : cases)
   {

      const auto r = ::user::list_box::fit_drop_down(::user::list_box::drop_down_start(c.rectangleOwner, c.size), c.rectangleOwner, c.size, rectangleWorkArea, 24);

      EXPECT_EQ(rectangle_text(r), rectangle_text(c.rectangleList)) << rectangle_text(c.rectangleOwner);

   }

}


TEST(ListBox, DroppingDownTracesTenStepsAndSeedsTheOwnersHoverItem)
{

   ::interaction_test::screen_scope screen{ { { 0, 0, 1920, 1080 } } };

   screen.m_pdisplay->m_rectangleaWorkspace = { { 0, 0, 1920, 1040 } };

   register_list_box < traced_list_box >();

   auto pcombo = ::interaction_test::new_element < ::user::combo_box >();

   pcombo->add_item("a", {});

   auto plist = dynamic_cast < traced_list_box * >(pcombo->m_plistbox.m_p);

   ASSERT_NE(plist, nullptr);

   plist->on_drop_down({ 100, 900, 300, 925 }, { 150, 200 });

   std::vector < std::string > straDropDown;

   for (auto & str : plist->m_straTrace)
   {

      if (str.find("on_drop_down (") != std::string::npos)
      {

         straDropDown.push_back(str.substr(str.find(' ') + 1));

      }

   }

   ASSERT_EQ(straDropDown.size(), 10u);

   EXPECT_EQ(straDropDown[0], "on_drop_down (1) : xy(100, 924)-wh(200, 201)");

   EXPECT_EQ(straDropDown[2], "on_drop_down (3) : xy(100, 700)-wh(220, 200)");

   EXPECT_EQ(straDropDown[9], "on_drop_down (10) : xy(100, 700)-wh(220, 200)");

   ASSERT_TRUE(pcombo->m_pitemHover);

   EXPECT_EQ(pcombo->m_pitemHover->m_iItem, 0) << "a new row item 0 while nothing is current";

   EXPECT_EQ(plist->m_layout.sketch().m_point, (::point_i32{ 100, 700 }));

   register_list_box < ::user::list_box >();

   ::pointer < ::user::list_box > plistKept = plist;

   pcombo->finalize();

   EXPECT_EQ(plistKept->m_pcombo.m_p, nullptr) << "the list's end lets its owner go";

}


TEST(ListBox, TheWindowingSaysWhetherTheDropDownGetsAWindowOfItsOwnOrLivesInTheOwnersParent)
{

   for (bool bOwnWindow : { true, false })
   {

      ::interaction_test::screen_scope screen{ { { 0, 0, 1920, 1080 } } };

      screen.m_pdisplay->m_rectangleaWorkspace = { { 0, 0, 1920, 1040 } };

      answer_drop_down_windows(screen, bOwnWindow);

      auto pparent = ::interaction_test::new_element < ::user::interaction >();

      auto pcombo = ::interaction_test::new_element < ::user::combo_box >();

      pcombo->set_parent(pparent);

      pcombo->add_item("a", {});

      auto plist = dynamic_cast < creation_recording_list_box * >(pcombo->m_plistbox.m_p);

      ASSERT_NE(plist, nullptr);

      plist->on_drop_down({ 100, 100, 300, 125 }, { 150, 200 });

      EXPECT_EQ(plist->m_straCreation, (std::vector < std::string >{ bOwnWindow ? "own window" : "child of the owner's parent" })) << "own window " << bOwnWindow;

      EXPECT_EQ(plist->m_layout.sketch().m_edisplay, ::e_display_normal) << "own window " << bOwnWindow;

      EXPECT_EQ(plist->m_layout.sketch().m_activation.m_iKind, 1) << "own window " << bOwnWindow;

      register_list_box < ::user::list_box >();

      pcombo->finalize();

      pparent->finalize();

   }

}


TEST(ListBox, AListWithoutAParentHearsOfItsVisibilityChanges)
{

   auto plist = lone_list();

   plist->m_layout.sketch().m_edisplay = ::e_display_normal;

   plist->sketch_to_lading();

   bool bPositionChanged = false;

   bool bVisualChanged = false;

   plist->lading_to_layout(bPositionChanged, bVisualChanged);

   EXPECT_NE(plist->m_eflag & ::user::e_flag_shown_a, 0u) << "shown";

   plist->m_layout.sketch().m_edisplay = ::e_display_none;

   plist->sketch_to_lading();

   plist->lading_to_layout(bPositionChanged, bVisualChanged);

   EXPECT_EQ(plist->m_eflag & ::user::e_flag_shown_a, 0u) << "hidden";

}


TEST(ListBox, ADropDownInAWindowOfItsOwnIsVisibleAndJoinsTheSessionsShownListsWithoutAParent)
{

   for (bool bLinkOnly : { true, false })
   {

      ::interaction_test::screen_scope screen{ { { 0, 0, 1920, 1080 } } };

      auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());

      screen.m_psystem->set_session(0, psession);

      answer_drop_down_windows(screen, true);

      auto pcombo = ::interaction_test::new_element < ::user::combo_box >();

      pcombo->add_item("a", {});

      auto plist = dynamic_cast < creation_recording_list_box * >(pcombo->m_plistbox.m_p);

      ASSERT_NE(plist, nullptr);

      if (bLinkOnly)
      {

         plist->m_eflag |= ::user::e_flag_parent_link_only;

      }

      plist->on_drop_down({ 100, 100, 300, 125 }, { 150, 200 });

      EXPECT_EQ(plist->is_this_visible(), bLinkOnly) << "linked to its owner only " << bLinkOnly;

      bool bPositionChanged = false;

      bool bVisualChanged = false;

      plist->sketch_to_lading();

      plist->lading_to_layout(bPositionChanged, bVisualChanged);

      auto shown = [&] { std::scoped_lock lock(psession->m_mutexDropDown); return std::count_if(psession->m_interactionaDropDown.begin(), psession->m_interactionaDropDown.end(), [&](const auto & p) { return p.m_p == (::user::interaction *) plist; }); };

      EXPECT_EQ(shown(), 1) << "shown, without a parent; linked to its owner only " << bLinkOnly;

      plist->hide();

      plist->sketch_to_lading();

      plist->lading_to_layout(bPositionChanged, bVisualChanged);

      EXPECT_EQ(shown(), 0) << "hidden; linked to its owner only " << bLinkOnly;

      register_list_box < ::user::list_box >();

      pcombo->finalize();

      psession->m_interactionaDropDown.clear();

   }

}


TEST(ListBox, WithoutAMonitorAndWithoutAParentTheMainWorkAreaServes)
{

   ::interaction_test::screen_scope screen{ { { 0, 0, 1920, 1080 } } };

   screen.m_pdisplay->m_rectangleaWorkspace = { { 0, 0, 1920, 1040 } };

   list_fixture fixture({ "a" });

   fixture.m_plist->on_drop_down({ 5000, 5000, 5200, 5025 }, { 150, 200 });

   const auto & state = fixture.m_plist->m_layout.sketch();

   EXPECT_EQ(state.m_point, (::point_i32{ 1676, 4800 })) << "above the owner, moved left into the main work area, no parent offset";

}


TEST(ListBox, ArrowKeysStopAtTheEndsAndReturnChoosesTheHoverRowAsTheUser)
{

   list_fixture fixture({ "a", "b", "c" }, false);

   auto plistener = ::pointer < current_item_listener >::adopt(new current_item_listener());

   fixture.m_pcombo->add_listener(plistener);

   fixture.m_pcombo->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, 2));

   auto pitemBefore = fixture.m_pcombo->m_pitemHover;

   fixture.key(::user::e_key_down);

   EXPECT_EQ(fixture.m_pcombo->m_pitemHover->m_iItem, 2) << "Down on the last row";

   EXPECT_NE(fixture.m_pcombo->m_pitemHover.m_p, pitemBefore.m_p) << "a new item is still set";

   fixture.key(::user::e_key_up);

   fixture.key(::user::e_key_up);

   fixture.key(::user::e_key_up);

   EXPECT_EQ(fixture.m_pcombo->m_pitemHover->m_iItem, 0) << "Up on row 0";

   fixture.key(::user::e_key_down);

   fixture.m_plist->display(::e_display_normal);

   auto pkey = fixture.key(::user::e_key_return);

   EXPECT_FALSE(pkey->m_bHandled);

   EXPECT_EQ(plistener->m_iaItem, (std::vector < long long > { 1 }));

   EXPECT_EQ(plistener->m_uaFlags, (std::vector < unsigned long long > { 0x100000 }));

   EXPECT_EQ(fixture.m_pcombo->get_current_item_text(), "b");

   EXPECT_FALSE(::user::interaction::is_shown_display(fixture.m_plist->m_layout.sketch().m_edisplay)) << "closed after Return";

   fixture.m_plist->display(::e_display_normal);

   fixture.key(::user::e_key_escape);

   EXPECT_FALSE(::user::interaction::is_shown_display(fixture.m_plist->m_layout.sketch().m_edisplay)) << "closed by Escape";

}


TEST(ListBox, AFocusLossHidesTheListOnlyFromThreeTenthsOfASecondAfterTheDropDown)
{

   struct case_t { long long iNanosecondsAgo; bool bHidden; };

   const case_t cases[] = { { 290'000'000, false }, { 300'000'000, true }, { 2'000'000'000, true } };

   for (const auto & c : cases)
   {

      list_fixture fixture({ "a" });

      fixture.m_plist->m_eflag |= ::user::e_flag_creation_finished;

      fixture.m_plist->display(::e_display_normal);

      fixture.m_pcombo->m_timeLastDropDown = ::veru::time::now() - ::veru::time(0, c.iNanosecondsAgo);

      fixture.m_plist->on_kill_keyboard_focus();

      EXPECT_EQ(!::user::interaction::is_shown_display(fixture.m_plist->m_layout.sketch().m_edisplay), c.bHidden) << c.iNanosecondsAgo;

      EXPECT_EQ(fixture.m_plist->m_timeHidden.m_iSecond != 0 || fixture.m_plist->m_timeHidden.m_iNanosecond != 0, c.bHidden) << c.iNanosecondsAgo;

      EXPECT_NE(fixture.m_plist->m_timeLastKillFocus.m_iSecond, 0);

   }

}


TEST(ListBox, TheCloseMessageHidesTheListAndKeepsIt)
{

   list_fixture fixture({ "a" });

   fixture.m_plist->m_eflag |= ::user::e_flag_created;

   fixture.m_plist->display(::e_display_normal);

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_close));

   fixture.m_plist->message_handler(pmessage);

   EXPECT_TRUE(pmessage->m_bHandled);

   EXPECT_FALSE(::user::interaction::is_shown_display(fixture.m_plist->m_layout.sketch().m_edisplay));

   EXPECT_TRUE(fixture.m_plist->m_eflag & ::user::e_flag_created) << "the list stays";

   EXPECT_EQ(fixture.m_pcombo->m_plistbox.m_p, fixture.m_plist.m_p);

   // The list's window never takes the activation this way: handled, with result 0.
   auto pactivate = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_activate));

   pactivate->m_lresult = 5;

   fixture.m_plist->message_handler(pactivate);

   EXPECT_TRUE(pactivate->m_bHandled);

   EXPECT_EQ(pactivate->m_lresult, 0);

}


TEST(ListBox, FindIgnoresCaseButSelectingByTextDoesNot)
{

   list_fixture fixture({ "Alpha", "Beta" }, false);

   EXPECT_FALSE(fixture.m_plist->m_bCaseSensitive);

   EXPECT_EQ(fixture.m_plist->find_item("BETA"), 1);

   fixture.m_plist->set_current_item_by_text("BETA", {});

   EXPECT_EQ(fixture.m_pcombo->current_item().m_p, nullptr) << "no case-blind select";

   fixture.m_plist->set_current_item_by_text("Beta", {});

   EXPECT_EQ(fixture.m_pcombo->get_current_item_text(), "Beta");

   fixture.m_plist->set_current_item_by_text("Alpha", {});

   EXPECT_EQ(fixture.m_pcombo->get_current_item_text(), "Alpha") << "the first row too";

   fixture.m_plist->m_bCaseSensitive = true;

   EXPECT_EQ(fixture.m_plist->find_item("BETA"), -1);

}


TEST(ListBox, InsertAtTheCountAppendsWithANullIdAndBadIndexesAnswerMinusOne)
{

   list_fixture fixture({ "a", "b" }, false);

   auto plist = fixture.m_plist;

   EXPECT_EQ(plist->insert_item(2, "c"), 2);

   EXPECT_EQ(plist->m_atomaItem.size(), 3u);

   EXPECT_EQ(plist->m_atomaItem[2].m_etype, ::e_atom_null);

   EXPECT_EQ(plist->insert_item(-1, "x"), -1);

   EXPECT_EQ(plist->insert_item(4, "x"), -1);

   EXPECT_EQ(plist->delete_item(3), -1) << "delete at the count";

   EXPECT_EQ(plist->delete_item(0), 0);

   EXPECT_EQ(plist->m_straItem.get_count(), 2);

   EXPECT_EQ(plist->m_atomaItem.size(), 2u);

   ::string str = "left";

   EXPECT_FALSE(plist->get_item_text(2, str));

   EXPECT_TRUE(str.is_empty());

   plist->set_current_item_by_atom(::atom("b"), {});

   EXPECT_EQ(plist->get_current_item_atom(), ::atom("b"));

   plist->reset_items();

   EXPECT_EQ(plist->item_count(), 0);

   EXPECT_EQ(plist->get_current_item_atom().m_etype, ::e_atom_null) << "the current row is gone";

}


TEST(ListBox, RowsDrawTheirStateColoursAndTheFrame)
{

   list_fixture fixture({ "a", "b", "c" }, false);

   auto pstyle = ::pointer < coded_style >::adopt(new coded_style());

   fixture.m_pgraphics->m_pstyle = pstyle;

   fixture.m_plist->m_dLineHeight = 16.0;

   fixture.m_plist->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, 1));

   fixture.m_plist->m_pitemFirstCurrent = ::pointer < ::item >::adopt(new ::item(::e_element_item, 2));

   // The element's content drawing is the list's drawing.
   fixture.m_plist->_001OnDraw(fixture.m_pgraphics);

   std::vector < unsigned int > uaFill;

   for (auto & call : fixture.m_pgraphics->m_calla)
   {

      if (call.m_strName == "fill_rectangle")
      {

         uaFill.push_back(word(call.m_color));

      }

   }

   const std::vector < unsigned int > uaExpected = { 0xFF001000u, 0xFF000C00u, 0xFF000C02u, 0xFF000C01u };

   EXPECT_EQ(uaFill, uaExpected) << "background, then rows: none, hover, current";

   ASSERT_EQ(fixture.m_pgraphics->m_straText, (std::vector < std::string > { "a", "b", "c" }));

   EXPECT_EQ(word(fixture.m_pgraphics->m_coloraText[1]), 0xFF000B02u);

   EXPECT_EQ(fixture.m_pgraphics->m_rectangleaText[0], (::rectangle_type < double >{ 4.0, 2.0, 196.0, 18.0 }));

   EXPECT_EQ(fixture.m_pgraphics->m_iaAlign[0], 3);

   auto plistTraced = ::interaction_test::new_element < traced_list_box >();

   plistTraced->m_layout.state(::user::e_layout_design).m_size = { 200, 300 };

   plistTraced->m_dLineHeight = 16.0;

   plistTraced->add_item("a", {});

   plistTraced->add_item("b", {});

   plistTraced->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, 1));

   plistTraced->draw_list(fixture.m_pgraphics);

   EXPECT_EQ(std::count_if(plistTraced->m_straTrace.begin(), plistTraced->m_straTrace.end(), [](const std::string & str) { return str.ends_with(" hover_item : 1"); }), 1) << "the hover row drawn is traced";

   plistTraced->finalize();

}


// The graphics thread draws while the user thread changes the rows; under the address sanitizer
// a row text read while it is freed fails the run.
TEST(ListBox, DrawingWhileAnotherThreadAddsInsertsAndDeletesRowsReadsOnlyLiveRows)
{

   list_fixture fixture({ "a", "b", "c" }, false);

   auto plist = fixture.m_plist;

   plist->m_dLineHeight = 16.0;

   ::control_test::drawing_thread drawing(fixture.m_pgraphics, [plist](::draw2d::graphics * pgraphics) { plist->draw_list(pgraphics); });

   // Rows long enough to live on the heap, so each deletion frees a text.
   const ::string strRow("a row whose text is far longer than any short-string buffer holds");

   for (int i = 0; i < 5000 || drawing.m_iDraws < 10; i++)
   {

      // The choice follows its row through the changes below, each freeing the item it replaces.
      fixture.m_pcombo->set_current_item_by_index(1, {});

      plist->add_item(strRow, ::atom("x"));

      plist->insert_item(0, strRow);

      plist->delete_item(plist->item_count() - 1);

      plist->delete_item(0);

      plist->reset_items();

      for (auto psz : { "a", "b", "c" })
      {

         plist->add_item(psz, ::atom(psz));

      }

   }

   drawing.stop();

   EXPECT_EQ(plist->item_count(), 3);

   ::string strText;

   EXPECT_TRUE(plist->get_item_text(2, strText));

   EXPECT_EQ(std::string(strText.c_str()), "c");

}


// The graphics thread draws the list while the user thread moves the hover of an editable combo
// box's list between the free band and a row, or changes the choice of a list of its own: each
// change frees the item it replaces, which the drawing copies. Under the address sanitizer a
// freed item read fails the run.
TEST(ListBox, DrawingWhileTheHoverOrTheChoiceChangesCopiesOnlyLiveItems)
{

   struct case_t { const char * pszChange; bool bOwner; bool bHover; void (* change)(::user::list_box *, int); };

   const case_t cases[] =
   {
      { "the hover moves between the free band and a row", true, true, [](::user::list_box * plist, int i) { move_mouse_to(plist, { 50, i % 2 ? 30 : 5 }); } },
      { "the choice changes", false, false, [](::user::list_box * plist, int i) { plist->set_current_item_by_index(i % 2, {}); } },
      { "the choice goes through the combo box", true, false, [](::user::list_box * plist, int i) { plist->m_pcombo->set_current_item(::pointer < ::item >::adopt(new ::item(::e_element_item, i % 2)), {}); } },
   };

   for (const auto & c : cases)
   {

      list_fixture fixture({ "a", "b" });

      auto plist = c.bOwner ? fixture.m_plist : lone_list();

      if (!c.bOwner)
      {

         plist->add_item("a", ::atom("a"));

         plist->add_item("b", ::atom("b"));

      }

      plist->m_dLineHeight = 16.0;

      {

         ::control_test::drawing_thread drawing(fixture.m_pgraphics, [plist](::draw2d::graphics * pgraphics) { plist->draw_list(pgraphics); });

         // A fixed time: the race is a few instructions wide.
         const auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);

         for (int i = 0; std::chrono::steady_clock::now() < timeEnd || drawing.m_iDraws < 10; i++)
         {

            c.change(plist, i);

         }

      }

      EXPECT_TRUE(::item::is_set(c.bHover ? plist->m_pitemHover : plist->current_item())) << c.pszChange << ": the changes reached the list";

      if (!c.bOwner)
      {

         plist->finalize();

      }

   }

}


TEST(ListBox, TheStyleGivesRowsTheTextColourAndAStateBand)
{

   ::interaction_test::screen_scope screen;

   auto pstyle = ::pointer < ::user::style >::adopt(new ::user::style());

   auto plist = lone_list();

   const unsigned int uText = pstyle->get_color(plist, ::e_element_text, 0);

   EXPECT_NE(uText >> 24, 0u) << "opaque text";

   struct case_t { int iState; unsigned int uBackground; };

   const case_t cases[] = { { 0, 0u }, { 1, 0x80B46432u }, { 2, 0x80787878u }, { 3, 0x809C6C4Eu } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pstyle->get_color(plist, ::e_element_item_text, c.iState), uText) << c.iState;

      EXPECT_EQ(pstyle->get_color(plist, ::e_element_item_background, c.iState), c.uBackground) << c.iState;

   }

   plist->finalize();

   pstyle->finalize();

}


TEST(ListBox, OnlyTheRowsInTheShownBandAreDrawn)
{

   std::vector < const char * > straRow(100, "row");

   list_fixture fixture(straRow, false);

   fixture.m_plist->m_dLineHeight = 16.0;

   fixture.m_plist->draw_list(fixture.m_pgraphics);

   EXPECT_EQ(fixture.m_pgraphics->m_straText.size(), 16u) << "rows 0 to 15 of 20 px meet the 300 px band";

}


TEST(ListBox, HidingThePopupHidesAShownListAndAnswersTrueInEveryCase)
{

   list_fixture fixture({ "a" });

   EXPECT_TRUE(fixture.m_plist->hide_popup()) << "not shown: nothing to do";

   EXPECT_FALSE(::user::interaction::is_shown_display(fixture.m_plist->m_layout.sketch().m_edisplay));

   fixture.m_plist->display(::e_display_normal);

   EXPECT_TRUE(fixture.m_plist->hide_popup());

   EXPECT_EQ(fixture.m_plist->m_layout.sketch().m_edisplay, ::e_display_hide);

}


TEST(ListBox, ArrowKeysFromAnyHoverRowStayInsideTheRows)
{

   struct case_t { int iRows; long long iHover; ::user::enum_key ekey; long long iHoverAfter; };

   const case_t cases[] =
   {
      { 3, LLONG_MAX, ::user::e_key_down, 2 },
      { 3, INT_MAX, ::user::e_key_down, 2 },
      { 3, LLONG_MIN, ::user::e_key_up, 0 },
      { 3, INT_MIN, ::user::e_key_up, 0 },
      { 3, -1, ::user::e_key_down, 0 },
      { 3, LLONG_MIN, ::user::e_key_down, LLONG_MIN + 1 },
      { 3, LLONG_MAX, ::user::e_key_up, LLONG_MAX - 1 },
      { 0, 0, ::user::e_key_down, -1 },
      { 0, -1, ::user::e_key_up, 0 },
   };

   for (const auto & c : cases)
   {

      list_fixture fixture(std::vector < const char * > (c.iRows, "row"), false);

      fixture.m_pcombo->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, c.iHover));

      fixture.key(c.ekey);

      EXPECT_EQ(fixture.m_pcombo->m_pitemHover->m_iItem, c.iHoverAfter) << c.iRows << " rows, hover " << c.iHover << ", key " << (int) c.ekey;

   }

}


TEST(ListBox, ReturnOnAnEmptyListChoosesNothingAndCloses)
{

   list_fixture fixture({}, false);

   auto plistener = ::pointer < current_item_listener >::adopt(new current_item_listener());

   fixture.m_pcombo->add_listener(plistener);

   fixture.m_pcombo->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, 0));

   fixture.m_plist->display(::e_display_normal);

   fixture.key(::user::e_key_return);

   EXPECT_EQ(fixture.m_pcombo->current_item().m_p, nullptr) << "no row 0 to choose";

   EXPECT_TRUE(plistener->m_iaItem.empty());

   EXPECT_FALSE(::user::interaction::is_shown_display(fixture.m_plist->m_layout.sketch().m_edisplay)) << "closed after Return";

   fixture.m_pcombo->add_item("late", ::atom("late"));

   EXPECT_EQ(std::string(fixture.m_pcombo->get_current_item_text().c_str()), "") << "a row added later is not chosen";

}


TEST(ListBox, TheChoiceKeepsToItsRowWhileRowsComeAndGo)
{

   enum enum_change { e_change_delete, e_change_insert, e_change_reset };

   struct case_t { enum_change echange; long long iItem; long long iAnswer; const char * pszCurrent; };

   // The rows a, b, c with b chosen.
   const case_t cases[] =
   {
      { e_change_delete, 1, 1, "" },
      { e_change_delete, 0, 0, "b" },
      { e_change_delete, 2, 2, "b" },
      { e_change_insert, 0, 0, "b" },
      { e_change_insert, 1, 1, "b" },
      { e_change_insert, 2, 2, "b" },
      { e_change_insert, 3, 3, "b" },
      { e_change_reset, 0, 0, "" },
   };

   for (const auto & c : cases)
   {

      list_fixture fixture({ "a", "b", "c" }, false);

      fixture.m_pcombo->set_current_item_by_index(1, {});

      long long iAnswer = 0;

      switch (c.echange)
      {
      case e_change_delete: iAnswer = fixture.m_pcombo->delete_item(c.iItem); break;
      case e_change_insert: iAnswer = fixture.m_pcombo->insert_item(c.iItem, "new"); break;
      case e_change_reset: fixture.m_pcombo->reset_items(); break;
      }

      EXPECT_EQ(iAnswer, c.iAnswer) << "change " << (int) c.echange << " at " << c.iItem;

      EXPECT_EQ(std::string(fixture.m_pcombo->get_current_item_text().c_str()), c.pszCurrent) << "change " << (int) c.echange << " at " << c.iItem;

      EXPECT_EQ(std::string(fixture.m_pcombo->get_current_item_atom().as_string().c_str()), *c.pszCurrent ? c.pszCurrent : "(null)") << "change " << (int) c.echange << " at " << c.iItem;

      EXPECT_EQ(fixture.m_pcombo->current_item().m_p, fixture.m_plist->current_item().m_p) << "the list and its owner hold the same choice";

      fixture.m_pcombo->add_item("d", ::atom("d"));

      fixture.m_pcombo->add_item("e", ::atom("e"));

      EXPECT_EQ(std::string(fixture.m_pcombo->get_current_item_text().c_str()), c.pszCurrent) << "rows added later are not chosen; change " << (int) c.echange << " at " << c.iItem;

   }

}


namespace
{


   // A list that claims more rows than a 32-bit row top can reach.
   class claimed_list_box :
      public ::user::list_box
   {
   public:


      long long item_count() override { return 1LL << 31; }


   };


} // namespace


TEST(ListBox, APointAboveAVeryLongListHitsNoRowAndOneOnItHitsItsRow)
{

   list_fixture fixture;

   auto plist = ::interaction_test::new_element < claimed_list_box >();

   plist->m_layout.state(::user::e_layout_design).m_size = { 200, 300 };

   plist->m_dLineHeight = 19.0;

   EXPECT_EQ(plist->hit_test_element({ 10, -30 })->m_eelement, ::e_element_none) << "no row far down wraps onto a point above the list";

   auto pitem = plist->hit_test_element({ 10, 100 });

   EXPECT_EQ(pitem->m_eelement, ::e_element_item);

   EXPECT_EQ(pitem->m_iItem, 4) << "rows of 23 from the top";

   plist->finalize();

}


namespace
{


   void send_mouse(::user::list_box * plist, ::enum_message emessage, const ::point_i32 & point, bool bHandledExpected, const char * pszWhat)
   {
      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());
      pmouse->m_emessage = emessage;
      pmouse->m_pointClient = point;
      plist->message_handler(pmouse);
      EXPECT_EQ(pmouse->m_bHandled, bHandledExpected) << pszWhat;
   }


} // namespace


TEST(ListBox, APressAndReleaseOnOneRowChooseItAndOtherButtonsCloseTheListOnlyOutsideIt)
{

   list_fixture fixture({ "a", "b", "c" }, false);

   auto plist = fixture.m_plist;

   plist->m_dLineHeight = 16.0;

   auto plistener = ::pointer < current_item_listener >::adopt(new current_item_listener());

   fixture.m_pcombo->add_listener(plistener);

   // Its creation makes the list hear its own clicks.
   plist->message_handler(::pointer < ::message::message >::adopt(new ::message::message(::e_message_create)));

   plist->display(::e_display_normal);

   send_mouse(plist, ::e_message_left_button_down, { 10, 5 }, true, "a press on row 0");

   send_mouse(plist, ::e_message_left_button_up, { 10, 50 }, false, "released on row 2");

   EXPECT_TRUE(plistener->m_iaItem.empty()) << "a press and a release on other rows choose nothing";

   send_mouse(plist, ::e_message_left_button_down, { 10, 100 }, false, "a press below the rows");

   send_mouse(plist, ::e_message_left_button_up, { 10, 100 }, false, "released below the rows");

   EXPECT_TRUE(plistener->m_iaItem.empty());

   send_mouse(plist, ::e_message_right_button_down, { 10, 100 }, true, "a right press inside");

   EXPECT_TRUE(::user::interaction::is_shown_display(plist->m_layout.sketch().m_edisplay)) << "a press inside keeps the list";

   send_mouse(plist, ::e_message_left_button_down, { 10, 25 }, true, "a press on row 1");

   send_mouse(plist, ::e_message_left_button_up, { 10, 25 }, true, "released on row 1");

   EXPECT_EQ(plistener->m_iaItem, (std::vector < long long > { 1 }));

   EXPECT_EQ(plistener->m_uaFlags, (std::vector < unsigned long long > { 0x100000 })) << "as the user";

   EXPECT_FALSE(::user::interaction::is_shown_display(plist->m_layout.sketch().m_edisplay)) << "a chosen row closes the list";

   plist->display(::e_display_normal);

   send_mouse(plist, ::e_message_middle_button_down, { 250, 10 }, true, "a middle press outside");

   EXPECT_FALSE(::user::interaction::is_shown_display(plist->m_layout.sketch().m_edisplay)) << "a press outside closes the list";

   // A click raised by another element is not the list's.
   auto ptopic = ::pointer < ::extended_topic >::initialize_new(plist, new ::extended_topic(::atom(1, 0x40000006)));

   ptopic->m_pparticleElement = fixture.m_pcombo;

   ptopic->m_pparticleA = ::pointer < ::item >::adopt(new ::item(::e_element_item, 2));

   plist->handle_topic(ptopic, nullptr);

   EXPECT_EQ(plistener->m_iaItem, (std::vector < long long > { 1 })) << "a foreign click chooses nothing";

   auto plone = lone_list();

   send_mouse(plone, ::e_message_right_button_down, { 250, 10 }, true, "outside a list without an owner");

   plone->finalize();

}


namespace
{


   // An element whose host is the one the test names.
   class hosted_element :
      public ::user::interaction
   {
   public:


      ::user::interaction * m_puserinteractionHost = nullptr;


      ::user::interaction * get_host() override { return m_puserinteractionHost; }


   };


   // Counts the redraws the list asks for.
   class redraw_counting_list_box :
      public ::user::list_box
   {
   public:


      int m_iNeedRedraw = 0;
      int m_iPostRedraw = 0;
      int m_iLayoutPending = 0;
      int m_iFocusAsked = 0;


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {
         m_iNeedRedraw++;
         ::user::list_box::set_need_redraw(rectanglea, ptarget, procedure, bFlag);
      }

      void post_redraw(bool bAscendants) override
      {
         m_iPostRedraw++;
         ::user::list_box::post_redraw(bAscendants);
      }

      void set_layout_pending() override
      {
         m_iLayoutPending++;
         ::user::list_box::set_layout_pending();
      }

      void set_keyboard_focus() override
      {
         m_iFocusAsked++;
         ::user::list_box::set_keyboard_focus();
      }


   };


} // namespace


TEST(ListBox, AParentWhoseTopLevelHasAnotherHostRefusesTheListsWindow)
{

   list_fixture fixture;

   auto pparent = ::interaction_test::new_element < hosted_element >();

   auto phost = ::interaction_test::new_element < hosted_element >();

   EXPECT_TRUE(fixture.m_plist->check_create_parent(nullptr)) << "no parent";

   EXPECT_TRUE(fixture.m_plist->check_create_parent(pparent)) << "no host";

   pparent->m_puserinteractionHost = pparent;

   EXPECT_TRUE(fixture.m_plist->check_create_parent(pparent)) << "its own host";

   pparent->m_puserinteractionHost = phost;

   try
   {
      fixture.m_plist->check_create_parent(pparent);
      ADD_FAILURE() << "another host must refuse";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ((long long) exception.m_estatus, (long long) (int) 0x80000034);
   }

   pparent->m_puserinteractionHost = nullptr;

   pparent->finalize();

   phost->finalize();

}


TEST(ListBox, ClosingFocusingAndHidingAskForRedraws)
{

   list_fixture fixture({ "a", "b" }, false);

   auto plist = ::interaction_test::new_element < redraw_counting_list_box >();

   plist->m_layout.state(::user::e_layout_design).m_size = { 200, 300 };

   plist->display(::e_display_normal);

   int iAsked = plist->m_iNeedRedraw;

   plist->message_handler(::pointer < ::message::message >::adopt(new ::message::message(::e_message_close)));

   EXPECT_EQ(plist->m_iNeedRedraw - iAsked, 2) << "a close redraws the list beside hiding it";

   plist->m_pcombo = fixture.m_pcombo;

   fixture.m_pcombo->set_current_item_by_index(1, {});

   iAsked = plist->m_iNeedRedraw;

   plist->on_set_keyboard_focus();

   EXPECT_EQ(plist->m_iNeedRedraw - iAsked, 1) << "gaining the focus redraws the list";

   EXPECT_EQ(fixture.m_pcombo->m_pitemHover.m_p, fixture.m_pcombo->current_item().m_p) << "the owner's hover is its current item";

   plist->m_pcombo.release();

   plist->display(::e_display_normal);

   iAsked = plist->m_iNeedRedraw;

   const int iPosted = plist->m_iPostRedraw;

   EXPECT_TRUE(plist->hide_popup());

   EXPECT_EQ(plist->m_iNeedRedraw - iAsked, 2) << "hiding the popup redraws the list beside hiding it";

   EXPECT_EQ(plist->m_iPostRedraw - iPosted, 1) << "and posts the redraw";

   plist->add_item("a", {});

   plist->add_item("b", {});

   plist->set_current_item_by_index(1, {});

   iAsked = plist->m_iNeedRedraw;

   plist->delete_item(0);

   EXPECT_EQ(plist->m_iNeedRedraw - iAsked, 1) << "the choice following its row redraws the list";

   EXPECT_EQ(plist->current_item()->m_iItem, 0) << "without an owner too";

   plist->finalize();

}


TEST(ListBox, EnsuringARowVisibleScrollsItToTheTopOnlyForARowOfTheOwnerWhileTheListScrolls)
{

   list_fixture fixture(std::vector < const char * > (100, "row"), false);

   auto plist = fixture.m_plist;

   plist->m_dLineHeight = 16.0;

   plist->m_layout.sketch().m_size = { 200, 300 };

   plist->set_total_size(::size_i32{ 200, 2000 }, ::user::e_layout_sketch);

   ASSERT_TRUE(plist->m_pscrollbarY) << "a list taller than its view has a bar";

   ASSERT_TRUE(plist->m_pscrolllayoutY->state(::user::e_layout_sketch).m_bNeeded);

   struct case_t { long long iItem; double dOffset; };

   const case_t cases[] = { { 5, 100.0 }, { 0, 0.0 }, { 7, 140.0 }, { -1, 0.0 }, { 100, 0.0 }, { LLONG_MAX, 0.0 }, { LLONG_MIN, 0.0 } };

   for (const auto & c : cases)
   {

      plist->set_scroll_offset_y(60.0, ::user::e_layout_sketch);

      plist->ensure_item_visible(c.iItem);

      EXPECT_DOUBLE_EQ(plist->get_scroll_offset_y(::user::e_layout_sketch), c.dOffset) << "row " << c.iItem;

   }

}


TEST(ListBox, ItsCreateAndDestroyReachTheElementsHandlersAndShowingItWithAnOwnerFocusesIt)
{

   list_fixture fixture({ "a" }, false);

   auto plist = ::interaction_test::new_element < redraw_counting_list_box >();

   plist->message_handler(::pointer < ::message::message >::adopt(new ::message::message(::e_message_create)));

   EXPECT_EQ(plist->m_iLayoutPending, 1) << "the element's own create step";

   struct case_t { bool bShow; bool bOwner; int iFocus; };

   for (const auto & c : { case_t{ true, true, 1 }, case_t{ false, true, 0 }, case_t{ true, false, 0 } })
   {

      plist->m_pcombo = c.bOwner ? fixture.m_pcombo : nullptr;

      auto pshow = ::pointer < ::message::show_window >::adopt(new ::message::show_window());

      pshow->m_emessage = ::e_message_show_window;

      pshow->m_bShow = c.bShow;

      const int iFocus = plist->m_iFocusAsked;

      plist->message_handler(pshow);

      EXPECT_EQ(plist->m_iFocusAsked - iFocus, c.iFocus) << "show " << c.bShow << ", owner " << c.bOwner;

   }

   plist->m_pcombo.release();

   plist->message_handler(::pointer < ::message::message >::adopt(new ::message::message(::e_message_destroy)));

   EXPECT_TRUE(plist->m_eflag & ::user::e_flag_destroying) << "the element's own destroy step";

   plist->finalize();

}
