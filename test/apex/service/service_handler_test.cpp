#include "apex/application/application.h"
#include "apex/service/service_handler.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"

#include <gtest/gtest.h>


namespace
{


   class service_application :
      public ::apex::application
   {
   public:


      int m_iCreated = 0;


      // An application is its own context.
      service_application() { m_pcontext = this; }


      void create_service_object(::pointer < ::particle > & pparticleService) override
      {

         m_iCreated++;

         pparticleService = ::pointer < ::particle >::adopt(new ::particle());

      }


   };


   ::pointer < ::service_handler > handler_in(::platform::application * papplication)
   {

      auto phandler = ::pointer < ::service_handler >::adopt(new ::service_handler());

      phandler->m_pcontext = papplication;

      return phandler;

   }


} // namespace


TEST(ServiceHandler, WithoutApplicationThrowsAndStaysEmpty)
{

   auto phandler = handler_in(nullptr);

   EXPECT_THROW(phandler->defer_create_service(), ::exception);

   EXPECT_FALSE(phandler->m_pservice);

}


TEST(ServiceHandler, ApplicationOfAnotherLayerThrows)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto phandler = handler_in(papplication);

   EXPECT_THROW(phandler->defer_create_service(), ::exception);

   EXPECT_FALSE(phandler->m_pservice);

}


TEST(ServiceHandler, ApplicationWithoutServiceObjectThrows)
{

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   auto phandler = handler_in(papplication);

   EXPECT_THROW(phandler->defer_create_service(), ::exception);

   EXPECT_FALSE(phandler->m_pservice);

}


TEST(ServiceHandler, MakesTheServiceObjectOnceWithTheApplicationAsContext)
{

   auto papplication = ::pointer < service_application >::adopt(new service_application());

   auto phandler = handler_in(papplication);

   phandler->defer_create_service();

   ASSERT_TRUE(phandler->m_pservice);

   EXPECT_EQ(phandler->m_pservice->m_pcontext, static_cast < ::platform::application * >(papplication.m_p));

   phandler->defer_create_service();

   EXPECT_EQ(papplication->m_iCreated, 1);

}


TEST(ServiceHandler, ServiceOperationsAreTheImplementations)
{

   auto phandler = handler_in(nullptr);

   EXPECT_THROW(phandler->start_service(), ::interface_only);

   EXPECT_THROW(phandler->stop_service(), ::interface_only);

}
