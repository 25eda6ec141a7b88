#include "interaction_test_support.h"

#include "veru/user/interaction/text_source.h"

#include <gtest/gtest.h>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::test_element;


namespace
{


   class fixed_text_source :
      public ::user::text_source
   {
   public:


      void get_source_text(::string & str) override { str = "from the source"; }


   };


   class text_element :
      public test_element
   {
   public:


      int m_iAfterSetText = 0;


      void on_after_set_text() override { m_iAfterSetText++; }


   };


   std::string text_of(::user::interaction * pinteraction)
   {

      ::string str;

      return pinteraction->get_text(str).c_str();

   }


} // namespace


TEST(InteractionTextSource, ATextSourceAnswersForTheTextUntilItIsCleared)
{

   auto pelement = new_element < text_element >("texted");

   pelement->set_text("first");

   EXPECT_EQ(text_of(pelement), "first");

   EXPECT_EQ(pelement->m_iAfterSetText, 1);

   auto psource = ::pointer < fixed_text_source >::adopt(new fixed_text_source());

   pelement->set_text_source(psource);

   const auto countReference = psource->m_countReference;

   // The same source again takes no further reference.
   pelement->set_text_source(psource);

   EXPECT_EQ(psource->m_countReference, countReference);

   pelement->set_text("second");

   EXPECT_EQ(text_of(pelement), "from the source");

   EXPECT_EQ(pelement->m_iAfterSetText, 2);

   pelement->clear_text_source();

   EXPECT_EQ(psource->m_countReference, countReference - 1);

   EXPECT_EQ(text_of(pelement), "second");

   pelement->finalize();

}


TEST(InteractionTextSource, TheFocusOfAnOwnerWindowCountsForTheOwnedElement)
{

   auto powner = new_element("owner");

   auto powned = new_element("owned");

   auto pwindowOwner = give_window(powner);

   auto pwindowOwned = give_window(powned);

   EXPECT_FALSE(powned->has_keyboard_focus());

   pwindowOwner->m_puserinteractionKeyboardFocus = powned;

   EXPECT_FALSE(powned->has_keyboard_focus());

   powned->m_pinteractionOwner = powner;

   EXPECT_TRUE(powned->has_keyboard_focus());

   // The owner chain only goes up: the owner's window does not look at the owned one's.
   pwindowOwned->m_puserinteractionKeyboardFocus = powner;

   EXPECT_TRUE(powned->has_keyboard_focus());

   EXPECT_FALSE(powner->has_keyboard_focus());

   powned->m_pinteractionOwner.release();

   pwindowOwner->m_puserinteractionKeyboardFocus.release();

   pwindowOwned->m_puserinteractionKeyboardFocus.release();

   powned->finalize();

   powner->finalize();

}
