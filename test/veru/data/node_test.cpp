#include "veru/data/node.h"
#include "veru/user/interaction/user_message.h"

#include <gtest/gtest.h>


TEST(DataNode, ANewNodeIsEmptyAndCarriesNothing)
{

   auto pnode = ::pointer < ::data::node >::adopt(new ::data::node());

   EXPECT_TRUE(pnode->m_strName.is_empty());
   EXPECT_TRUE(pnode->m_strValue.is_empty());
   EXPECT_EQ(pnode->m_setAttribute.get_count(), 0);
   EXPECT_EQ(pnode->m_nodea.get_count(), 0);
   EXPECT_EQ(pnode->m_pparent, nullptr);
   EXPECT_EQ(pnode->m_plink, nullptr);
   EXPECT_EQ(pnode->m_etype, 0);
   EXPECT_EQ(pnode->get_node_data(), nullptr);

}


TEST(DataNode, DroppingTheParentDropsOneReferencePerChildAndAHeldChildKeepsItsLink)
{

   auto pparent = ::pointer < ::data::node >::adopt(new ::data::node());

   auto pchildHeld = ::pointer < ::data::node >::adopt(new ::data::node());

   auto pchildOwned = ::pointer < ::data::node >::adopt(new ::data::node());

   for (auto pchild : { pchildHeld.m_p, pchildOwned.m_p })
   {

      pchild->m_pparent = pparent;

      pparent->m_nodea.add(pchild);

   }

   ::data::node * pparentAddress = pparent;

   EXPECT_EQ(pchildHeld->m_countReference, 2);

   pchildOwned.release();

   pparent.release();

   EXPECT_EQ(pchildHeld->m_countReference, 1) << "the parent's reference went with it";

   EXPECT_EQ(pchildHeld->m_pparent, pparentAddress) << "the link is not the child's to clear";

}


TEST(UserMessage, ANewMessageHasNoWindowAndItsFlagsReadFalseAndTrue)
{

   auto pmessage = ::pointer < ::user::message >::adopt(new ::user::message());

   EXPECT_EQ(pmessage->m_pwindow, nullptr);
   EXPECT_EQ(pmessage->m_plink, nullptr);
   EXPECT_FALSE(pmessage->m_bFlag1);
   EXPECT_TRUE(pmessage->m_bFlag2);

}
