#include "object_test_types.h"
#include "../factory/trace_recorder.h"

#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/platform/system.h"
#include "veru/veru/veru.h"

#include <gtest/gtest.h>


namespace
{


   using recording_system = ::factory_test::trace_recorder < ::platform::system >;


} // namespace


TEST(ParticleFactory, WithoutPlatformLookupsAnswerNullAndNamedFactoriesThrow)
{

   ASSERT_EQ(::process_platform, nullptr);

   ::particle particle;

   EXPECT_EQ(particle.factory_map(), nullptr);
   EXPECT_EQ(particle.find_component_factory("node"), nullptr);

   EXPECT_THROW(particle.factory("node_windows"), ::exception);
   EXPECT_THROW(particle.component_factory("node", "windows"), ::exception);

}


TEST(ParticleFactory, ForwardsToTheProcessPlatform)
{

   auto psystem = ::pointer < recording_system >::adopt(new recording_system());

   ::particle particle;

   EXPECT_EQ(particle.factory_map(), psystem->m_pfactoryProcess.m_p);

   auto & pfactoryLibrary = particle.factory("node_windows");

   EXPECT_EQ(&pfactoryLibrary, &psystem->factory("node_windows")) << "the platform's library entry itself";

   auto & pfactoryComponent = particle.component_factory("node", "windows");

   ASSERT_TRUE(pfactoryComponent);
   EXPECT_EQ(&pfactoryComponent, &psystem->component_factory("node", "windows"));
   EXPECT_EQ(particle.find_component_factory("node"), pfactoryComponent.m_p);

   for (int i = 0; i < 2; i++)
   {

      EXPECT_EQ(particle.find_component_factory("absent"), nullptr) << "call " << i;

   }

   EXPECT_EQ(psystem->count_of("2 No existing factory for component \"absent\".\n"), 2) << "the platform traces each miss";

   psystem.release();

}


TEST(ParticleCreateTopic, MakesAnInitializedTopicOwnedByTheCaller)
{

   auto papplication = ::pointer < test_application >::adopt(new test_application);

   widget widget;

   widget.m_pcontext = papplication.m_p;

   auto ptopic = widget.create_topic(::atom("resize"));

   ASSERT_TRUE(ptopic);
   EXPECT_TRUE(ptopic->m_atom == ::atom("resize"));
   EXPECT_EQ(ptopic->m_pcontext, papplication.m_p) << "initialized with the creator as owner";
   EXPECT_TRUE(ptopic->has_flag(::e_flag_initialized));
   EXPECT_EQ(ptopic->m_countReference, 1) << "the caller holds the creation reference";
   EXPECT_EQ(ptopic->m_iTopicWord, 256);

}
