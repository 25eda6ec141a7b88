#include "../system/apex_system_fixture.h"

#include "apex/message/application_message.h"
#include "veru/exception/exception.h"
#include "veru/message/dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Sees the signals on its own channel; a handler that throws when asked.
   class signal_seeing_application :
      public ::apex::application
   {
   public:

      std::vector < int > m_iaSignal;
      bool m_bThrow = false;

      void install_signal_receiver()
      {
         add_message_handler((::enum_message) ::message::application::e_message_application, ::message::dispatcher(this, &signal_seeing_application::on_message_signal));
      }

      void on_message_signal(::message::message * pmessage)
      {
         auto papplicationmessage = dynamic_cast < ::message::application * >(pmessage);
         m_iaSignal.push_back(papplicationmessage ? papplicationmessage->m_iSignal : -1);
         if (m_bThrow)
         {
            throw ::exception(::error_failed, "signal handler");
         }
      }

   };


} // namespace


TEST(ApexApplicationSignal, EachSignalOperationRoutesItsNumberThroughTheApplicationsOwnChannel)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < signal_seeing_application >::adopt(new signal_seeing_application());

   papplication->install_signal_receiver();

   using operation_t = void (::apex::application::*)();

   struct case_t { operation_t m_poperation; int m_iSignal; };

   const case_t casea[] =
   {
      { &::apex::application::signal_process_init, 1 },
      { &::apex::application::signal_init1, 2 },
      { &::apex::application::signal_init2, 3 },
      { &::apex::application::signal_init3, 4 },
      { &::apex::application::signal_term1, 12 },
      { &::apex::application::signal_term2, 13 },
      { &::apex::application::signal_term3, 14 },
   };

   for (auto & c : casea)
   {

      papplication->m_iaSignal.clear();

      (papplication.m_p->*c.m_poperation)();

      EXPECT_EQ(papplication->m_iaSignal, (std::vector < int >{ c.m_iSignal }));

   }

   papplication->m_bThrow = true;

   EXPECT_NO_THROW(papplication->signal_term2()) << "the second end signal drops what its handler throws";

   EXPECT_THROW(papplication->signal_term1(), ::exception) << "the others pass it on";

}
