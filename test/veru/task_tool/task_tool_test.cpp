#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/parallel_blend.h"
#include "veru/draw2d/task_tool_item.h"
#include "veru/parallel/processor.h"
#include "veru/platform/system.h"
#include "veru/task_tool/task_tool.h"
#include "veru/task_tool/task_tool_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>


namespace
{


   // Counts its runs and notes the thread; a little slow, so that the workers share the items.
   class counted_item :
      public ::task_tool_item
   {
   public:


      std::atomic < int > m_iRuns{ 0 };
      std::thread::id m_idThread;
      bool m_bThrow = false;
      // When set, the first items wait (10 s at most) until two of them run at once.
      std::atomic < int > * m_piArrived = nullptr;


      bool run() override
      {
         m_idThread = std::this_thread::get_id();
         if (m_piArrived)
         {
            (*m_piArrived)++;
            for (int i = 0; i < 10000 && *m_piArrived < 2; i++)
            {
               std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
         }
         std::this_thread::sleep_for(std::chrono::milliseconds(2));
         m_iRuns++;
         if (m_bThrow)
         {
            throw std::runtime_error("item failed");
         }
         return true;
      }


   };


   struct counted_items
   {
      ::pointer_array < counted_item > m_itema;
      std::vector < ::task_tool_item * > m_itemaRun;

      explicit counted_items(int iCount)
      {
         for (int i = 0; i < iCount; i++)
         {
            auto pitem = ::pointer < counted_item >::adopt(new counted_item());
            m_itemaRun.push_back(pitem.get());
            m_itema.add(pitem);
         }
      }

      void run_on(::task_tool * ptasktool) { ptasktool->run_items(m_itemaRun.data(), (::collection::count) m_itemaRun.size()); }

      bool each_ran_once() const
      {
         for (auto & pitem : m_itema)
         {
            if (pitem->m_iRuns != 1)
            {
               return false;
            }
         }
         return true;
      }

      std::set < std::thread::id > threads() const
      {
         std::set < std::thread::id > set;
         for (auto & pitem : m_itema)
         {
            set.insert(pitem->m_idThread);
         }
         return set;
      }
   };


   ::pointer < ::task_tool > started_tool(int iWorkers)
   {
      auto ptasktool = ::pointer < ::task_tool >::adopt(new ::task_tool());
      if (iWorkers > 0)
      {
         ptasktool->start_workers(iWorkers);
      }
      return ptasktool;
   }


   // A premultiplied picture whose pixels differ by place, alpha included.
   std::vector < unsigned int > varied_pixels(int cx, int cy, unsigned int uSeed)
   {
      std::vector < unsigned int > ua((size_t) cx * cy);
      unsigned int u = uSeed;
      for (auto & uPixel : ua)
      {
         u = u * 1664525u + 1013904223u;
         const unsigned int uAlpha = (u >> 24) % 3 == 0 ? 0u : ((u >> 24) % 3 == 1 ? 255u : (u >> 24));
         const unsigned int uColour = uAlpha * ((u >> 8) & 0xFF) / 255;
         uPixel = (uAlpha << 24) | (uColour << 16) | (uColour / 2 << 8) | (uColour / 3);
      }
      return ua;
   }


} // namespace


TEST(TaskTool, EveryItemRunsOnceOnTheWorkersAndTheCaller)
{
   auto ptasktool = started_tool(3);
   EXPECT_EQ(ptasktool->worker_count(), 3);
   counted_items items(24);
   std::atomic < int > iArrived{ 0 };
   for (auto & pitem : items.m_itema)
   {
      pitem->m_piArrived = &iArrived;
   }
   items.run_on(ptasktool);
   EXPECT_TRUE(items.each_ran_once()) << "done when the call returns";
   EXPECT_GT(items.threads().size(), 1u) << "shared out, also by workers whose threads came up after the run began";
   counted_items itemsAgain(5);
   itemsAgain.run_on(ptasktool);
   EXPECT_TRUE(itemsAgain.each_ran_once()) << "the workers wait for the next run";
   ptasktool->finalize();
}


TEST(TaskTool, WithoutWorkersOrAfterItsEndTheCallerRunsThemAll)
{
   auto ptasktool = started_tool(0);
   counted_items items(6);
   items.run_on(ptasktool);
   EXPECT_TRUE(items.each_ran_once());
   EXPECT_EQ(items.threads(), (std::set < std::thread::id >{ std::this_thread::get_id() }));
   auto ptasktoolEnded = started_tool(2);
   ptasktoolEnded->finalize();
   counted_items itemsAfter(4);
   itemsAfter.run_on(ptasktoolEnded);
   EXPECT_TRUE(itemsAfter.each_ran_once());
   EXPECT_EQ(itemsAfter.threads(), (std::set < std::thread::id >{ std::this_thread::get_id() }));
}


TEST(TaskTool, AnItemThatThrowsLeavesTheOthersToRun)
{
   auto ptasktool = started_tool(2);
   counted_items items(8);
   items.m_itema[3]->m_bThrow = true;
   items.run_on(ptasktool);
   EXPECT_TRUE(items.each_ran_once());
   ptasktool->finalize();
}


TEST(TaskTool, RunsFromTwoThreadsAtOnceTakeTurns)
{
   auto ptasktool = started_tool(2);
   counted_items itemsA(10);
   counted_items itemsB(10);
   std::thread thread([&]() { itemsA.run_on(ptasktool); });
   itemsB.run_on(ptasktool);
   thread.join();
   EXPECT_TRUE(itemsA.each_ran_once());
   EXPECT_TRUE(itemsB.each_ran_once());
   ptasktool->finalize();
}


// The shares together blend every row exactly as one item over the whole block does,
// on each path of the worker.
TEST(ParallelBlend, SharesOnTheWorkersGiveTheBlendOfOneItem)
{
   constexpr int cx = 37;
   constexpr int cy = 23;
   auto ptasktool = started_tool(3);
   const auto uaSource = varied_pixels(cx, cy, 7);
   std::vector < unsigned char > uchaOpaque((size_t) cx * cy);
   std::vector < unsigned char > uchaTransparent((size_t) cx * cy);
   for (int y = 0; y < cy; y++)
   {
      for (int x = cx - 1; x >= 0; x--)
      {
         const auto uAlpha = uaSource[(size_t) y * cx + x] >> 24;
         const auto iNext = (size_t) y * cx + x + 1;
         const bool bLast = x == cx - 1;
         uchaOpaque[(size_t) y * cx + x] = uAlpha == 255 ? (unsigned char) std::min(255, 1 + (bLast ? 0 : uchaOpaque[iNext])) : 0;
         uchaTransparent[(size_t) y * cx + x] = uAlpha == 0 ? (unsigned char) std::min(255, 1 + (bLast ? 0 : uchaTransparent[iNext])) : 0;
      }
   }
   struct path_case { const char * pszName; unsigned char uchOpacity; bool bMaps; };
   const path_case cases[] = { { "opaque", 255, false }, { "opaque with maps", 255, true }, { "faded", 100, false }, { "faded with maps", 100, true } };
   for (auto & c : cases)
   {
      auto uaParallel = varied_pixels(cx, cy, 99);
      auto uaOne = uaParallel;
      auto job = ::draw2d::packed_row_blend_job(cx, cy, uaParallel.data(), uaSource.data());
      if (c.bMaps)
      {
         job.m_pOpaqueRunMap = uchaOpaque.data();
         job.m_pTransparentRunMap = uchaTransparent.data();
         job.m_iRunMapStride = cx;
      }
      job.m_uchOpacity = c.uchOpacity;
      ::draw2d::blend_rows_in_parallel(ptasktool, job);
      ::draw2d::task_tool_item item;
      auto jobOne = job;
      jobOne.m_pDestination = (unsigned char *) uaOne.data();
      ::draw2d::set_row_blend_share(item, jobOne, 0, 1);
      item.run();
      EXPECT_EQ(uaParallel, uaOne) << c.pszName;
      EXPECT_NE(uaParallel, varied_pixels(cx, cy, 99)) << c.pszName << ": something was blended";
   }
   // More shares than rows: one share a row, each row blended once.
   auto uaTwoRows = varied_pixels(cx, 2, 99);
   auto uaTwoRowsOne = uaTwoRows;
   ::draw2d::blend_rows_in_parallel(ptasktool, ::draw2d::packed_row_blend_job(cx, 2, uaTwoRows.data(), uaSource.data()));
   ::draw2d::task_tool_item itemTwoRows;
   ::draw2d::set_row_blend_share(itemTwoRows, ::draw2d::packed_row_blend_job(cx, 2, uaTwoRowsOne.data(), uaSource.data()), 0, 1);
   itemTwoRows.run();
   EXPECT_EQ(uaTwoRows, uaTwoRowsOne);
   // A share takes the job's channel bytes, not the standard ones.
   auto jobChannels = ::draw2d::packed_row_blend_job(1, 1, nullptr, nullptr);
   const unsigned char uchaChannel[4] = { 3, 0, 1, 2 };
   std::copy(uchaChannel, uchaChannel + 4, jobChannels.m_uchaChannel);
   ::draw2d::task_tool_item itemChannels;
   ::draw2d::set_row_blend_share(itemChannels, jobChannels, 0, 1);
   EXPECT_TRUE(std::equal(uchaChannel, uchaChannel + 4, itemChannels.m_uchaChannel));
   ptasktool->finalize();
}


TEST(ParallelBlend, TheDepartmentsToolStartsOnceAndEndsWithIt)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   auto pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
   pdraw2d->initialize(psystem.get());
   auto ptasktool = pdraw2d->get_task_tool();
   ASSERT_NE(ptasktool, nullptr);
   EXPECT_EQ(pdraw2d->get_task_tool(), ptasktool);
   EXPECT_EQ(ptasktool->worker_count() + 1, std::max(1, (int) ::operating_system::processor_count())) << "one share is the caller's";
   std::vector < unsigned int > uaSource(64 * 3, 0xFF102030u);
   std::vector < unsigned int > uaDestination(64 * 3, 0xFF000000u);
   auto job = ::draw2d::packed_row_blend_job(64, 3, uaDestination.data(), uaSource.data());
   pdraw2d->blend_rows(job);
   EXPECT_EQ(uaDestination, uaSource);
   pdraw2d->finalize();
   EXPECT_FALSE(pdraw2d->m_ptasktool);
}
