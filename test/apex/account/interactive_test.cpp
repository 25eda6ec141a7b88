#include "apex/account/interactive.h"
#include "apex/account/request.h"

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


   class counting_interactive :
      public ::account::interactive
   {
   public:

      int m_iCalls = 0;

      void handle_interactive_request(::account::request * prequest) override
      {
         m_iCalls++;
         ::account::interactive::handle_interactive_request(prequest);
      }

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
