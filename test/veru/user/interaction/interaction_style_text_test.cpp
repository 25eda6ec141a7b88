#include "interaction_test_support.h"

#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>


using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::status_of;
using ::interaction_test::test_element;


namespace
{


   // A context that names the numbers it is asked for.
   class numbering_context :
      public ::platform::application
   {
   public:


      std::vector < int > m_iaAsked;


      ::string number_text(int iNumber) override
      {

         m_iaAsked.push_back(iNumber);

         return ::string(("style " + std::to_string(iNumber)).c_str());

      }


   };


   // A parent that keeps one style sheet: it answers the stored style of a key and records
   // every key it was asked for.
   class style_sheet_element :
      public test_element
   {
   public:


      std::vector < std::string > m_straAsked;


      ::string get_style_text(const ::string & strKey) override
      {

         m_straAsked.push_back(strKey.c_str());

         ::string strStyle;

         m_mapStyle.lookup(strKey, strStyle);

         return strStyle;

      }


   };


   struct style_tree
   {

      ::pointer < style_sheet_element > m_pparent = new_element < style_sheet_element >("sheet");
      ::pointer < test_element > m_pchild = new_element("styled");


      style_tree()
      {

         m_pchild->set_parent(m_pparent);

         m_pparent->set_style_text("k1", "color:blue");

      }


      ~style_tree()
      {

         release_tree(m_pparent);

      }


   };


   std::string style_value(::user::interaction * pinteraction, const char * pszName)
   {

      auto pproperty = pinteraction->m_propertysetStyle.find_property(::atom(pszName));

      return pproperty ? std::string(pproperty->as_string().c_str()) : std::string("<none>");

   }


} // namespace


