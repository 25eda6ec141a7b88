#include "veru/user/item.h"

#include <gtest/gtest.h>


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
