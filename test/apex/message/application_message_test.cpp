#include "apex/message/application_message.h"
#include "veru/channel/channel.h"
#include "veru/message/dispatcher.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // Keeps the signals that reach the application message's handler.
   class signal_receiver :
      virtual public ::particle
   {
   public:

      std::vector < int > m_iaSignal;

      void on_message_application(::message::message * pmessage)
      {
         auto papplicationmessage = dynamic_cast < ::message::application * >(pmessage);
         m_iaSignal.push_back(papplicationmessage ? papplicationmessage->m_iSignal : -1);
      }

   };


} // namespace


TEST(ApplicationMessage, CarriesItsSignalUnderTheApplicationMessageId)
{

   const int iaSignal[] = { 4, 1, 14, -7 };

   for (int iSignal : iaSignal)
   {
      ::message::application message(iSignal);
      EXPECT_EQ((unsigned int) message.m_emessage, 0x8000u) << iSignal;
      EXPECT_EQ(message.m_iSignal, iSignal);
      EXPECT_TRUE(message.m_bSignal) << iSignal;
   }

}


TEST(ApplicationMessage, RoutedToTheApplicationMessageHandler)
{

   signal_receiver receiver;

   ::channel channel;

   channel.add_message_handler((::enum_message) ::message::application::e_message_application, ::message::dispatcher(&receiver, &signal_receiver::on_message_application));

   auto pmessage = ::pointer < ::message::application >::adopt(new ::message::application(3));

   channel.route_message(pmessage);

   EXPECT_EQ(receiver.m_iaSignal, std::vector < int > { 3 });

}