TEST(InteractionStyleText, AKeyListJoinsEachKeysStyleWithSemicolonsOnceTheResultIsNotEmpty)
{

   style_tree tree;

   struct case_t { const char * m_pszKeys; const char * m_pszExpected; };

   const case_t cases[] =
   {
      { "k1,k2", "color:blue;;" },
      { "k2,k1", "color:blue;" },
      { "k2", "" },
      { ",k1,,", "color:blue;" },
      { "", "" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(std::string(tree.m_pchild->get_style_text(c.m_pszKeys).c_str()), c.m_pszExpected) << c.m_pszKeys;

   }

}


TEST(InteractionStyleText, ASingleKeyIsTrimmedBeforeTheParentIsAskedButListPiecesAreNot)
{

   style_tree tree;

   EXPECT_EQ(std::string(tree.m_pchild->get_style_text(" \tk1\r\n").c_str()), "color:blue");

   EXPECT_EQ(std::string(tree.m_pchild->get_style_text(" k1, k2").c_str()), "color:blue;;");

   // The list level passes " k1" on; the one-key level asks the parent for "k1".
   EXPECT_EQ(tree.m_pparent->m_straAsked, (std::vector < std::string >{ "k1", "k1", "k2" }));

   auto porphan = new_element("orphan");

   EXPECT_TRUE(porphan->get_style_text("k1").is_empty());

}


TEST(InteractionStyleText, TheFullTextPutsTheLookedUpStyleASemicolonAndTheOwnStyle)
{

   style_tree tree;

   tree.m_pchild->m_strStyle = "size:2";

   EXPECT_EQ(std::string(tree.m_pchild->get_full_style_text().c_str()), "size:2");

   tree.m_pchild->m_strStyleKey = "k1";

   EXPECT_EQ(std::string(tree.m_pchild->get_full_style_text().c_str()), "color:blue;size:2");

   tree.m_pchild->m_strStyleKey = "k1,k2";

   EXPECT_EQ(std::string(tree.m_pchild->get_full_style_text().c_str()), "color:blue;;;size:2");

   tree.m_pchild->apply_style();

   EXPECT_EQ(style_value(tree.m_pchild, "color"), "blue");

   EXPECT_EQ(style_value(tree.m_pchild, "size"), "2");

}


TEST(InteractionStyleText, ParsingLowersAndTrimsAndSkipsDeclarationsWithoutExactlyOneColon)
{

   auto pelement = new_element();

   pelement->m_propertysetStyle.set_property("kept", ::payload(::string("old")));

   pelement->parse_style_text("  Color : RED ;; size:2;a:b:c;n:;:v;size:3\n");

   struct case_t { const char * m_pszName; const char * m_pszExpected; };

   const case_t cases[] =
   {
      { "color", "red" },
      { "size", "3" },
      { "n", "" },
      { "", "v" },
      { "kept", "old" },
      { "a", "<none>" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(style_value(pelement, c.m_pszName), c.m_pszExpected) << c.m_pszName;

   }

   // color, size, n, the empty name and the property that was there before.
   EXPECT_EQ(pelement->m_propertysetStyle.size(), 5);

}


TEST(InteractionStyleText, SettingTheStyleOfAKeyListThrowsAndLeavesTheMapUnchanged)
{

   auto pelement = new_element();

   pelement->set_style_text("a", "x:1");

   pelement->set_style_text("a", "x:2");

   EXPECT_NE(status_of([&]() { pelement->set_style_text("a,b", "y:3"); }), 0);

   ::string strStyle;

   EXPECT_TRUE(pelement->m_mapStyle.lookup("a", strStyle));

   EXPECT_EQ(std::string(strStyle.c_str()), "x:2");

   EXPECT_FALSE(pelement->m_mapStyle.lookup("a,b", strStyle));

   EXPECT_EQ(pelement->m_mapStyle.get_count(), 1);

}


TEST(InteractionElementPart, ThePartsLieWhereTheClientRectangleOf200By100PutsThem)
{

   auto pelement = new_element();

   pelement->m_layout.state(::user::e_layout_design).m_size = { 200, 100 };

   pelement->add_drag(pelement->find_or_create_item(::e_element_resize), 1);

   struct case_t { long long m_eelement; ::rectangle_i32 m_rectangle; };

   const case_t cases[] =
   {
      { ::e_element_client, { 0, 0, 200, 100 } },
      { ::e_element_drop_down, { 138, 0, 200, 100 } },
      { ::e_element_drop_down_text, { 0, 0, 138, 100 } },
      { ::e_element_resize, { 175, 75, 200, 100 } },
      { 0x4000002d, { 168, 0, 200, 32 } },
      { 0x4000003b, { 136, 0, 168, 32 } },
      { 0x4000003d, { 104, 0, 136, 32 } },
      { 0x4000002e, { 152, 0, 200, 48 } },
      { 0x4000003c, { 104, 0, 152, 48 } },
      { 0x4000003e, { 56, 0, 104, 48 } },
      { 0x40000037, { 104, 52, 152, 100 } },
   };

   for (auto & c : cases)
   {

      ::rectangle_i32 rectangle{ -1, -1, -1, -1 };

      EXPECT_TRUE(pelement->get_element_rectangle(rectangle, (::enum_element) c.m_eelement)) << std::hex << c.m_eelement;

      EXPECT_EQ(rectangle, c.m_rectangle) << std::hex << c.m_eelement;

   }

   pelement->finalize();

}


TEST(InteractionElementPart, PartsOfAnElementAtTheIntEndsStopThereInsteadOfWrapping)
{

   class scrolled_element :
      public ::interaction_test::test_element
   {
   public:


      void get_scroll_offset(::user::enum_layout, double & dx, double & dy) override
      {

         dx = -1e300;

         dy = 0.0;

      }


   };

   auto phuge = new_element();

   phuge->m_layout.state(::user::e_layout_design).m_size = { INT_MAX, INT_MAX };

   auto pscrolled = new_element < scrolled_element >();

   pscrolled->m_bOffsetX = true;

   pscrolled->m_layout.state(::user::e_layout_design).m_size = { 200, 100 };

   struct case_t { ::user::interaction * m_pelement; long long m_eelement; ::rectangle_i32 m_rectangle; };

   const case_t cases[] =
   {
      { phuge, ::e_element_drop_down, { 805306368, 0, INT_MAX, INT_MAX } },
      { phuge, ::e_element_drop_down_text, { 0, 0, 805306368, INT_MAX } },
      { phuge, 0x40000037, { INT_MAX - 96, INT_MAX - 48, INT_MAX - 48, INT_MAX } },
      { pscrolled, ::e_element_drop_down, { INT_MIN, 0, INT_MIN, 100 } },
      { pscrolled, 0x4000003d, { INT_MIN, 0, INT_MIN, 32 } },
   };

   for (auto & c : cases)
   {

      ::rectangle_i32 rectangle{ -1, -1, -1, -1 };

      EXPECT_TRUE(c.m_pelement->get_element_rectangle(rectangle, (::enum_element) c.m_eelement)) << std::hex << c.m_eelement;

      EXPECT_EQ(rectangle, c.m_rectangle) << std::hex << c.m_eelement;

   }

   phuge->finalize();

   pscrolled->finalize();

}


TEST(InteractionElementPart, PartsTheElementLacksAnswerFalseAndLeaveTheRectangle)
{

   auto pelement = new_element();

   pelement->m_layout.state(::user::e_layout_design).m_size = { 20, 10 };

   const ::rectangle_i32 rectangleUntouched{ 7, 7, 7, 7 };

   auto rectangle = rectangleUntouched;

   // No drag record for the grip yet.
   EXPECT_FALSE(pelement->get_element_rectangle(rectangle, ::e_element_resize));

   for (long long eelement : { 0x40000038ll, (long long) ::e_element_client_area, 0x12345ll })
   {

      EXPECT_FALSE(pelement->get_element_rectangle(rectangle, (::enum_element) eelement)) << std::hex << eelement;

   }

   pelement->m_bClientItem = false;

   EXPECT_FALSE(pelement->get_element_rectangle(rectangle, ::e_element_client));

   EXPECT_EQ(rectangle, rectangleUntouched);

   // On a client area smaller than the grip the grip is the whole area.
   pelement->add_drag(pelement->find_or_create_item(::e_element_resize), 1);

   EXPECT_TRUE(pelement->get_element_rectangle(rectangle, ::e_element_resize));

   EXPECT_EQ(rectangle, (::rectangle_i32{ 0, 0, 20, 10 }));

   pelement->finalize();

}


TEST(InteractionElementPart, TheDropDownArrowPointsDownFromTheButtonCentre)
{

   auto pelement = new_element();

   pelement->m_layout.state(::user::e_layout_design).m_size = { 200, 100 };

   std::vector < ::point_type < double > > pointa{ { 1.0, 1.0 } };

   pelement->get_drop_down_arrow(pointa);

   ASSERT_EQ(pointa.size(), 4u);

   EXPECT_EQ(pointa[1], (::point_type < double >{ 159.0, 44.0 }));

   EXPECT_EQ(pointa[2], (::point_type < double >{ 179.0, 44.0 }));

   EXPECT_EQ(pointa[3], (::point_type < double >{ 169.0, 56.0 }));

   // A button as wide as the int range allows is centred without its sides' sum wrapping.
   pelement->m_layout.state(::user::e_layout_design).m_size = { INT_MAX, INT_MAX };

   pointa.clear();

   pelement->get_drop_down_arrow(pointa);

   ASSERT_EQ(pointa.size(), 3u);

   EXPECT_EQ(pointa[0], (::point_type < double >{ 1252698794.0, 924611015.0 }));

   EXPECT_EQ(pointa[1], (::point_type < double >{ 1700091220.0, 924611015.0 }));

   EXPECT_EQ(pointa[2], (::point_type < double >{ 1476395007.0, 1222872631.0 }));

   pelement->finalize();

}


TEST(InteractionElementPart, ItemRectanglesComeFromTheClientAreaOrTheStoredRectangle)
{

   auto pelement = new_element();

   pelement->m_layout.state(::user::e_layout_design).m_size = { 200, 100 };

   auto pitemClient = pelement->find_or_create_item(::e_element_client);

   pitemClient->m_rectangleStored = { 1, 2, 3, 4 };

   ::rectangle_type < double > rectangle{};

   EXPECT_EQ(pelement->get_item_rectangle(rectangle, pitemClient, 0), (::rectangle_type < double >{ 0.0, 0.0, 200.0, 100.0 }));

   auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_item, 3));

   pitem->m_rectangleStored = { 10, 20, 30, 40 };

   EXPECT_EQ(pelement->get_item_rectangle(rectangle, pitem, 0), (::rectangle_type < double >{ 10.0, 20.0, 30.0, 40.0 }));

   ::rectangle_i32 rectangleInt{ 9, 9, 9, 9 };

   EXPECT_EQ(pelement->get_item_int_rectangle(rectangleInt, pitem, 0), 1);

   EXPECT_EQ(rectangleInt, (::rectangle_i32{ 10, 20, 30, 40 }));

   auto pitemNotSet = ::pointer < ::item >::adopt(new ::item(::e_element_item, -1));

   EXPECT_EQ(pelement->get_item_int_rectangle(rectangleInt, pitemNotSet, 0), (long long) 0xFFFFFFFF80000000ull);

   EXPECT_EQ(rectangleInt, (::rectangle_i32{ 0, 0, 0, 0 }));

   pelement->finalize();

}


