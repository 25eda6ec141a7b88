#include "veru/atom/atom.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_container.h"
#include "veru/user/interaction/simple_item_base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>



TEST(ItemIsSet, IndexDecidesFirstThenTheElementKind)
{

   struct item_case { long long iElement; long long iItem; bool bSet; };

   const item_case itemcasea[] =
   {
      { 0, -1, false },
      { 0x4000001c, -1, false },
      { 0x4000001c, 0, true },
      { 0, 3, true },
      { 0x40000015, -1, true },
      { 1, -1, true },
   };

   for (auto & itemcase : itemcasea)
   {

      ::item item((::enum_element) itemcase.iElement, itemcase.iItem);

      EXPECT_EQ(::item::is_set(&item), itemcase.bSet) << "kind " << std::hex << itemcase.iElement << std::dec << ", index " << itemcase.iItem;

   }

}


TEST(ItemIsSet, NullItemIsNotSet)
{

   EXPECT_FALSE(::item::is_set(nullptr));

}


TEST(Item, IsOkExactlyWhenItHasAnElementKind)
{

   struct ok_case { long long iElement; long long iItem; bool bOk; };

   const ok_case okcasea[] = { { 0, -1, false }, { 0, 4, false }, { 0x4000001c, -1, true }, { 5, -1, true }, { 0x4000003f, 9, true } };

   for (auto & okcase : okcasea)
   {

      ::item item((::enum_element) okcase.iElement, okcase.iItem);

      EXPECT_EQ(item.is_ok(), okcase.bOk) << "kind " << okcase.iElement << ", index " << okcase.iItem;

   }

}


TEST(Item, AtomFormTakesNoIndex)
{

   ::item item(::e_element_client, ::atom("caption"));

   EXPECT_EQ(item.m_eelement, ::e_element_client);
   EXPECT_EQ(item.m_iItem, -1);
   EXPECT_TRUE(item.m_id.m_etype == ::e_atom_null) << "the atom is not kept";

}


TEST(Item, EqualKindAndIndexGiveEqualKeys)
{

   ::item item1(::e_element_item, 2);
   ::item item2(::e_element_item, 2);
   ::item item3(::e_element_item, 3);

   EXPECT_TRUE(item1.identity() == item2.identity());
   EXPECT_FALSE(item1.identity() == item3.identity());

   item2.m_iIndex3 = 1;

   EXPECT_FALSE(item1.identity() == item2.identity()) << "every key word counts";

}


TEST(Item, ElementTextNamesNoneAndItemOnly)
{

   struct text_case { long long iElement; const char * pszText; };

   const text_case textcasea[] =
   {
      { 0, "e_element_none" },
      { 0x4000001c, "e_element_item" },
      { 12, "(enum_element=12)" },
      { 0x40000015, "(enum_element=1073741845)" },
   };

   for (auto & textcase : textcasea)
   {

      EXPECT_STREQ(::element_text((::enum_element) textcase.iElement).c_str(), textcase.pszText) << textcase.iElement;

   }

}


TEST(Item, DescribesItselfByTypeKindAndIndex)
{

   struct description_case { ::item * pitem; const char * pszDescription; };

   ::item itemListRow(::e_element_item, 3);
   ::item itemOther((::enum_element) 5);
   ::item_container itemcontainer;

   const description_case descriptioncasea[] =
   {
      { &itemListRow, "item(e_element_item, item=3)" },
      { &itemOther, "item((enum_element=5), item=-1)" },
      { &itemcontainer, "item_container(e_element_none, item=-1)" },
   };

   for (auto & descriptioncase : descriptioncasea)
   {

      char sz[128];

      descriptioncase.pitem->copy_type_name(sz, sizeof(sz));

      EXPECT_STREQ(sz, descriptioncase.pszDescription);

   }

}


namespace
{


   template < typename A, typename B, typename C, typename D >
   class item_of_a_long_type_name :
      public ::item
   {
   public:


      item_of_a_long_type_name() : ::item(::e_element_item, 3) {}


   };


   class item_long_type_parameter_with_a_name_of_more_than_sixty_characters_in_all
   {
   };


   using item_long_type_parameter = item_long_type_parameter_with_a_name_of_more_than_sixty_characters_in_all;


} // namespace


TEST(Item, DescriptionIsCutToTheBufferAndTerminated)
{

   ::item item(::e_element_item, 3);

   char sz[8] = "xxxxxxx";

   item.copy_type_name(sz, 6);

   EXPECT_STREQ(sz, "item(");
   EXPECT_EQ(sz[6], 'x') << "nothing written past the buffer";

   // A buffer exactly as long as the description keeps its last place for the terminator.
   char szWhole[64];

   item.copy_type_name(szWhole, sizeof(szWhole));

   const auto iLength = (long long) ::strlen(szWhole);

   char szExact[64];

   ::memset(szExact, 'x', sizeof(szExact));

   item.copy_type_name(szExact, iLength);

   EXPECT_EQ((long long) ::strlen(szExact), iLength - 1);
   EXPECT_EQ(szExact[iLength], 'x') << "nothing written past the buffer";

   // No buffer, or none of any size, is left alone; a buffer of one place is only terminated.
   item.copy_type_name(nullptr, 8);

   for (long long iSize : { 0LL, -1LL, 1LL })
   {

      char szSmall[4] = "xxx";

      item.copy_type_name(szSmall, iSize);

      EXPECT_STREQ(szSmall, iSize == 1 ? "" : "xxx") << iSize;

   }

   // A type name longer than the description's first 255 places is cut there.
   ::item_of_a_long_type_name < ::item_long_type_parameter, ::item_long_type_parameter, ::item_long_type_parameter, ::item_long_type_parameter > itemLong;

   std::string strTypeName(::atom(typeid(itemLong)).as_string().c_str());

   ASSERT_GT(strTypeName.length(), 255u);

   char szLong[512];

   itemLong.copy_type_name(szLong, sizeof(szLong));

   EXPECT_EQ(std::string(szLong), strTypeName.substr(0, 255) + "(e_element_item, item=3)");

}


TEST(ItemBase, AsksTheHeldItemOrAnswersEmpty)
{

   auto pitembase = ::pointer < ::user::simple_item_base >::adopt(new ::user::simple_item_base());

   EXPECT_TRUE(pitembase->get_item_text().is_empty());
   EXPECT_EQ(pitembase->get_item_number(), -1);
   EXPECT_EQ(pitembase->get_item_object(), nullptr);
   EXPECT_FALSE(pitembase->m_puseritem);

   auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_item, 4));

   pitembase->set_item_of_holder(pitem);

   ASSERT_EQ(pitembase->get_item_of_holder(), pitem.m_p);
   EXPECT_FALSE(pitem->item_flag(pitembase, 0));
   EXPECT_TRUE(pitembase->get_item_text().is_empty());
   EXPECT_EQ(pitembase->get_item_number(), -1);
   EXPECT_EQ(pitembase->get_item_object(), nullptr);

}
