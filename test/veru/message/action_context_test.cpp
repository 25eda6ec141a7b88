#include "veru/message/action_context.h"

#include <gtest/gtest.h>


namespace
{


   class naming_provider :
      public ::source_provider
   {
   public:


      ::particle * m_pparticleNamed;


      explicit naming_provider(::particle * pparticleNamed) : m_pparticleNamed(pparticleNamed) {}


      ::particle * provide_source() override { return m_pparticleNamed; }


   };


   struct context_objects
   {

      ::pointer < ::particle > m_pparticleCarried = ::pointer < ::particle >::adopt(new ::particle());
      ::pointer < ::particle > m_pparticleSource = ::pointer < ::particle >::adopt(new ::particle());
      ::pointer < ::particle > m_pparticleNamed = ::pointer < ::particle >::adopt(new ::particle());
      ::pointer < ::source_provider > m_pprovider = ::pointer < ::source_provider >::adopt(new naming_provider(m_pparticleNamed.m_p));


      // Filled in place: returning a context would go through its copy, which drops the source.
      void fill(::action_context & actioncontext) const
      {

         actioncontext.m_uFlags = 0x401;

         actioncontext.m_pparticleCarried = m_pparticleCarried;

         actioncontext.m_psourceprovider = m_pprovider;

         actioncontext.m_pparticleSource = m_pparticleSource;

      }

   };


} // namespace


TEST(ActionContext, GetSource_PrefersTheSourceThenTheProviderThenNothing)
{

   context_objects objects;

   ::action_context actioncontext;

   EXPECT_EQ(actioncontext.get_source(), nullptr);

   actioncontext.m_psourceprovider = objects.m_pprovider;

   EXPECT_EQ(actioncontext.get_source(), objects.m_pparticleNamed.m_p);

   actioncontext.m_pparticleSource = objects.m_pparticleSource;

   EXPECT_EQ(actioncontext.get_source(), objects.m_pparticleSource.m_p);

}


TEST(ActionContext, CopyConstruction_CopiesFlagsAndCarriedObjectOnly)
{

   context_objects objects;

   ::action_context actioncontextSource;

   objects.fill(actioncontextSource);

   ::action_context actioncontext(actioncontextSource);

   EXPECT_EQ(actioncontext.m_uFlags, 0x401u);

   EXPECT_EQ(actioncontext.m_pparticleCarried.m_p, objects.m_pparticleCarried.m_p);

   EXPECT_TRUE(actioncontext.m_psourceprovider.is_null());

   EXPECT_TRUE(actioncontext.m_pparticleSource.is_null());

}


TEST(ActionContext, Assignment_CopiesFlagsCarriedObjectAndProviderNeverTheSource)
{

   context_objects objects;

   ::action_context actioncontextSource;

   objects.fill(actioncontextSource);

   auto pparticleOwnSource = ::pointer < ::particle >::adopt(new ::particle());

   ::action_context actioncontext;

   actioncontext.m_pparticleSource = pparticleOwnSource;

   actioncontext = actioncontextSource;

   EXPECT_EQ(actioncontext.m_uFlags, 0x401u);

   EXPECT_EQ(actioncontext.m_pparticleCarried.m_p, objects.m_pparticleCarried.m_p);

   EXPECT_EQ(actioncontext.m_psourceprovider.m_p, objects.m_pprovider.m_p);

   EXPECT_EQ(actioncontext.m_pparticleSource.m_p, pparticleOwnSource.m_p) << "the target keeps its own source";

   ::action_context actioncontextEmpty;

   actioncontextEmpty = actioncontextSource;

   EXPECT_TRUE(actioncontextEmpty.m_pparticleSource.is_null());

}


TEST(ActionContext, SelfAssignment_ChangesNothing)
{

   context_objects objects;

   ::action_context actioncontext;

   objects.fill(actioncontext);

   auto & actioncontextAlias = actioncontext;

   actioncontext = actioncontextAlias;

   EXPECT_EQ(actioncontext.m_uFlags, 0x401u);

   EXPECT_EQ(actioncontext.m_pparticleSource.m_p, objects.m_pparticleSource.m_p);

   EXPECT_EQ(objects.m_pparticleCarried->m_countReference, 2);

}


TEST(ActionContext, Destruction_ReleasesItsThreeReferences)
{

   context_objects objects;

   {

      ::action_context actioncontext;

   objects.fill(actioncontext);

      EXPECT_EQ(objects.m_pparticleSource->m_countReference, 2);

   }

   EXPECT_EQ(objects.m_pparticleCarried->m_countReference, 1);

   EXPECT_EQ(objects.m_pprovider->m_countReference, 1);

   EXPECT_EQ(objects.m_pparticleSource->m_countReference, 1);

}
