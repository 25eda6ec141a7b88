#include "veru/appearance/appearance.h"
#include "veru/user/interaction/interaction.h"

#include <gtest/gtest.h>


namespace
{


   // Counts the elements it is told it draws for.
   class counting_appearance :
      public ::appearance::appearance
   {
   public:


      int m_iInteractions = 0;


      void set_interaction(::user::interaction *) override { m_iInteractions++; }


   };


} // namespace


TEST(AppearanceWindow, TheSameWindowAgainChangesNoCountAndAnElementThatGoesLeavesNoPointerBehind)
{

   auto pappearance = ::pointer < counting_appearance >::adopt(new counting_appearance());

   auto puserinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   const long long countElement = puserinteraction->m_countReference;

   const long long countAppearance = pappearance->m_countReference;

   pappearance->set_window(puserinteraction);

   pappearance->set_window(puserinteraction);

   EXPECT_EQ(pappearance->m_puserinteractionWindow, puserinteraction.m_p);

   EXPECT_EQ(puserinteraction->m_countReference, countElement) << "the same window again";

   puserinteraction->set_appearance(pappearance);

   EXPECT_EQ(pappearance->m_puserinteractionWindow, puserinteraction.m_p);

   EXPECT_EQ(pappearance->m_iInteractions, 1);

   EXPECT_EQ(puserinteraction->m_countReference, countElement) << "no cycle: the appearance does not hold its element";

   EXPECT_EQ(pappearance->m_countReference, countAppearance + 1) << "the element holds its appearance";

   auto puserinteractionOther = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   auto pappearanceOther = ::pointer < ::appearance::appearance >::adopt(new ::appearance::appearance());

   puserinteraction->set_appearance(pappearanceOther);

   EXPECT_EQ(pappearance->m_puserinteractionWindow, nullptr) << "an appearance let go of forgets its element";

   EXPECT_EQ(pappearanceOther->m_puserinteractionWindow, puserinteraction.m_p);

   puserinteractionOther->set_appearance(pappearance);

   puserinteractionOther.release();

   EXPECT_EQ(pappearance->m_puserinteractionWindow, nullptr) << "the element went first";

   pappearance->set_window(puserinteraction);

   pappearance->set_window(nullptr);

   EXPECT_EQ(pappearance->m_puserinteractionWindow, nullptr) << "a null window clears it";

}