TEST(InteractionElementPart, ControlFunctionsAreKeptOnceAndTheStyleIntegersAreStored)
{

   auto pelement = new_element();

   pelement->add_control_function(7);

   pelement->add_control_function(9);

   pelement->add_control_function(7);

   EXPECT_EQ(pelement->m_econtrolfunction, (std::vector < long long >{ 7, 9 }));

   EXPECT_EQ(pelement->erase_control_function(7), 1);

   EXPECT_EQ(pelement->erase_control_function(7), 0);

   EXPECT_EQ(pelement->m_econtrolfunction, (std::vector < long long >{ 9 }));

   pelement->set_style_integer_3(55, 4);

   EXPECT_EQ(pelement->m_iStyle2, 2);

   EXPECT_EQ(pelement->m_iStyle3, 4);

   EXPECT_TRUE(pelement->is_valid_element());

   // The redraw option starts set; changing it asks for a redraw, which a hidden element keeps.
   EXPECT_TRUE(pelement->get_redraw_option());

   pelement->set_redraw_option(false);

   EXPECT_FALSE(pelement->get_redraw_option());

   EXPECT_EQ(1u, pelement->m_rectangleaNeedRedraw.size());

}


// The first style integer's text is what the element's context gives for its number, asked
// afresh each time; an element without a context has none.
TEST(InteractionElementPart, TheFirstStyleIntegersTextIsTheContextsTextForItsNumber)
{

   auto pelement = new_element();

   pelement->set_style_integer_1(17);

   EXPECT_EQ(pelement->get_style_integer_1_text(), ::string());

   auto pcontext = ::pointer < numbering_context >::adopt(new numbering_context());

   pelement->m_pcontext = pcontext;

   EXPECT_EQ(pelement->get_style_integer_1_text(), ::string("style 17"));

   pelement->set_style_integer_1(5);

   ::user::element * pelementBase = pelement;

   EXPECT_EQ(pelementBase->get_style_integer_1_text(), ::string("style 5"));

   EXPECT_EQ(pcontext->m_iaAsked, (std::vector < int >{ 17, 5 }));

   ::platform::context * pcontextPlain = pcontext;

   EXPECT_EQ(pcontextPlain->::platform::context::number_text(5), ::string()) << "a plain context has no text for a number";

   pelement->m_pcontext = nullptr;

}
