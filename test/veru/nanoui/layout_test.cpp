#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/group_layout.h"
#include "veru/nanoui/label.h"

#include <gtest/gtest.h>


namespace
{


   // A container with a layout and children of fixed sizes.
   class layout_fixture :
      public ::nanoui_test::fixture
   {
   public:


      ::nanoui_test::recording_context m_context;
      ::pointer < ::nanoui::Widget > m_pcontainer;


      explicit layout_fixture(::nanoui::Layout * playout)
      {
         m_pcontainer = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(m_pscreen.get()));
         m_pcontainer->m_playout = ::pointer < ::nanoui::Layout >::adopt(playout);
      }


      ::nanoui::Widget * child(int cx, int cy, bool bFixed = true)
      {
         auto pchild = add(m_pcontainer.get(), "c", { 0, 0, cx, cy });
         if (bFixed) pchild->set_fixed_size({ cx, cy });
         return pchild.get();
      }


   };


} // namespace


TEST(NanouiLayout, AVerticalBoxCountsMarginsSpacingAndATrailingSpacing)
{
   layout_fixture fixture(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_start, { 10, 10, 10, 10 }, 10));
   auto pa = fixture.child(40, 20);
   auto phidden = fixture.child(40, 500);
   phidden->set_visible(false);
   auto pb = fixture.child(60, 30);
   EXPECT_EQ(fixture.m_pcontainer->preferred_size(&fixture.m_context, true), (::size_type < int >{ 80, 90 }));
   fixture.m_pcontainer->m_size = { 200, 90 };
   fixture.m_pcontainer->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(pa->m_point, (::point_type < int >{ 10, 10 }));
   EXPECT_EQ(pb->m_point, (::point_type < int >{ 10, 40 }));
   EXPECT_EQ(phidden->m_point, (::point_type < int >{ 0, 0 })) << "hidden children are not moved";
}


TEST(NanouiLayout, BoxAlignmentPlacesAcrossTheDirectionAndFillStretches)
{
   struct case_t { ::nanoui::enum_alignment ealignment; int x; int cx; };
   for (auto c : { case_t{ ::nanoui::e_alignment_start, 10, 40 }, case_t{ ::nanoui::e_alignment_middle, 10 + (200 - 40 - 30) / 2, 40 },
      case_t{ ::nanoui::e_alignment_end, 200 - 20 - 40, 40 }, case_t{ ::nanoui::e_alignment_fill, 10, 200 - 10 - 20 } })
   {
      layout_fixture fixture(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, c.ealignment, { 10, 5, 20, 5 }, 0));
      auto pchild = fixture.child(40, 20, false);
      pchild->set_fixed_size({ 0, 20 });
      fixture.m_pcontainer->m_size = { 200, 100 };
      fixture.m_pcontainer->perform_layout(&fixture.m_context, true);
      EXPECT_EQ(pchild->m_point.x, c.x) << (int) c.ealignment;
      EXPECT_EQ(pchild->m_size.cx, c.cx) << (int) c.ealignment;
   }
}


TEST(NanouiLayout, AHorizontalBoxInATitledWindowStartsBelowTheHeader)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get(), "Tools"));
   pwindow->m_size = { 200, 100 };
   pwindow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_fill, { 4, 6, 4, 6 }, 0));
   auto pchild = fixture.add(pwindow.get(), "c", { 0, 0, 50, 20 });
   pchild->set_fixed_size({ 50, 0 });
   EXPECT_EQ(pwindow->preferred_size(&context, true).cy, 20 + 12 + 30);
   pwindow->perform_layout(&context, true);
   EXPECT_EQ(pchild->m_point, (::point_type < int >{ 4, 30 + 6 }));
   EXPECT_EQ(pchild->m_size.cy, 100 - 30 - 12);
}


TEST(NanouiLayout, AGroupIndentsAfterACaptionedLabelUntilAnEmptyOne)
{
   layout_fixture fixture(new ::nanoui::GroupLayout(10, 6));
   EXPECT_EQ(fixture.m_pcontainer->preferred_size(&fixture.m_context, true), (::size_type < int >{ 20, 20 })) << "no children: the margins";
   auto pheading = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(fixture.m_pcontainer.get(), "Group"));
   auto pa = fixture.child(30, 20, false);
   auto pend = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(fixture.m_pcontainer.get(), ""));
   auto pb = fixture.child(30, 20, false);
   EXPECT_EQ(fixture.m_pcontainer->preferred_size(&fixture.m_context, true), (::size_type < int >{ 52 + 20, 96 + 10 }));
   fixture.m_pcontainer->m_size = { 200, 200 };
   fixture.m_pcontainer->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(pheading->m_point, (::point_type < int >{ 10, 10 }));
   EXPECT_EQ(pa->m_point, (::point_type < int >{ 10 + 20, 10 + 20 + 6 }));
   EXPECT_EQ(pa->m_size.cx, 200 - 20 - 20);
   EXPECT_EQ(pend->m_point.y, 36 + 20 + 14);
   EXPECT_EQ(pb->m_point, (::point_type < int >{ 10, 70 + 0 + 6 }));
   EXPECT_EQ(pb->m_size.cx, 200 - 20);
}


