#include "thread_test_support.h"

#include "veru/message/message.h"

#include <gtest/gtest.h>


using ::thread_test::e_message_record;
using ::thread_test::e_message_throw;
using ::thread_test::recording_thread;
using ::thread_test::threaded_application;


namespace
{


   ::pointer < ::message::message > new_message(unsigned int uMessage, unsigned long long wparam)
   {

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) uMessage));

      pmessage->m_wparam = wparam;

      return pmessage;

   }


} // namespace


TEST(ThreadRelay, ApplicationAndSessionThatAreThreadsGetTheMessageAndTheirExceptionsStayWithThem)
{

   auto papplication = ::pointer < threaded_application >::adopt(new threaded_application);

   auto psession = ::pointer < recording_thread >::adopt(new recording_thread);

   papplication->m_pparticleContextOwner = psession.m_p;

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   pthread->m_pcontext = papplication.m_p;

   pthread->relay_to_application(new_message(e_message_record, 1));

   EXPECT_NO_THROW(pthread->relay_to_application(new_message(e_message_throw, 2)));

   pthread->relay_to_session(new_message(e_message_record, 3));

   EXPECT_NO_THROW(pthread->relay_to_session(new_message(e_message_throw, 4)));

   using record_list = std::vector < std::pair < unsigned int, unsigned long long > >;

   EXPECT_EQ(papplication->records(), (record_list{ { e_message_record, 1 }, { e_message_throw, 2 } }));

   EXPECT_EQ(psession->records(), (record_list{ { e_message_record, 3 }, { e_message_throw, 4 } }));

   EXPECT_TRUE(pthread->records().empty()) << "the relaying thread itself is not asked";

}


TEST(ThreadRelay, TargetsThatAreMissingOrNotThreadsAreSkipped)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application);

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   EXPECT_NO_THROW(pthread->relay_to_application(new_message(e_message_record, 1))) << "no context";

   EXPECT_NO_THROW(pthread->relay_to_session(new_message(e_message_record, 1)));

   pthread->m_pcontext = papplication.m_p;

   EXPECT_NO_THROW(pthread->relay_to_application(new_message(e_message_record, 2))) << "an application that is no thread";

   EXPECT_NO_THROW(pthread->relay_to_session(new_message(e_message_record, 2))) << "no owner";

   EXPECT_NO_THROW(pthread->relay_to_application(5, 6));

   EXPECT_TRUE(pthread->records().empty());

}


TEST(ThreadRelay, TwoValueRelayOfTheApplicationItselfEnds)
{

   auto papplication = ::pointer < threaded_application >::adopt(new threaded_application);

   papplication->m_pcontext = papplication.m_p;

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   pthread->m_pcontext = papplication.m_p;

   EXPECT_NO_THROW(pthread->relay_to_application(5, 6));

}
