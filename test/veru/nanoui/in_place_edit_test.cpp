#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/exception/exception.h"
#include "veru/nanoui/in_place_edit.h"
#include "veru/nanoui/text_box.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>


namespace
{


   // An item with a name that the editor opens with and stores back.
   class named_item :
      public ::nanoui::in_place_edit
   {
   public:

      ::string m_strName;
      int m_iNotices = 0;

      named_item(const ::string & strName, const ::rectangle_type < float > & rectangle) : m_strName(strName) { m_rectangle = rectangle; }

      ::string edit_text() override { return m_strName; }
      void set_value(const ::payload & payload) override { m_strName = payload.as_string(); }
      void on_edit_notify() override { m_iNotices++; }

   };


   ::pointer < named_item > new_item(const ::string & strName, const ::rectangle_type < float > & rectangle)
   {
      return ::pointer < named_item >::adopt(new named_item(strName, rectangle));
   }


} // namespace


TEST(NanouiInPlaceEdit, EndEditChangesSomethingOnlyOnce)
{
   ::nanoui_test::fixture fixture;
   auto pitem = new_item("A", { 0, 0, 10, 10 });
   EXPECT_FALSE(pitem->end_edit()) << "never selected";
   EXPECT_TRUE(fixture.m_pscreen->on_mouse_button_in_place_edit(pitem.get(), true, false));
   EXPECT_EQ(fixture.m_pscreen->m_pinplaceeditCurrent.get(), pitem.get());
   EXPECT_TRUE(pitem->end_edit());
   EXPECT_FALSE(fixture.m_pscreen->m_pinplaceeditCurrent);
   EXPECT_FALSE(pitem->end_edit()) << "the second call";
}


TEST(NanouiInPlaceEdit, AnItemOutlivesTheWidgetThatSelectedIt)
{
   enum enum_before { e_before_nothing, e_before_other_item, e_before_end_edit };
   for (auto ebefore : { e_before_nothing, e_before_other_item, e_before_end_edit })
   {
      ::nanoui_test::fixture fixture;
      auto pitem = new_item("A", { 0, 0, 10, 10 });
      auto pother = new_item("B", { 20, 0, 30, 10 });
      {
         auto ppanel = fixture.add(fixture.m_pscreen.get(), "panel", { 0, 0, 300, 200 });
         EXPECT_TRUE(ppanel->on_mouse_button_in_place_edit(pitem.get(), true, false));
         if (ebefore == e_before_other_item)
         {
            EXPECT_TRUE(ppanel->on_mouse_button_in_place_edit(pother.get(), true, false));
         }
         else if (ebefore == e_before_end_edit)
         {
            EXPECT_TRUE(pitem->end_edit());
         }
         fixture.m_pscreen->remove_child(ppanel.get());
         ppanel->dispose();
      }
      EXPECT_EQ(pitem->end_edit(), ebefore != e_before_end_edit) << "the widget is gone: only the click count is left to end, " << ebefore;
      EXPECT_EQ(pitem->m_iClickCount, -1);
   }
}


TEST(NanouiInPlaceEdit, ItemAtTakesEdgesAndTheEarlierOfOverlappingItems)
{
   ::nanoui::in_place_edit_mapper mapper;
   auto pitems = ::pointer < ::nanoui::in_place_edit_array >::adopt(new ::nanoui::in_place_edit_array());
   auto pfirst = new_item("first", { 0, 0, 10, 10 });
   auto psecond = new_item("second", { 5, 5, 20, 20 });
   pitems->add(nullptr);
   pitems->add(pfirst.get());
   pitems->add(psecond.get());
   struct case_t { ::point_type < float > point; ::nanoui::in_place_edit * pexpected; };
   for (auto c : { case_t{ { 10, 10 }, pfirst.get() }, case_t{ { 10, 3 }, pfirst.get() }, case_t{ { 7, 7 }, pfirst.get() },
      case_t{ { 20, 20 }, psecond.get() }, case_t{ { 20.5f, 20 }, nullptr } })
   {
      EXPECT_EQ(pitems->item_at(c.point, &mapper).get(), c.pexpected) << c.point.x << "," << c.point.y;
   }
   EXPECT_FALSE(pitems->end_edit_all());
}


TEST(NanouiInPlaceEdit, ASecondPressOpensOneEditorWhoseCommitStoresTheText)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto ppanel = fixture.add(fixture.m_pscreen.get(), "panel", { 0, 0, 300, 200 });
   auto pitem = new_item("Port 1", { 20, 30, 120, 60 });
   EXPECT_TRUE(ppanel->on_mouse_button_in_place_edit(pitem.get(), true, false));
   EXPECT_FALSE(pitem->m_ptextboxEditor) << "the first press selects";
   EXPECT_EQ(pitem->m_iNotices, 1);
   EXPECT_FALSE(ppanel->on_mouse_button_in_place_edit(pitem.get(), false, false)) << "releases count for nothing";
   EXPECT_TRUE(ppanel->on_mouse_button_in_place_edit(pitem.get(), true, false));
   ::pointer < ::nanoui::TextBox > peditor = pitem->m_ptextboxEditor;
   ASSERT_TRUE(peditor);
   EXPECT_EQ(peditor->m_pwidgetParent.get(), ppanel.get());
   EXPECT_EQ(peditor->m_point, (::point_type < int >{ 20, 30 }));
   EXPECT_EQ(peditor->m_sizeFixed, (::size_type < int >{ 100, 30 }));
   EXPECT_TRUE(peditor->m_bInPlaceEditor);
   EXPECT_TRUE(peditor->focused());
   EXPECT_EQ(std::string(peditor->m_strEdit.c_str()), "Port 1");
   EXPECT_FALSE(ppanel->on_mouse_button_in_place_edit(pitem.get(), true, false)) << "ignored while the editor is open";
   EXPECT_EQ(ppanel->m_children.get_count(), 1);
   peditor->m_strEdit = "Main";
   fixture.m_phost->m_bUpdateMarked = false;
   peditor->release_focus();
   EXPECT_TRUE(fixture.m_phost->m_bUpdateMarked) << "the editor's leaving updates the window";
   EXPECT_EQ(std::string(pitem->m_strName.c_str()), "Main");
   EXPECT_EQ(pitem->m_iNotices, 2);
   EXPECT_EQ(ppanel->m_children.get_count(), 0) << "the editor took itself out";
   EXPECT_FALSE(pitem->m_ptextboxEditor);
}


TEST(NanouiInPlaceEdit, AnItemWithoutARectangleGetsNoEditor)
{
   ::nanoui_test::fixture fixture;
   auto ppanel = fixture.add(fixture.m_pscreen.get(), "panel", { 0, 0, 300, 200 });
   for (auto rectangle : { ::rectangle_type < float >{ 0, 0, 0, 0 }, ::rectangle_type < float >{ 50, 10, 40, 20 } })
   {
      auto pitem = new_item("x", rectangle);
      EXPECT_TRUE(ppanel->on_mouse_button_in_place_edit(pitem.get(), true, true)) << "a double press still counts as handled";
      EXPECT_FALSE(pitem->m_ptextboxEditor);
      EXPECT_EQ(ppanel->m_children.get_count(), 0);
   }
   EXPECT_THROW(ppanel->create_in_place_editor({ 0, 0, 10, 10 }, "x"), ::exception);
}
