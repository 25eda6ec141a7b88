#include "veru/file/file_context.h"
#include "veru/file/folder.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "../trace/trace_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Bytes that are no archive, counted loads and the context's trace lines.
   class unopenable_archive_context :
      public ::file_context
   {
   public:


      ::trace_test::recording_tracer m_tracer;
      int m_iLoads = 0;
      bool m_bBytes = false;
      // Run while the archive loads, inside the first opening.
      std::function < void() > m_functionDuringLoad;


      ::tracer * tracer() override { return &m_tracer; }


      void load_resource_memory() override
      {

         m_iLoads++;

         if (m_functionDuringLoad)
         {

            m_functionDuringLoad();

         }

         if (m_bBytes)
         {

            m_pmemoryResource = new ::memory("not an archive", 14);

         }

      }


   };


} // namespace


TEST(ResourceArchive, FailedFirstOpeningStandsAndIsTracedOnEveryLaterCall)
{

   for (bool bBytes : { false, true })
   {

      auto pcontext = ::pointer < unopenable_archive_context >::adopt(new unopenable_archive_context());

      pcontext->m_bBytes = bBytes;

      EXPECT_EQ(pcontext->resource_folder(), nullptr) << bBytes;

      EXPECT_EQ(pcontext->m_tracer.count_containing("m_pfolderResource is null? Why?"), 0);

      EXPECT_EQ(pcontext->resource_folder(), nullptr);

      EXPECT_EQ(pcontext->resource_folder(), nullptr);

      EXPECT_EQ(pcontext->m_tracer.count_containing("m_pfolderResource is null? Why?"), 2);

      EXPECT_EQ(pcontext->m_iLoads, 1) << "no retry";

      EXPECT_FALSE(pcontext->create_resource_file("x.png"));

      EXPECT_TRUE(pcontext->resource_memory("x.png").is_empty());

      EXPECT_EQ(pcontext->resource_type("x.png"), (unsigned int) ::file::e_type_doesnt_exist);

   }

}


TEST(ResourceArchive, ASecondCallerWaitsWhileTheFirstOpensTheArchive)
{

   auto pcontext = ::pointer < unopenable_archive_context >::adopt(new unopenable_archive_context());

   std::atomic < bool > bSecondDone{ false };

   bool bSecondDoneDuringLoad = false;

   std::thread threadSecond;

   pcontext->m_functionDuringLoad = [&]
   {

      threadSecond = std::thread([&] { pcontext->resource_folder(); bSecondDone = true; });

      // Time for the second caller to come through, were it let in before the opening ends.
      for (int i = 0; i < 50 && !bSecondDone; i++)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(10));

      }

      bSecondDoneDuringLoad = bSecondDone;

   };

   EXPECT_EQ(pcontext->resource_folder(), nullptr);

   threadSecond.join();

   EXPECT_FALSE(bSecondDoneDuringLoad) << "the second caller came through while the archive was opening";

   EXPECT_EQ(pcontext->m_iLoads, 1);

   EXPECT_EQ(pcontext->m_tracer.count_containing("m_pfolderResource is null? Why?"), 1) << "the second caller found the first opening's outcome";

}
