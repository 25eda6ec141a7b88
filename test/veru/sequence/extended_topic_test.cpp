#include "veru/object/object.h"
#include "veru/platform/application.h"
#include "veru/sequence/extended_topic.h"

#include <gtest/gtest.h>


namespace
{


   class extended_topic_application :
      virtual public ::platform::application
   {
   public:


      extended_topic_application() { m_pcontext = this; }


   };


} // namespace


TEST(ExtendedTopic, ObjectMakesAnInitializedTopicThatIsItsOwnExtendedForm)
{

   auto papplication = ::pointer < extended_topic_application >::adopt(new extended_topic_application());

   auto pobject = ::pointer < ::object >::adopt(new ::object());

   pobject->m_pcontext = papplication.m_p;

   auto ptopic = pobject->create_extended_topic(::atom("resize"));

   ASSERT_TRUE(ptopic);

   EXPECT_TRUE(ptopic->m_atom == ::atom("resize"));

   EXPECT_EQ(ptopic->m_pcontext, papplication.m_p) << "initialized with the object";

   EXPECT_TRUE(ptopic->has_flag(::e_flag_initialized));

   EXPECT_EQ(ptopic->m_countReference, 1) << "the caller holds the creation reference";

   EXPECT_TRUE(ptopic->m_payload.is_new());

   EXPECT_EQ(ptopic->m_bModified, 0);

   EXPECT_EQ(ptopic->m_timeDelay, ::veru::time());

   ::topic * ptopicPlain = ptopic.m_p;

   EXPECT_EQ(ptopicPlain->get_extended_topic(), ptopic.m_p);

   EXPECT_EQ(static_cast < const ::topic * >(ptopicPlain)->get_extended_topic(), ptopic.m_p);

}


TEST(ExtendedTopic, PlainTopicHasNoExtendedForm)
{

   ::topic topic(::atom("resize"));

   EXPECT_EQ(topic.get_extended_topic(), nullptr);

   EXPECT_EQ(static_cast < const ::topic & >(topic).get_extended_topic(), nullptr);

}
