#include "task_test_support.h"

#include "veru/platform/logger.h"
#include "veru/string/string.h"
#include "veru/trace/trace_statement.h"

#include <gtest/gtest.h>

#include <string>


using ::task_test::make_procedure;
using ::task_test::wait_thread_end;
using ::task_test::worker;


namespace
{


   class recording_logger :
      public ::logger
   {
   public:


      int m_iCount = 0;
      std::string m_strText;


      void print(::trace_statement & statement, bool) override
      {

         m_iCount++;

         m_strText = statement.as_string().c_str();

      }


   };


} // namespace


TEST(TaskTracer, StatementOnTheTaskThreadGoesToTheTaskTarget)
{

   auto plogger = ::pointer < recording_logger >::adopt(new recording_logger);

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->m_ptarget = plogger.m_p;

   ptask->m_procedure = make_procedure([]()
   {

      ::trace_statement statement(nullptr);

      statement << "from the task";

   });

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_EQ(plogger->m_iCount, 1);

   EXPECT_EQ(plogger->m_strText, "from the task");

}
