#include "veru/trace/source.h"

#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/handler/topic.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   class trace_listener :
      public ::particle
   {
   public:


      std::string * m_pstrOrder;
      char m_chName;
      bool m_bStop = false;
      bool m_bThrow = false;
      ::particle * m_pparticleThird = nullptr;


      trace_listener(std::string * pstrOrder, char chName) : m_pstrOrder(pstrOrder), m_chName(chName) {}


      void route_topic(::topic * ptopic, ::handler_context *) override
      {

         *m_pstrOrder += m_chName;

         m_pparticleThird = ptopic->m_pparticleThird.m_p;

         if (m_bStop)
         {

            ptopic->m_iTopicWord |= 1;

         }

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

      }


   };


   class recording_source :
      public ::source
   {
   public:


      std::string * m_pstrOrder;


      explicit recording_source(std::string * pstrOrder) : m_pstrOrder(pstrOrder) {}


      void route_topic(::topic *, ::handler_context *) override { *m_pstrOrder += 's'; }


   };


   // Adds a listener of its own at the front the first time it is told.
   class front_adding_listener :
      public trace_listener
   {
   public:


      ::source * m_psource;
      bool m_bAdded = false;


      front_adding_listener(std::string * pstrOrder, ::source * psource) : trace_listener(pstrOrder, 'f'), m_psource(psource) {}


      void route_topic(::topic * ptopic, ::handler_context * phandlercontext) override
      {

         trace_listener::route_topic(ptopic, phandlercontext);

         if (!m_bAdded)
         {

            m_bAdded = true;

            m_psource->add_listener(::pointer < trace_listener >::adopt(new trace_listener(m_pstrOrder, 'n')), true);

         }

      }


   };


   ::pointer < trace_listener > make_listener(std::string * pstr, char chName)
   {

      return ::pointer < trace_listener >::adopt(new trace_listener(pstr, chName));

   }


} // namespace


TEST(Source, SameListenerTwiceKeepsOneEntry)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   auto plistener = make_listener(&str, 'a');

   psource->add_listener(plistener);

   psource->add_listener(plistener);

   psource->add_listener(plistener, true);

   EXPECT_EQ(psource->m_particleaListener.get_count(), 1);

   EXPECT_EQ(plistener->m_countReference, 2);

}


TEST(Source, AtFrontIsDeliveredFirst)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   auto plistenerA = make_listener(&str, 'a');

   auto plistenerB = make_listener(&str, 'b');

   auto plistenerC = make_listener(&str, 'c');

   psource->add_listener(plistenerA);

   psource->add_listener(plistenerB);

   psource->add_listener(plistenerC, true);

   psource->send_topic(::atom("changed"), nullptr, nullptr);

   EXPECT_EQ(str, "scab");

}


TEST(Source, DeliveryStopsAfterTheListenerThatSetsTheStopByte)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   auto plistenerA = make_listener(&str, 'a');

   auto plistenerB = make_listener(&str, 'b');

   auto plistenerC = make_listener(&str, 'c');

   plistenerB->m_bStop = true;

   psource->add_listener(plistenerA);

   psource->add_listener(plistenerB);

   psource->add_listener(plistenerC);

   psource->send_topic(::atom("changed"), nullptr, nullptr);

   EXPECT_EQ(str, "sab");

}


TEST(Source, ListenerFailureIsSwallowedAndDeliveryGoesOn)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   auto plistenerA = make_listener(&str, 'a');

   auto plistenerB = make_listener(&str, 'b');

   plistenerA->m_bThrow = true;

   psource->add_listener(plistenerA);

   psource->add_listener(plistenerB);

   EXPECT_NO_THROW(psource->send_topic(::atom("changed"), nullptr, nullptr));

   EXPECT_EQ(str, "sab");

}


TEST(Source, ThirdPointerIsTheSenderOrTheSource)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   auto plistener = make_listener(&str, 'a');

   auto psender = make_listener(&str, 'x');

   psource->add_listener(plistener);

   psource->send_topic(::atom("changed"), nullptr, nullptr);

   EXPECT_EQ(plistener->m_pparticleThird, static_cast < ::particle * >(psource.m_p));

   psource->call_send_topic(::atom("changed"), psender, nullptr);

   EXPECT_EQ(plistener->m_pparticleThird, static_cast < ::particle * >(psender.m_p));

   // The topic is gone, and with it its reference to the source.
   EXPECT_EQ(psource->m_countReference, 1);

}


TEST(Source, NullListenerThrows)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   EXPECT_THROW(psource->add_listener(nullptr), ::exception);

}


TEST(Source, FinalizeReleasesEveryListener)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   auto plistener = make_listener(&str, 'a');

   psource->add_listener(plistener);

   EXPECT_EQ(psource->finalize(), (long long) ::e_flag_finalized);

   EXPECT_EQ(plistener->m_countReference, 1);

   EXPECT_EQ(psource->m_particleaListener.get_count(), 0);

   EXPECT_TRUE(psource->has_flag(::e_flag_finalized));

}


TEST(Source, ListenersAddedDuringADeliveryLeaveThatDeliveryAsItBegan)
{

   std::string str;

   auto psource = ::pointer < recording_source >::adopt(new recording_source(&str));

   psource->add_listener(make_listener(&str, 'a'), false);

   psource->add_listener(::pointer < front_adding_listener >::adopt(new front_adding_listener(&str, psource)), false);

   psource->add_listener(make_listener(&str, 'c'), false);

   psource->send_topic(::atom("first"), nullptr, nullptr);

   EXPECT_EQ(str, "safc") << "each listener once, the one added meanwhile not yet";

   str.clear();

   psource->send_topic(::atom("second"), nullptr, nullptr);

   EXPECT_EQ(str, "snafc") << "the next delivery reaches it first";

   psource->finalize();

}
