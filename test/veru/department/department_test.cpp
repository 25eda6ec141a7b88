#include "veru/department/department.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <climits>


namespace
{

   class recording_department :
      public ::veru::department
   {
   public:

      int m_iCalled = 0;

      void department_operation_1() override { m_iCalled = 1; }
      void department_operation_2() override { m_iCalled = 2; }
      void department_operation_3() override { m_iCalled = 3; }
      void department_operation_4() override { m_iCalled = 4; }
      void department_operation_5() override { m_iCalled = 5; }
      void department_operation_6() override { m_iCalled = 6; }
      void department_operation_7() override { m_iCalled = 7; }
      void department_operation_8() override { m_iCalled = 8; }
      void department_operation_9() override { m_iCalled = 9; }
      void department_operation_10() override { m_iCalled = 10; }
      void department_operation_11() override { m_iCalled = 11; }

   };

} // namespace


TEST(Department, KindCodeReachesItsOperationThroughTheHook)
{

   struct case_t { long long iKind; int iOperation; };

   const case_t cases[] = { {0x10009E, 1}, {0x10009F, 2}, {0x1000A0, 3}, {0x1000A1, 4}, {0x1000A2, 5}, {0x1000A3, 6},
      {0x1000A4, 8}, {0x1000A5, 10}, {0x1000A6, 9}, {0x1000A7, 11}, {0x1000A8, 7} };

   for (const auto & c : cases)
   {

      recording_department department;

      static_cast < ::particle & >(department).on_hook_q(c.iKind);

      EXPECT_EQ(department.m_iCalled, c.iOperation) << std::hex << c.iKind;

   }

}


TEST(Department, KindCodeOutsideTheRangeThrows)
{

   recording_department department;

   // The ends too: the code is compared, never shifted past the range of its type.
   for (long long iKind : { 0x10009DLL, 0x1000A9LL, 0LL, -1LL, LLONG_MIN, LLONG_MAX })
   {

      try
      {

         department.call_by_kind(iKind);

         ADD_FAILURE() << std::hex << iKind << " answered";

      }
      catch (const ::exception & exception)
      {

         EXPECT_TRUE(exception.m_strMessage.is_empty()) << std::hex << iKind;
         EXPECT_TRUE(exception.m_strDetails.is_empty()) << std::hex << iKind;

      }

   }

   EXPECT_EQ(department.m_iCalled, 0);

}


TEST(Department, OperationsWithoutOverrideDoNothing)
{

   ::veru::department department;

   for (long long iKind = 0x10009E; iKind <= 0x1000A8; iKind++)
   {

      EXPECT_NO_THROW(department.call_by_kind(iKind)) << std::hex << iKind;

   }

}
