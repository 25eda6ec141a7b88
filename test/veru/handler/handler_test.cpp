#include "veru/handler/handler.h"
#include "veru/handler/handler_context.h"
#include "veru/handler/request.h"
#include "veru/handler/topic.h"
#include "veru/handler/topic_source.h"
#include "veru/object/object.h"
#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>


// Request handlers carry the framework identity of every class.
static_assert(::std::is_base_of_v < ::matter, ::handler::handler >);


namespace
{


   class recording_handler :
      public ::handler::handler
   {
   public:


      ::pointer_array < ::request > m_requestaSeen;
      std::thread::id m_threadidLast;


      void on_request(::request * prequest) override
      {

         m_requestaSeen.add(prequest);

         m_threadidLast = std::this_thread::get_id();

      }


   };


   ::pointer < ::request > new_request(bool bHandleAtOnce = false)
   {

      auto prequest = ::pointer < ::request >::adopt(new ::request);

      prequest->m_bHandleAtOnce = bHandleAtOnce;

      return prequest;

   }


   bool happening_is_set(::handler::handler & handler)
   {

      return handler.get_happening()->_timed_wait({ 0, 0 });

   }


   class topic_holder :
      public ::topic_source
   {
   public:


      ::topic m_topic;


      ::topic * source_topic() override { return &m_topic; }


   };


} // namespace


TEST(RequestHandler, RequestQueuedWhileDisabledStaysPendingUntilEnabled)
{

   recording_handler handler;

   auto prequest = new_request();

   handler.post_request(prequest.m_p);

   handler.handle_requests();

   EXPECT_TRUE(handler.has_requests());

   EXPECT_TRUE(happening_is_set(handler));

   EXPECT_TRUE(prequest->m_bQueued);

   handler.m_bHandlingEnabled = true;

   handler.handle_requests();

   ASSERT_EQ(handler.m_requestaSeen.get_count(), 1);

   EXPECT_EQ(handler.m_requestaSeen[0].m_p, prequest.m_p);

}


TEST(RequestHandler, NullOrRepeatedRequestRaises)
{

   recording_handler handler;

   auto prequest = new_request();

   EXPECT_THROW(handler.add_request(nullptr), ::exception);

   handler.add_request(prequest.m_p);

   EXPECT_THROW(handler.add_request(prequest.m_p), ::exception) << "pending request added again";

   handler.m_bHandlingEnabled = true;

   handler.handle_requests();

   EXPECT_THROW(handler.add_request(prequest.m_p), ::exception) << "handled request added again";

   EXPECT_EQ(handler.m_requestaPending.get_count(), 0);

}


TEST(RequestHandler, HandleAtOnceRunsOnCallerAndIsInNeitherArray)
{

   recording_handler handler;

   auto prequest = new_request(true);

   handler.post_request(prequest.m_p);

   ASSERT_EQ(handler.m_requestaSeen.get_count(), 1);

   EXPECT_EQ(handler.m_threadidLast, std::this_thread::get_id());

   EXPECT_FALSE(handler.m_requestaPending.contains(prequest.m_p));

   EXPECT_FALSE(handler.m_requestaHandled.contains(prequest.m_p));

   EXPECT_FALSE(handler.m_prequestInProgress);

}


TEST(RequestHandler, ThreeHandledRequestsAreKeptInOrderAndHappeningIsReset)
{

   recording_handler handler;

   handler.m_bHandlingEnabled = true;

   ::pointer < ::request > prequesta[] = { new_request(), new_request(), new_request() };

   for (auto & prequest : prequesta)
   {

      handler.post_request(prequest.m_p);

   }

   handler.handle_requests();

   ASSERT_EQ(handler.m_requestaHandled.get_count(), 3);

   for (int i = 0; i < 3; i++)
   {

      EXPECT_EQ(handler.m_requestaHandled[i].m_p, prequesta[i].m_p) << "request " << i;

   }

   EXPECT_FALSE(handler.has_requests());

   EXPECT_FALSE(happening_is_set(handler));

   EXPECT_FALSE(handler.m_prequestCurrent);

   // With nothing pending a refresh resets the happening, and a further pass still answers true.
   handler.get_happening()->set_happening();

   handler.update_happening();

   EXPECT_FALSE(happening_is_set(handler));

   EXPECT_TRUE(handler.handle_requests_checked());

   handler.finalize();

   EXPECT_EQ(handler.m_requestaHandled.get_count(), 0) << "finalized and let go";

}


