#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>


TEST(Drag, NewRecordIsIdleAndLeavesTheCursorAlone)
{

   auto pdrag = ::pointer < ::user::drag >::adopt(new ::user::drag());

   EXPECT_FALSE(pdrag->m_pitem);
   EXPECT_FALSE(pdrag->m_bDrag);
   EXPECT_FALSE(pdrag->m_bBusy);
   EXPECT_TRUE((pdrag->m_pointLButtonDown == ::point_type < int >{ 0, 0 }));
   EXPECT_TRUE((pdrag->m_pointInitial == ::point_type < int >{ 0, 0 }));
   EXPECT_EQ(pdrag->m_ecursor, ::e_cursor_unmodified);
   EXPECT_EQ((int) pdrag->m_ecursor, 3);

}


TEST(Drag, RecordLetsGoOfItsItem)
{

   auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_client, 0));

   auto pdrag = ::pointer < ::user::drag >::adopt(new ::user::drag());

   pdrag->m_pitem = pitem;

   EXPECT_EQ(pitem->m_countReference, 2);

   pdrag.release();

   EXPECT_EQ(pitem->m_countReference, 1);

}
