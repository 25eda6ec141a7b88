#pragma once
#include "veru/object/object.h"
namespace veru
{
   // The base of the service departments: eleven operations that a caller reaches by
   // kind code through on_hook_q, without knowing the department's class.
   class department :
      virtual public ::object
   {
   public:
      department();
      ~department() override;
      virtual void department_operation_1();
      virtual void department_operation_2();
      virtual void department_operation_3();
      virtual void department_operation_4();
      virtual void department_operation_5();
      virtual void department_operation_6();
      virtual void department_operation_7();
      virtual void department_operation_8();
      virtual void department_operation_9();
      virtual void department_operation_10();
      virtual void department_operation_11();
      // Kind codes 0x10009E to 0x1000A8; from 0x1000A4 on the codes are not in slot order.
      virtual void call_by_kind(long long iKind);
      void on_hook_q(long long iKind) override;
   };
} // namespace veru