TEST(RequestHandler, NestedPassInsideARequestStartsNoOtherRequest)
{

   // Handles its request inside a nested loop pass, as a request that waits does.
   class nesting_handler :
      public ::handler::handler
   {
   public:


      int m_iDepth = 0;
      int m_iDeepest = 0;
      int m_iHandled = 0;


      void on_request(::request *) override
      {

         m_iDepth++;

         m_iDeepest = m_iDepth > m_iDeepest ? m_iDepth : m_iDeepest;

         handle_requests();

         m_iHandled++;

         m_iDepth--;

      }


   };

   nesting_handler handler;

   handler.m_bHandlingEnabled = true;

   ::pointer < ::request > prequesta[] = { new_request(), new_request() };

   for (auto & prequest : prequesta)
   {

      handler.post_request(prequest.m_p);

   }

   handler.handle_requests();

   EXPECT_EQ(handler.m_iHandled, 2);

   EXPECT_EQ(handler.m_iDeepest, 1) << "the second request waited for the first";

}


TEST(HandlerContext, FreshContextHoldsZeroAndUpdateCopiesTheTopicCount)
{

   ::handler_context handlercontext;

   EXPECT_EQ(handlercontext.m_lChangeCount, 0);

   topic_holder holder;

   EXPECT_FALSE(holder.m_topic.is_up_to_date(&handlercontext)) << "a count of 0 is stale";

   for (int i = 0; i < 3; i++)
   {

      holder.m_topic.set_modified();

   }

   handlercontext.update_change_count(&holder);

   EXPECT_EQ(handlercontext.m_lChangeCount, 3);

   EXPECT_TRUE(holder.m_topic.is_up_to_date(&handlercontext));

   // A source without a topic, or none at all, leaves the count as it was.
   class topicless_source :
      public ::topic_source
   {
   public:

      ::topic * source_topic() override { return nullptr; }

   };

   topicless_source sourceTopicless;

   handlercontext.update_change_count(&sourceTopicless);

   handlercontext.update_change_count(nullptr);

   EXPECT_EQ(handlercontext.m_lChangeCount, 3);

}


TEST(HandlerContext, AnyObjectIsTheContextOfItsOwnSubscriptions)
{

   auto pobject = ::pointer < ::object >::adopt(new ::object());

   ::handler_context * phandlercontext = pobject.m_p;

   EXPECT_EQ(phandlercontext->m_lChangeCount, 0);

   topic_holder holder;

   holder.m_topic.set_modified();

   holder.m_topic.set_modified();

   phandlercontext->update_change_count(&holder);

   EXPECT_EQ(pobject->m_lChangeCount, 2);

   EXPECT_TRUE(holder.m_topic.is_up_to_date(pobject.m_p));

}


TEST(Topic, NewTopicHasWord256AndNoSender)
{

   ::topic topic(::atom("changed"));

   EXPECT_EQ(topic.m_iTopicWord, 256);

   EXPECT_FALSE(topic.m_pparticleThird);

   EXPECT_EQ(topic.m_lChangeCount, 0);

   EXPECT_TRUE(topic.m_id == ::atom("changed"));

}


TEST(RequestHandler, HandleAtOnceFromTwoThreadsAtOnceLeavesNothingInProgress)
{

   ::handler::handler handler;

   auto prequestQueued = new_request();

   handler.post_request(prequestQueued.m_p);

   // One thread handles requests at once and asks about the queue while the other queues more.
   std::thread thread1([&handler, &prequestQueued]()
   {

      for (int i = 0; i < 20000; i++)
      {

         auto prequest = new_request(true);

         handler.post_request(prequest.m_p);

         EXPECT_TRUE(handler.contains_request(prequestQueued.m_p));

      }

   });

   std::thread thread2([&handler]()
   {

      for (int i = 0; i < 2000; i++)
      {

         auto prequest = new_request(i % 2 == 0);

         handler.post_request(prequest.m_p);

      }

   });

   thread1.join();

   thread2.join();

   EXPECT_FALSE(handler.m_prequestInProgress);

}


// A task enables its handler as its thread starts, while a pass on another thread may already
// be looking: the pass sees the change and handles what waits.
TEST(RequestHandler, HandlingEnabledOnAnotherThreadIsSeenByAPassRunningMeanwhile)
{

   recording_handler handler;

   auto prequest = new_request();

   handler.post_request(prequest.m_p);

   std::thread thread([&handler]()
   {

      handler.m_bHandlingEnabled = true;

   });

   while (handler.m_requestaSeen.is_empty())
   {

      handler.handle_requests();

   }

   thread.join();

   EXPECT_FALSE(handler.has_requests());

}
