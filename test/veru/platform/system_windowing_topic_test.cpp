#include "veru/handler/topic.h"
#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // The windowing's side of the two topics, noted.
   class noting_windowing :
      public ::veru::windowing::windowing
   {
   public:

      std::vector < long long > m_iaHook;
      int m_iHostWindowRequests = 0;

      void windowing_hook(long long iArgument) override { m_iaHook.push_back(iArgument); }
      ::veru::windowing::window * get_host_window() override { m_iHostWindowRequests++; return nullptr; }

   };


} // namespace


TEST(SystemWindowingTopics, TheHookTopicRunsTheWindowingsHookWithZeroAndTheHostTopicOnlyAsksForTheHostWindow)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < noting_windowing >::adopt(new noting_windowing());

   psystem->m_pwindowing = pwindowing;

   struct topic_case { long long m_iId; size_t m_uHooks; int m_iHostRequests; };

   const topic_case casea[] =
   {
      { 0x4000004b, 1, 0 },
      { 0x4000004c, 1, 1 },
      { 0x4000004d, 1, 1 },
   };

   for (auto & topiccase : casea)
   {

      auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, topiccase.m_iId)));

      psystem->handle_topic(ptopic, nullptr);

      EXPECT_EQ(pwindowing->m_iaHook.size(), topiccase.m_uHooks) << std::hex << topiccase.m_iId;

      EXPECT_EQ(pwindowing->m_iHostWindowRequests, topiccase.m_iHostRequests) << std::hex << topiccase.m_iId;

   }

   EXPECT_EQ(pwindowing->m_iaHook, (std::vector < long long >{ 0 }));

   auto ptopicText = ::pointer < ::topic >::adopt(new ::topic(::atom("0x4000004b")));

   psystem->handle_topic(ptopicText, nullptr);

   EXPECT_EQ(pwindowing->m_iaHook.size(), 1u) << "a text atom is no topic of the system's";

   psystem->m_pwindowing.release();

}