TEST(NanouiLayout, AGridTakesOnlyVisibleChildrenAndSpreadsTheSpareRoom)
{
   layout_fixture fixture(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_fill, 5, 4));
   std::vector < ::nanoui::Widget * > children;
   for (int i = 0; i < 6; i++) children.push_back(fixture.child(20 + i, 10));
   children[1]->set_visible(false);
   ::numeric_array < int > iaWidth;
   ::numeric_array < int > iaHeight;
   auto pgrid = dynamic_cast < ::nanoui::GridLayout * >(fixture.m_pcontainer->m_playout.get());
   pgrid->compute_layout(&fixture.m_context, fixture.m_pcontainer.get(), iaWidth, iaHeight, true);
   ASSERT_EQ(iaWidth.get_count(), 2);
   ASSERT_EQ(iaHeight.get_count(), 3);
   EXPECT_EQ(iaWidth[0], 25) << "children 0, 3 and 5 in the first column";
   EXPECT_EQ(iaWidth[1], 24);
   const auto size = fixture.m_pcontainer->preferred_size(&fixture.m_context, true);
   EXPECT_EQ(size, (::size_type < int >{ 10 + 49 + 4, 10 + 30 + 8 }));
   // Stretching counts the spacing on every cell of an axis that qualifies: 67 wide against
   // 70 gives 3 spare units (1 each, the odd one to the first column); 52 high against 55.
   fixture.m_pcontainer->m_size = { 70, 55 };
   fixture.m_pcontainer->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(children[0]->m_point, (::point_type < int >{ 5, 5 }));
   EXPECT_EQ(children[0]->m_size.cx, 20) << "a fixed width stays";
   EXPECT_EQ(children[2]->m_point.x, 5 + 25 + 2 + 4) << "the first column got the odd unit";
   EXPECT_EQ(children[3]->m_point.y, 5 + 10 + 1 + 4);
   // Without children the grid is its margins and column spacing; a row of flat children adds no height.
   layout_fixture fixtureFlat(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_fill, 5, 4));
   EXPECT_EQ(fixtureFlat.m_pcontainer->preferred_size(&fixtureFlat.m_context, true), (::size_type < int >{ 10 + 4, 10 }));
   fixtureFlat.child(20, 0);
   fixtureFlat.child(20, 0);
   EXPECT_EQ(fixtureFlat.m_pcontainer->preferred_size(&fixtureFlat.m_context, true), (::size_type < int >{ 10 + 40 + 4, 10 }));
}


TEST(NanouiLabel, PreferredSizeMeasuresOneLineAndKeepsItUntilTheNextMeasure)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto plabel = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(fixture.m_pscreen.get(), "abc"));
   EXPECT_EQ(plabel->m_iFontSize, 16);
   EXPECT_EQ(plabel->preferred_size(&context, false), (::size_type < int >{ 0, 0 })) << "nothing measured yet";
   EXPECT_EQ(plabel->preferred_size(&context, true), (::size_type < int >{ 32, 20 }));
   plabel->m_strCaption = "abcdef";
   EXPECT_EQ(plabel->preferred_size(&context, false), (::size_type < int >{ 32, 20 }));
   auto pempty = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(fixture.m_pscreen.get(), ""));
   EXPECT_EQ(pempty->preferred_size(&context, true), (::size_type < int >{ 0, 0 }));
   auto pbig = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(fixture.m_pscreen.get(), "x", "icons", 50));
   EXPECT_EQ(pbig->m_iFontSize, 50);
   // A size of -1 is the theme's; the label's own children are drawn before its text.
   pbig->m_iFontSize = -1;
   auto pchild = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(pbig.get(), "inner"));
   pbig->m_size = { 100, 50 };
   pchild->m_size = { 50, 20 };
   context.m_calla.clear();
   pbig->draw(&context);
   EXPECT_EQ(context.calls("font_size").back(), "font_size 16");
   ASSERT_EQ(context.calls("text ").size(), 2u);
   EXPECT_EQ(context.calls("text ")[0].substr(0, 5), "text ") << context.calls("text ")[0];
   EXPECT_NE(context.calls("text ")[0].find("'inner'"), std::string::npos) << "the child first";
   // A label given no theme keeps what it has.
   auto pbare = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(nullptr, "bare"));
   pbare->set_theme(nullptr);
   EXPECT_EQ(pbare->m_iFontSize, -1);
}
