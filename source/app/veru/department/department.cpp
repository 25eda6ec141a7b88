#include "veru/department/department.h"
#include "veru/exception/exception.h"
namespace veru
{
   department::department() = default;
   department::~department() = default;
   void department::department_operation_1() {}
   void department::department_operation_2() {}
   void department::department_operation_3() {}
   void department::department_operation_4() {}
   void department::department_operation_5() {}
   void department::department_operation_6() {}
   void department::department_operation_7() {}
   void department::department_operation_8() {}
   void department::department_operation_9() {}
   void department::department_operation_10() {}
   void department::department_operation_11() {}
   void department::call_by_kind(long long iKind)
   {
      using operation = void (department::*)();
      static constexpr operation operations[] =
      {
         &department::department_operation_1,
         &department::department_operation_2,
         &department::department_operation_3,
         &department::department_operation_4,
         &department::department_operation_5,
         &department::department_operation_6,
         &department::department_operation_8,
         &department::department_operation_10,
         &department::department_operation_9,
         &department::department_operation_11,
         &department::department_operation_7,
      };
      constexpr long long iFirstKind = 0x10009E;
      constexpr long long iOperationCount = (long long) (sizeof(operations) / sizeof(operations[0]));
      // Compared before the subtraction: a code near the lowest value would overflow it.
      if (iKind < iFirstKind || iKind >= iFirstKind + iOperationCount)
      {
         throw ::exception();
      }
      (this->*operations[iKind - iFirstKind])();
   }
   void department::on_hook_q(long long iKind)
   {
      call_by_kind(iKind);
   }
} // namespace veru
