#include "apex/account/interactive.h"
#include "apex/account/request.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>


namespace
{


   class counting_handler :
      public ::account::request_handler
   {
   public:

      int m_iCalls = 0;

      void handle_account_request(::account::request *) override { m_iCalls++; }

   };


   // An application that answers account requests itself, as the application chain does.
   class counting_application :
      public ::platform::application,
      public ::account::interactive
   {
   public:

      int m_iCalls = 0;

      void handle_interactive_request(::account::request *) override { m_iCalls++; }

   };


} // namespace


TEST(AccountInteractive, RequestThatMayNotAskFailsEvenWithItsOwnHandler)
{

   auto pinteractive = ::pointer < ::account::interactive >::adopt(new ::account::interactive());

   auto prequest = ::pointer < ::account::request >::adopt(new ::account::request());

   auto phandler = ::pointer < counting_handler >::adopt(new counting_handler());

   prequest->m_phandler = phandler;

   pinteractive->handle_interactive_request(prequest);

   EXPECT_EQ((unsigned long long) (long long) prequest->m_result.m_estatus.m_estatus, 0xFFFFFFFF80001B63ull);
   EXPECT_EQ(phandler->m_iCalls, 0);

}


TEST(AccountInteractive, RequestWithItsOwnHandlerIsHandledThere)
{

   auto pinteractive = ::pointer < ::account::interactive >::adopt(new ::account::interactive());

   auto prequest = ::pointer < ::account::request >::adopt(new ::account::request());

   auto phandler = ::pointer < counting_handler >::adopt(new counting_handler());

   prequest->m_bInteractive = true;

   prequest->m_phandler = phandler;

   pinteractive->handle_interactive_request(prequest);

   EXPECT_EQ(phandler->m_iCalls, 1);
   EXPECT_EQ(prequest->m_result.m_estatus.m_estatus, ::success);

}


TEST(AccountInteractive, RequestWithoutAHandlerGoesToTheApplicationOfTheContextButNeverBackToItself)
{

   auto papplication = ::pointer < counting_application >::adopt(new counting_application());

   auto pinteractive = ::pointer < ::account::interactive >::adopt(new ::account::interactive());

   auto prequest = ::pointer < ::account::request >::adopt(new ::account::request());

   prequest->m_bInteractive = true;

   pinteractive->m_pcontext = papplication;

   pinteractive->handle_interactive_request(prequest);

   EXPECT_EQ(papplication->m_iCalls, 1);

   // The application's own default would hand it to itself again: it stops there.
   papplication->m_pcontext = papplication;

   papplication->::account::interactive::handle_interactive_request(prequest);

   EXPECT_EQ(papplication->m_iCalls, 1);

   papplication->m_pcontext = nullptr;

   pinteractive->m_pcontext = nullptr;

}
