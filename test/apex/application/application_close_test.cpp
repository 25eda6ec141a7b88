#include "../apex_layer_fixture.h"

#include "apex/application/application.h"
#include "veru/message/command.h"
#include "veru/message/message.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>


namespace
{


   // Keeps what it posts instead of posting it; can_close answers as told and is counted.
   class closing_application :
      public ::apex::application
   {
   public:

      bool m_bCanClose = true;
      int m_iCanCloseAsked = 0;
      int m_iThemeSwitches = 0;
      int m_iAboutBoxes = 0;
      std::vector < std::tuple < unsigned int, unsigned long long, long long > > m_posted;

      bool can_close(long long, long long) override
      {
         m_iCanCloseAsked++;
         return m_bCanClose;
      }

      void post_message(unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {
         m_posted.emplace_back(uMessage, wparam, lparam);
      }

      void on_switch_context_theme() override
      {
         m_iThemeSwitches++;
      }

      void show_about_box(::user::activation_token *) override
      {
         m_iAboutBoxes++;
      }

   };


   ::pointer < ::message::message > close_message(unsigned long long wparam)
   {

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_close));

      pmessage->m_wparam = wparam;

      return pmessage;

   }


} // namespace


TEST(ApexApplicationClose, TheCloseMessageAsksFirstOnlyWithParameter1AndTheCommandPostsIt)
{

   struct case_t
   {
      const char * m_pszInput;
      bool m_bCanClose;
      int m_iCloseMessage;
      int m_iTryCloseCommands;
      long long m_iResultExpected;
      int m_iAskedExpected;
      bool m_bFinishingExpected;
      int m_iPostedExpected;
   };

   const case_t casea[] =
   {
      { "close message 1, refused", false, 1, 0, -1, 1, false, 0 },
      { "close message 1, allowed", true, 1, 0, 0, 1, true, 0 },
      { "close message 0", false, 0, 0, 0, 0, true, 0 },
      { "close message 2", false, 2, 0, 0, 0, true, 0 },
      { "try_close_application twice", false, -1, 2, 0, 0, false, 2 },
   };

   for (auto & c : casea)
   {

      ::apex_test::apex_system_fixture fixture;

      auto papplication = ::pointer < closing_application >::adopt(new closing_application());

      papplication->m_bCanClose = c.m_bCanClose;

      long long iResult = 0;

      if (c.m_iCloseMessage >= 0)
      {

         auto pmessage = close_message((unsigned long long) c.m_iCloseMessage);

         papplication->on_message_close(pmessage);

         EXPECT_TRUE(pmessage->m_bHandled) << c.m_pszInput;

         iResult = pmessage->m_lresult;

      }

      for (int i = 0; i < c.m_iTryCloseCommands; i++)
      {

         papplication->try_close_application();

      }

      EXPECT_EQ(iResult, c.m_iResultExpected) << c.m_pszInput;

      EXPECT_EQ(papplication->m_iCanCloseAsked, c.m_iAskedExpected) << c.m_pszInput;

      EXPECT_EQ(papplication->is_finishing(), c.m_bFinishingExpected) << c.m_pszInput;

      ASSERT_EQ((int) papplication->m_posted.size(), c.m_iPostedExpected) << c.m_pszInput;

      for (auto & posted : papplication->m_posted)
      {

         EXPECT_EQ(posted, std::make_tuple(16u, 1ull, 0LL)) << c.m_pszInput;

      }

   }

}


TEST(ApexApplicationClose, ClosingWithoutAskingPostsParameter0AndTheExitRequestAsksFirst)
{

   ::apex_test::apex_system_fixture fixture;

   EXPECT_TRUE(fixture.m_papplication->can_close(0, 0)) << "the apex layer lets every close happen";

   auto papplication = ::pointer < closing_application >::adopt(new closing_application());

   papplication->close_without_asking();

   EXPECT_EQ(papplication->m_posted, decltype(papplication->m_posted)({ std::make_tuple(16u, 0ull, 0LL) }));

   papplication->m_bCanClose = false;

   papplication->exit_application();

   EXPECT_EQ(papplication->m_iCanCloseAsked, 1);

   EXPECT_FALSE(papplication->is_finishing());

}


TEST(ApexApplicationClose, RoutingInstalledTwiceKeepsOneHandlerPerKey)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = fixture.m_papplication;

   auto pchannel = ::pointer < ::channel >::adopt(new ::channel());

   papplication->install_message_routing(pchannel);

   papplication->install_message_routing(pchannel);

   auto pnode = pchannel->m_mapMessageHandler.find_node(::e_message_close);

   ASSERT_NE(pnode, nullptr);

   EXPECT_EQ(pnode->m_value.get_count(), 1);

   EXPECT_EQ(pchannel->m_mapMessageHandler.get_count(), 1) << "the message handler only";

   for (auto pszCommand : { "try_close_application", "switch_context_theme", "show_about_box" })
   {

      auto pnodeCommand = papplication->m_mapCommandHandler.find_node(::atom(pszCommand));

      ASSERT_NE(pnodeCommand, nullptr) << pszCommand;

      EXPECT_EQ(pnodeCommand->m_value.get_count(), 1) << pszCommand;

      EXPECT_EQ(pchannel->m_mapCommandHandler.find_node(::atom(pszCommand)), nullptr) << "on the application's own map " << pszCommand;

   }

   // Each command reaches what it names.
   auto pclosing = ::pointer < closing_application >::adopt(new closing_application());

   pclosing->install_message_routing(pchannel);

   for (auto pszCommand : { "try_close_application", "switch_context_theme", "show_about_box" })
   {

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(pszCommand, nullptr));

      pclosing->route_command(pcommand);

      EXPECT_TRUE(pcommand->m_bHandled) << pszCommand;

   }

   EXPECT_EQ(pclosing->m_posted, decltype(pclosing->m_posted)({ std::make_tuple(16u, 1ull, 0LL) }));

   EXPECT_EQ(pclosing->m_iThemeSwitches, 1);

   EXPECT_EQ(pclosing->m_iAboutBoxes, 1);

}
