#include "veru/message_box/message_box.h"
#include "veru/micro/button.h"
#include "veru/micro/message_box.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // Holds the box and its buttons made for one request, to count who else holds them.
   class MessageBoxRelease :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::particle > m_powner = ::pointer < ::particle >::adopt(new ::particle());
      ::pointer < ::micro::message_box > m_pbox;
      std::vector < ::pointer < ::micro::button > > m_buttona;


      void SetUp() override
      {

         m_powner->m_pcontext = m_papplication;

      }


      void hold_parts(::message_box * prequest)
      {

         m_pbox = dynamic_cast < ::micro::message_box * >(prequest->m_prealization.get());

         ASSERT_TRUE(m_pbox);

         for (long long iButton = 0; iButton < m_pbox->get_button_count(); iButton++)
         {

            m_buttona.emplace_back(m_pbox->get_button(iButton));

         }

      }


      // Nothing but this test holds the box or a button: no cycle keeps them alive.
      void expect_released(const char * pszCase)
      {

         ASSERT_TRUE(m_pbox) << pszCase;

         EXPECT_EQ(m_pbox->m_countReference, 1) << pszCase << ": the box is still held";

         EXPECT_EQ(m_pbox->get_button_count(), 0) << pszCase;

         for (auto & pbutton : m_buttona)
         {

            EXPECT_EQ(pbutton->m_countReference, 1) << pszCase << ": a button is still held";

            EXPECT_FALSE(pbutton->m_pinteractionParent) << pszCase << ": a button still holds its box";

         }

      }


   };


} // namespace


TEST_F(MessageBoxRelease, FinalizedRequestReleasesItsBoxAndButtons)
{

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 3, "Details", nullptr);

   hold_parts(prequest);

   ASSERT_EQ(m_buttona.size(), 3u);

   EXPECT_GT(m_pbox->m_countReference, 1);

   prequest->finalize();

   EXPECT_FALSE(prequest->m_prealization);

   expect_released("finalized");

}


TEST_F(MessageBoxRelease, AnsweredBoxLetsGoOfARequestNobodyHoldsAndIsReleasedWithIt)
{

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 4, "", nullptr);

   hold_parts(prequest);

   ::pointer < ::message_box > prequestWatched(prequest);

   prequest.release();

   // Only the box and this test hold the request now.
   EXPECT_EQ(prequestWatched->m_countReference, 2);

   prequestWatched.release();

   m_pbox->on_click(::atom(10, 6), nullptr);

   EXPECT_EQ(m_pbox->request(), nullptr);

   EXPECT_TRUE(m_pbox->wait_dialog_result().as_atom() == ::atom(10, 6)) << "the box keeps the answer after its request went";

   expect_released("answered");

}


TEST_F(MessageBoxRelease, AnsweredBoxOfAHeldRequestGoesWhenTheRequestDoes)
{

   auto prequest = ::create_message_box(m_powner, "Message", "Title", 1, "", nullptr);

   hold_parts(prequest);

   m_pbox->on_click(::atom(10, 2), nullptr);

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 2));

   // Released without being finalized.
   prequest.release();

   expect_released("dropped");

}
