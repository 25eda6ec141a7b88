#include "veru/user/interaction/simple_item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_container.h"
#include "veru/user/interaction/veru_content.h"
#include "veru/user/interaction/veru_tool.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::user::veru_container > verucontainer_new()
   {

      return ::pointer < ::user::veru_container >::adopt(new ::user::veru_container());

   }


   // An element class that makes holders of its own.
   class verucontainer_own_holder :
      public ::user::simple_item_base
   {
   };


   class verucontainer_with_own_holders :
      public ::user::veru_container
   {
   public:


      ::pointer < ::user::item_base > create_item_base(::item *) override
      {

         return ::pointer < ::user::item_base >::adopt(new verucontainer_own_holder());

      }


   };


} // namespace


TEST(VeruContainer, ClientItemIsMadeOnceInTheToolWithIndexZero)
{

   auto pcontainer = verucontainer_new();

   EXPECT_FALSE(pcontainer->m_ptool);

   auto pitem1 = pcontainer->find_or_create_item(::e_element_client);

   ASSERT_TRUE(pitem1);
   ASSERT_TRUE(pcontainer->m_ptool);
   EXPECT_EQ(pitem1->m_eelement, ::e_element_client);
   EXPECT_EQ(pitem1->m_iItem, 0);

   auto pitem2 = pcontainer->find_or_create_item(::e_element_client);

   EXPECT_EQ(pitem1.m_p, pitem2.m_p);
   EXPECT_EQ(pcontainer->m_ptool->get_item_count(), 1);
   EXPECT_EQ(pcontainer->get_item_container(::e_element_tool).m_p, static_cast < ::item_container * >(pcontainer->m_ptool.m_p));

   auto pitemResize = pcontainer->find_or_create_item(::e_element_resize);

   EXPECT_EQ(pitemResize->m_iItem, -1) << "only the client area's item gets an index";
   EXPECT_EQ(pcontainer->m_ptool->get_item_count(), 2);

}


TEST(VeruContainer, ToolAndContentAreMadeOnFirstNeedUnderTheirKeys)
{

   auto pcontainer = verucontainer_new();

   auto pcontent = pcontainer->content();

   ASSERT_NE(pcontent, nullptr);
   EXPECT_EQ(pcontainer->content(), pcontent);
   EXPECT_FALSE(pcontainer->m_ptool);
   EXPECT_EQ(pcontainer->get_item_container(::e_element_content).m_p, static_cast < ::item_container * >(pcontent));

   auto ptool = pcontainer->tool();

   EXPECT_EQ(pcontainer->get_item_container(::e_element_tool).m_p, static_cast < ::item_container * >(ptool));
   EXPECT_EQ(pcontainer->m_mapItemContainer.get_count(), 2);

}


TEST(VeruContainer, ContainerOfAKeyNeverStoredIsNullAndLeavesAnEntry)
{

   auto pcontainer = verucontainer_new();

   EXPECT_FALSE(pcontainer->get_item_container(77));
   EXPECT_EQ(pcontainer->m_mapItemContainer.get_count(), 1);
   EXPECT_NE(pcontainer->m_mapItemContainer.find_node(77), nullptr);

}


TEST(VeruContainer, HolderOfNoItemBelongsToTheEmptyIdentityAlone)
{

   auto pcontainer = verucontainer_new();

   auto pitembase = pcontainer->get_item_base(nullptr);

   ASSERT_NE(pitembase, nullptr);
   EXPECT_EQ(pcontainer->get_item_base(nullptr), pitembase);
   EXPECT_EQ(pcontainer->m_mapItemBase.get_count(), 1);
   EXPECT_NE(pcontainer->m_mapItemBase.find_node(::item_identity{}), nullptr);
   EXPECT_FALSE(pcontainer->m_ptool);
   EXPECT_FALSE(pcontainer->m_pcontent);
   EXPECT_EQ(pcontainer->m_mapItemContainer.get_count(), 0);
   EXPECT_EQ(pitembase->get_item_of_holder(), nullptr);

}


