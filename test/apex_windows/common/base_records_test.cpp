#include "apex_windows/node/node.h"
#include "apex_windows_common/operating_system/guid_text.h"
#include "apex_windows_common/operating_system/process_identifiers.h"

#include "veru/operating_system/summary.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>


namespace
{


   // A system that reports this many processes, or fails when negative.
   long long g_iFakeProcessCount = 0;
   long long g_iFakeProcessCalls = 0;


   int __stdcall fake_enumerate_processes(unsigned long * pdwProcess, unsigned long cbSize, unsigned long * pcbNeeded)
   {

      g_iFakeProcessCalls++;

      if (g_iFakeProcessCount < 0)
      {

         return FALSE;

      }

      unsigned long uFit = cbSize / 4;

      unsigned long uCount = (unsigned long) g_iFakeProcessCount < uFit ? (unsigned long) g_iFakeProcessCount : uFit;

      for (unsigned long u = 0; u < uCount; u++)
      {

         pdwProcess[u] = 1000 + u;

      }

      *pcbNeeded = uCount * 4;

      return TRUE;

   }


} // namespace


TEST(ProcessIdentifiers, FiveThousandProcesses_GrowsTo8192AndReturnsAll)
{

   g_iFakeProcessCount = 5000;
   g_iFakeProcessCalls = 0;

   ::windows::process_identifier_array ia;

   EXPECT_EQ(::windows::get_processes_identifiers(ia, &fake_enumerate_processes), 5000);

   EXPECT_EQ(ia.size(), 5000);
   EXPECT_EQ(g_iFakeProcessCalls, 2) << "4096 entries, then 8192";
   EXPECT_EQ(ia[0], 1000u);
   EXPECT_EQ(ia[4999], 5999u);

}


TEST(ProcessIdentifiers, FewProcessesOneCallAndFailureGivesZero)
{

   struct case_t { long long iReported; long long iExpected; long long iCalls; };

   const case_t cases[] = { { 3, 3, 1 }, { 0, 0, 1 }, { -1, 0, 1 }, { 4096, 4096, 2 } };

   for (const auto & c : cases)
   {

      g_iFakeProcessCount = c.iReported;
      g_iFakeProcessCalls = 0;

      ::windows::process_identifier_array ia;

      EXPECT_EQ(::windows::get_processes_identifiers(ia, &fake_enumerate_processes), c.iExpected) << c.iReported;
      EXPECT_EQ(ia.size(), c.iExpected) << c.iReported;
      EXPECT_EQ(g_iFakeProcessCalls, c.iCalls) << c.iReported;

   }

}


TEST(ProcessIdentifiers, SystemListHoldsThisProcess)
{

   auto ia = ::windows::processes_identifiers();

   ASSERT_GT(ia.size(), 0);

   bool bFound = false;

   for (auto u : ia)
   {

      bFound = bFound || u == ::GetCurrentProcessId();

   }

   EXPECT_TRUE(bFound);

}


TEST(GuidText, NilAndLowerCaseHexDigits)
{

   const GUID guidNil{};

   EXPECT_EQ(guid_as_string(guidNil), "00000000-0000-0000-0000-000000000000");

   const GUID guid = { 0xABCDEF01, 0xA2B3, 0xC4D5, { 0xE6, 0xF7, 0x08, 0x19, 0x2A, 0x3B, 0x4C, 0x5D } };

   EXPECT_EQ(guid_as_string(guid), "abcdef01-a2b3-c4d5-e6f7-08192a3b4c5d");

}


TEST(OperatingSystemSummary, NodeSummary_WindowsTextsOnceMade)
{

   ::apex_windows::node node;

   auto psummary = node.operating_system_summary();

   ASSERT_NE(psummary, nullptr);

   EXPECT_EQ(node.operating_system_summary(), psummary);

   for (int i = 1; i <= ::operating_system::summary::TEXT_COUNT; i++)
   {

      const char * pszExpected = (i == 7 || i == 8 || i == 9 || i == 12) ? "windows" : i == 10 ? "10" : "";

      EXPECT_EQ(psummary->text(i), pszExpected) << i;

   }

   EXPECT_EQ(psummary->m_strSystem, "windows");

}


TEST(OperatingSystemSummary, NodeSummary_FirstCallsFromManyThreadsGetOneRecord)
{

   for (int iRound = 0; iRound < 200; iRound++)
   {

      ::apex_windows::node node;

      std::vector < ::operating_system::summary * > summarya(8);

      // A spinning start gate: the library's latch under this thread model can miss a wake-up
      // and leave a thread waiting for good.
      std::atomic < int > iArrived{ 0 };

      std::vector < std::thread > threada;

      for (auto & psummary : summarya)
      {

         threada.emplace_back([&node, &psummary, &iArrived, &summarya]()
         {

            iArrived++;

            while (iArrived.load() < (int) summarya.size())
            {

               std::this_thread::yield();

            }

            psummary = node.operating_system_summary();

         });

      }

      for (auto & thread : threada)
      {

         thread.join();

      }

      for (auto psummary : summarya)
      {

         EXPECT_EQ(psummary, summarya.front()) << iRound;

      }

   }

}
