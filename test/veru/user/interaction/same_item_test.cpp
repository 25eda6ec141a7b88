#include "veru/user/interaction/item.h"
#include "veru/user/interaction/same_item.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::item > new_same_item_probe(long long iElement, long long iIndex, long long iIndex2 = 0, long long iIndex3 = 0)
   {

      auto pitem = ::pointer < ::item >::adopt(new ::item((::enum_element) iElement, iIndex));

      pitem->m_iIndex2 = iIndex2;

      pitem->m_iIndex3 = iIndex3;

      return pitem;

   }


} // namespace


TEST(SameItem, NullAndUnsetItemsAreAllAlikeAndNeverLikeASetOne)
{

   auto pitemUnsetNone = new_same_item_probe(0, -1);
   auto pitemUnsetItem = new_same_item_probe(1073741852, -1);
   auto pitemSetCode = new_same_item_probe(7, -1);
   auto pitemSetIndex = new_same_item_probe(0, 0);

   EXPECT_FALSE(::item::is_set(pitemUnsetItem));
   EXPECT_TRUE(::item::is_set(pitemSetCode));

   EXPECT_TRUE(::is_same_item(nullptr, nullptr));
   EXPECT_TRUE(::is_same_item(nullptr, pitemUnsetItem));
   EXPECT_TRUE(::is_same_item(pitemUnsetNone, pitemUnsetItem));
   EXPECT_TRUE(::is_same_item(pitemUnsetItem, nullptr));
   EXPECT_FALSE(::is_same_item(pitemSetCode, pitemUnsetItem));
   EXPECT_FALSE(::is_same_item(nullptr, pitemSetIndex));
   EXPECT_FALSE(::is_same_item(pitemSetIndex, nullptr));

}


TEST(SameItem, SetItemsCompareAllFourIdentityWords)
{

   auto pitem = new_same_item_probe(7, 2, 3, 4);

   EXPECT_TRUE(::is_same_item(pitem, new_same_item_probe(7, 2, 3, 4)));
   EXPECT_FALSE(::is_same_item(pitem, new_same_item_probe(7, 2, 3, 5)));
   EXPECT_FALSE(::is_same_item(pitem, new_same_item_probe(7, 2, 9, 4)));
   EXPECT_FALSE(::is_same_item(pitem, new_same_item_probe(7, 1, 3, 4)));
   EXPECT_FALSE(::is_same_item(pitem, new_same_item_probe(8, 2, 3, 4)));

}