TEST(VeruContainer, HolderOfAnItemIsKeyedByItsIdentityAndKeepsItsRecord)
{

   auto pcontainer = verucontainer_new();

   auto pitem = pcontainer->find_or_create_item(::e_element_client);

   auto pitembase = pcontainer->get_item_base(pitem);

   ASSERT_NE(pitembase, nullptr);
   EXPECT_NE(dynamic_cast < ::user::simple_item_base * >(pitembase), nullptr);
   EXPECT_EQ(pitembase->get_item_of_holder(), pitem.m_p);
   ASSERT_TRUE(pitembase->m_puseritem);
   EXPECT_EQ(pitembase->m_puseritem->m_pitem.m_p, pitem.m_p);
   EXPECT_EQ(pitembase->m_puseritem->m_iKind, 1);
   EXPECT_FALSE(pitembase->m_puseritem->m_pmessage);

   ::item itemEqual(::e_element_client, 0);

   EXPECT_EQ(pcontainer->get_item_base(&itemEqual), pitembase) << "an equal key finds the same holder";
   EXPECT_EQ(pitembase->get_item_of_holder(), pitem.m_p) << "the holder keeps its first item";

   ::item itemOther(::e_element_client, 1);

   EXPECT_NE(pcontainer->get_item_base(&itemOther), pitembase);
   EXPECT_EQ(pcontainer->m_mapItemBase.get_count(), 2);

}


TEST(VeruContainer, ElementClassesMakeTheirOwnHolders)
{

   auto pcontainer = ::pointer < verucontainer_with_own_holders >::adopt(new verucontainer_with_own_holders());

   ::item item(::e_element_item, 3);

   auto pitembase = pcontainer->get_item_base(&item);

   EXPECT_NE(dynamic_cast < verucontainer_own_holder * >(pitembase), nullptr);
   EXPECT_EQ(pitembase->get_item_of_holder(), &item);
   EXPECT_TRUE(pitembase->m_puseritem);

   pcontainer->m_mapItemBase.clear();

}


TEST(VeruContainer, CurrentItemsMatchOnlyIdentitiesThatNameAnItem)
{

   struct current_case { long long iElement; long long iItem; ::item_identity identity; bool bCurrent; };

   const current_case currentcasea[] =
   {
      { 0x40000015, 0, { ::e_element_client, 0 }, true },
      { 0x40000015, 0, { ::e_element_client, 1 }, false },
      { 0x40000015, -1, { ::e_element_client, -1 }, true },
      { 0x4000001c, 2, { ::e_element_item, 2 }, true },
      { 0x4000001c, -1, { ::e_element_item, -1 }, false },
      { 0, -1, { ::e_element_none, -1 }, false },
   };

   for (auto & currentcase : currentcasea)
   {

      auto pcontainer = verucontainer_new();

      EXPECT_FALSE(pcontainer->is_first_current_item(currentcase.identity)) << "no current item";

      auto pitem = ::pointer < ::item >::adopt(new ::item((::enum_element) currentcase.iElement, currentcase.iItem));

      pcontainer->m_pitemFirstCurrent = pitem;
      pcontainer->m_pitemSecondCurrent = pitem;

      EXPECT_EQ(pcontainer->is_first_current_item(currentcase.identity), currentcase.bCurrent) << "kind " << currentcase.iElement << ", index " << currentcase.iItem;
      EXPECT_EQ(pcontainer->is_second_current_item(currentcase.identity), currentcase.bCurrent) << "kind " << currentcase.iElement << ", index " << currentcase.iItem;
      EXPECT_TRUE(pcontainer->is_first_current(pitem));
      EXPECT_EQ(pcontainer->second_current_item().m_p, pitem.m_p);

   }

}


TEST(VeruContainer, ContentQueryAsksTheContentsMarkedItem)
{

   auto pcontainer = verucontainer_new();

   ::pointer < ::item > pitemContent;

   EXPECT_FALSE(pcontainer->content_query(pitemContent));
   EXPECT_TRUE(pcontainer->m_pcontent) << "made by the query";

   ::item item(::e_element_item, 0);

   EXPECT_FALSE(pcontainer->is_content_item(&item));

}


TEST(VeruContainer, FinalizeLetsGoOfEverything)
{

   auto pcontainer = verucontainer_new();

   auto pitem = pcontainer->find_or_create_item(::e_element_client);

   pcontainer->get_item_base(pitem);
   pcontainer->content();
   pcontainer->m_pitemFirstCurrent = pitem;
   pcontainer->m_pitemSecondCurrent = pitem;

   EXPECT_EQ(pcontainer->finalize(), (long long) ::e_flag_finalized);

   EXPECT_EQ(pcontainer->m_mapItemBase.get_count(), 0);
   EXPECT_EQ(pcontainer->m_mapItemContainer.get_count(), 0);
   EXPECT_FALSE(pcontainer->m_ptool);
   EXPECT_FALSE(pcontainer->m_pcontent);
   EXPECT_FALSE(pcontainer->m_pitemFirstCurrent);
   EXPECT_FALSE(pcontainer->m_pitemSecondCurrent);
   EXPECT_TRUE(pcontainer->has_flag(::e_flag_finalized));
   EXPECT_EQ(pitem->m_countReference, 1) << "only the test holds the item";

}
