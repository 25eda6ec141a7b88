#include "node_test_support.h"

#include "veru/platform/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // A process table whose terminations end only the processes not marked as surviving;
   // enumerations, terminations and pauses are counted.
   class terminating_table_node :
      public node_test::process_table_node
   {
   public:


      long long m_iCurrentProcess = 1;
      ::int64_array m_iaSurvivor;
      std::vector < long long > m_iaTerminated;
      int m_iEnumerations = 0;
      int m_iPauses = 0;


      ::int64_array process_identifiers() override
      {

         m_iEnumerations++;

         return node_test::process_table_node::process_identifiers();

      }


      long long current_process_identifier() override { return m_iCurrentProcess; }


      bool terminate_process(long long iProcess) override
      {

         m_iaTerminated.push_back(iProcess);

         if (m_iaSurvivor.contains(iProcess))
         {

            return false;

         }

         m_iaProcess.erase_all(iProcess);

         return true;

      }


      void sleep_between_termination_passes() override { m_iPauses++; }


   };


} // namespace


TEST(NodeTermination, TheTitleIsTheFileNameBeforeItsFirstDot)
{

   struct title_case { const char * m_pszPath; const char * m_pszTitle; };

   const title_case casea[] =
   {
      { "D:\\Tools\\My.Tool.exe", "My" },
      { "D:/Tools/app.exe", "app" },
      { "D:\\Tools/x\\.hidden.exe", "" },
      { "plain", "plain" },
      { "", "" },
      { "C:\\folder.d\\tool", "tool" },
   };

   for (auto & titlecase : casea)
   {

      EXPECT_STREQ(::platform::node::module_title(titlecase.m_pszPath).c_str(), titlecase.m_pszTitle) << titlecase.m_pszPath;

   }

   node_test::process_table_node node;

   node.add_process(10, "D:\\Tools\\My.Tool.exe");
   node.add_process(11, "D:\\Tools\\Mine.exe");
   node.add_process(12, "C:\\other\\MY.exe");

   auto ia = node.title_processes_identifiers("my");

   ASSERT_EQ(ia.size(), 2);
   EXPECT_EQ(ia[0], 10);
   EXPECT_EQ(ia[1], 12);


}


TEST(NodeTermination, AnUnknownTitleTakesOneEnumerationAndNoPause)
{

   terminating_table_node node;

   node.add_process(10, "D:\\Tools\\My.Tool.exe");

   node.terminate_processes_by_title("nobody");

   EXPECT_EQ(node.m_iEnumerations, 1);
   EXPECT_EQ(node.m_iPauses, 0);
   EXPECT_TRUE(node.m_iaTerminated.empty());

}


TEST(NodeTermination, EveryProcessOfTheTitleButThisOneIsEnded)
{

   terminating_table_node node;

   node.m_iCurrentProcess = 11;

   node.add_process(10, "D:\\Tools\\tool.exe");
   node.add_process(11, "D:\\Tools\\tool.exe");
   node.add_process(12, "E:\\tool.dll");
   node.add_process(13, "E:\\other.exe");

   node.terminate_processes_by_title("TOOL");

   EXPECT_EQ(node.m_iaTerminated, (std::vector < long long > { 10, 12 }));
   EXPECT_EQ(node.m_iPauses, 1);
   EXPECT_EQ(node.m_iaProcess.size(), 2);

}


TEST(NodeTermination, ASurvivingProcessEndsTheTerminationAfterThreePassesWithNothingNew)
{

   terminating_table_node node;

   node.add_process(10, "D:\\Tools\\tool.exe");
   node.add_process(20, "D:\\Tools\\tool.exe");

   node.m_iaSurvivor.add(20);

   node.terminate_processes_by_title("tool");

   // The first pass ends 10 and meets 20 new; three more meet 20 alone.
   EXPECT_EQ(node.m_iaTerminated, (std::vector < long long > { 10, 20, 20, 20, 20 }));
   EXPECT_EQ(node.m_iEnumerations, 4);
   EXPECT_EQ(node.m_iPauses, 3);

}
