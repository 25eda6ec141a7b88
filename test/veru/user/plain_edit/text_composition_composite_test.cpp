#include "../interaction/interaction_test_support.h"
#include "plain_edit_test_support.h"

#include "veru/channel/channel.h"
#include "veru/factory/factory.h"
#include "veru/user/plain_edit/text_composition_composite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   // A platform client that records what reaches it.
   class recording_client :
      public ::user::text_composition_client
   {
   public:


      static inline int s_iFinalized = 0;
      ::user::interaction * m_pinteraction = nullptr;
      ::channel * m_pchannel = nullptr;
      std::vector < std::string > m_straText;
      std::vector < std::string > m_straCall;
      bool m_bActive = true;


      void initialize_text_composition_client(::channel * pchannel, ::user::interaction * pinteraction) override { m_pchannel = pchannel; m_pinteraction = pinteraction; }
      void on_text_composition_done() override { m_straCall.push_back("done"); }
      void on_text_composition(const ::string & strText) override { m_straText.push_back(strText.c_str()); }
      void on_text_composition_notification() override { m_straCall.push_back("notification"); }
      bool is_text_composition_active() override { return m_bActive; }
      void get_text_composition(::string & strComposition) override { strComposition = "composed"; }
      void cancel_text_composition() override {}
      long long finalize() override { s_iFinalized++; return ::user::text_composition_client::finalize(); }


   };


   class composite_element :
      public ::interaction_test::test_element,
      public ::user::text_composition_composite
   {
   public:


      using ::user::text_composition_composite::on_text_composition;
      using ::user::text_composition_composite::on_text_composition_done;
      using ::user::text_composition_composite::on_text_composition_notification;
      using ::user::text_composition_composite::get_text_composition;


      long long finalize() override
      {

         ::user::text_composition_composite::finalize();

         return ::interaction_test::test_element::finalize();

      }


   };


   class TextCompositionComposite :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < composite_element > m_pelement = ::interaction_test::new_element < composite_element >();


      void TearDown() override { m_pelement->finalize(); }


      void register_client() { m_psystem->m_pfactoryProcess->add_factory_item < recording_client, ::user::text_composition_client >(); }


   };


} // namespace


TEST_F(TextCompositionComposite, ASecondClientReplacesAndFinalisesTheFirst)
{

   register_client();

   recording_client::s_iFinalized = 0;

   m_pelement->initialize_text_composition_client(m_pelement, m_pelement);

   ::pointer < ::user::text_composition_client > pFirst = m_pelement->m_ptextcompositionclient;

   ASSERT_TRUE(pFirst);

   m_pelement->initialize_text_composition_client(m_pelement, m_pelement);

   auto pSecond = dynamic_cast < recording_client * >(m_pelement->m_ptextcompositionclient.m_p);

   ASSERT_NE(pSecond, nullptr);
   EXPECT_NE(pSecond, pFirst.m_p) << "exactly one client, the second";
   EXPECT_EQ(recording_client::s_iFinalized, 1) << "the old client's handlers must go with it";
   EXPECT_EQ(pSecond->m_pinteraction, m_pelement.m_p);

   ::string strText("ka");

   m_pelement->on_text_composition(strText);

   EXPECT_EQ(pSecond->m_straText, (std::vector < std::string > { "ka" }));
   EXPECT_EQ(strText, "ka");
   EXPECT_TRUE(m_pelement->is_text_composition_active());

   ::string strComposition;

   m_pelement->get_text_composition(strComposition);

   EXPECT_EQ(strComposition, "composed");

   m_pelement->on_text_composition_notification();

   m_pelement->on_text_composition_done();

   EXPECT_EQ(pSecond->m_straCall, (std::vector < std::string > { "notification", "done" })) << "each forwarded to the client";

   m_pelement->::user::text_composition_composite::finalize();

   EXPECT_EQ(recording_client::s_iFinalized, 2);
   EXPECT_FALSE(m_pelement->m_ptextcompositionclient);

}


TEST_F(TextCompositionComposite, WithoutAClientFinalisingOnlySetsTheFlagAndNothingIsActive)
{

   EXPECT_FALSE(m_pelement->is_text_composition_active());

   m_pelement->set_text_composition_active(true);

   EXPECT_FALSE(m_pelement->is_text_composition_active()) << "no client to tell";

   m_pelement->::user::text_composition_composite::finalize();

   EXPECT_TRUE(m_pelement->has_flag(e_flag_finalized));

}


TEST_F(TextCompositionComposite, WithoutAFactoryItemTheTypeIsTracedAndThrown)
{

   EXPECT_THROW(m_pelement->initialize_text_composition_client(m_pelement, m_pelement), ::exception);

   EXPECT_EQ(m_pelement->count_of("5 No factory for type : 'user::text_composition_client'"), 1) << ::testing::PrintToString(m_pelement->m_straTrace);
   EXPECT_FALSE(m_pelement->m_ptextcompositionclient);

}


TEST_F(TextCompositionComposite, AnEditControlsCreationInitialisesAClientOnlyWhereThePlatformHasOne)
{

   auto pedit = ::interaction_test::new_element < ::plain_edit_test::test_edit >();

   pedit->send_message(::e_message_create);

   EXPECT_FALSE(pedit->m_ptextcompositionclient) << "made without a client, not refused";
   EXPECT_TRUE(pedit->m_ptree);

   ::plain_edit_test::release_edit(pedit);

   register_client();

   pedit = ::interaction_test::new_element < ::plain_edit_test::test_edit >();

   pedit->send_message(::e_message_create);

   auto pclient = dynamic_cast < recording_client * >(pedit->m_ptextcompositionclient.m_p);

   ASSERT_NE(pclient, nullptr);
   EXPECT_EQ(pclient->m_pinteraction, static_cast < ::user::interaction * >(pedit.m_p));
   EXPECT_EQ(pclient->m_pchannel, static_cast < ::channel * >(pedit.m_p)) << "the client's handlers go on the control's own channel";

   ::plain_edit_test::release_edit(pedit);

   EXPECT_FALSE(pedit->m_ptextcompositionclient);

}


// The drawing thread asks whether a composition is open while the control, taking the focus
// on its own thread, replaces its client.
TEST_F(TextCompositionComposite, AClientReplacedWhileAnotherThreadAsksIsNeverReadAsItGoes)
{

   register_client();

   m_pelement->initialize_text_composition_client(m_pelement, m_pelement);

   std::atomic < bool > bDone{ false };

   auto pelement = m_pelement;

   std::thread threadAsking([pelement, &bDone]()
   {

      while (!bDone)
      {

         EXPECT_TRUE(pelement->is_text_composition_active());

      }

   });

   for (int i = 0; i < 300; i++)
   {

      m_pelement->initialize_text_composition_client(m_pelement, m_pelement);

   }

   bDone = true;

   threadAsking.join();

}
