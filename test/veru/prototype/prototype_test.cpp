#include "../object/object_test_types.h"

#include "veru/exception/exception.h"
#include "veru/platform/system.h"
#include "veru/platform/system_factory.h"
#include "veru/prototype/prototype.h"

#include <gtest/gtest.h>


TEST(Prototype, WithoutASystemInitializingThrowsAnEmptyException)
{

   ASSERT_EQ(::process_platform, nullptr);

   auto papplication = ::pointer < test_application >::adopt(new test_application());

   auto pprototype = ::pointer < ::prototype::prototype >::adopt(new ::prototype::prototype());

   try
   {

      pprototype->initialize(papplication);

      ADD_FAILURE() << "a prototype was initialized without a system";

   }
   catch (const ::exception & exception)
   {

      EXPECT_TRUE(exception.m_strMessage.is_empty());
      EXPECT_TRUE(exception.m_strDetails.is_empty());

   }

   EXPECT_FALSE(pprototype->m_psystemfactory);

}


TEST(Prototype, TheSystemKeepsOnePrototypeHoldingItsFactoryObject)
{

   auto papplication = ::pointer < test_application >::adopt(new test_application());

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pcontext = papplication.m_p;

   auto pprototype = psystem->get_prototype();

   ASSERT_NE(pprototype, nullptr);
   EXPECT_EQ(psystem->get_prototype(), pprototype);
   EXPECT_EQ(pprototype->m_psystemfactory.m_p, psystem->get_system_factory());

}
