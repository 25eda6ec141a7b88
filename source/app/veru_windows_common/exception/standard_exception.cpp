#include "veru_windows_common/exception/standard_exception.h"

#include <windows.h>


namespace veru_windows_common
{


   standard_exception::standard_exception(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrDetails, ::_EXCEPTION_POINTERS * pexceptionpointers) :
      ::exception(::error_exception, scopedstrMessage, scopedstrDetails, CALL_STACK_DEFAULT_SKIP),
      m_pexceptionpointers(pexceptionpointers)
   {

   }


   standard_exception::standard_exception(const standard_exception & standardexception) = default;


   standard_exception::~standard_exception() = default;


   unsigned int standard_exception::record_code() const
   {

      if (!m_pexceptionpointers || !m_pexceptionpointers->ExceptionRecord)
      {

         return 0;

      }

      return (unsigned int) m_pexceptionpointers->ExceptionRecord->ExceptionCode;

   }


   standard_winrt_originate_error::standard_winrt_originate_error(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_winrt_originate_error::standard_winrt_originate_error(const standard_winrt_originate_error & exception) = default;
   standard_winrt_originate_error::~standard_winrt_originate_error() = default;


   standard_guard_page::standard_guard_page(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_guard_page::standard_guard_page(const standard_guard_page & exception) = default;
   standard_guard_page::~standard_guard_page() = default;


   standard_datatype_misalignment::standard_datatype_misalignment(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_datatype_misalignment::standard_datatype_misalignment(const standard_datatype_misalignment & exception) = default;
   standard_datatype_misalignment::~standard_datatype_misalignment() = default;


   standard_breakpoint::standard_breakpoint(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_breakpoint::standard_breakpoint(const standard_breakpoint & exception) = default;
   standard_breakpoint::~standard_breakpoint() = default;


   standard_single_step::standard_single_step(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_single_step::standard_single_step(const standard_single_step & exception) = default;
   standard_single_step::~standard_single_step() = default;


   standard_access_violation::standard_access_violation(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_access_violation::standard_access_violation(const standard_access_violation & exception) = default;
   standard_access_violation::~standard_access_violation() = default;


   standard_in_page_error::standard_in_page_error(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_in_page_error::standard_in_page_error(const standard_in_page_error & exception) = default;
   standard_in_page_error::~standard_in_page_error() = default;


   standard_invalid_handle::standard_invalid_handle(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_invalid_handle::standard_invalid_handle(const standard_invalid_handle & exception) = default;
   standard_invalid_handle::~standard_invalid_handle() = default;


   standard_no_memory::standard_no_memory(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_no_memory::standard_no_memory(const standard_no_memory & exception) = default;
   standard_no_memory::~standard_no_memory() = default;


   standard_illegal_instruction::standard_illegal_instruction(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_illegal_instruction::standard_illegal_instruction(const standard_illegal_instruction & exception) = default;
   standard_illegal_instruction::~standard_illegal_instruction() = default;


   standard_noncontinuable_exception::standard_noncontinuable_exception(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_noncontinuable_exception::standard_noncontinuable_exception(const standard_noncontinuable_exception & exception) = default;
   standard_noncontinuable_exception::~standard_noncontinuable_exception() = default;


   standard_invalid_disposition::standard_invalid_disposition(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_invalid_disposition::standard_invalid_disposition(const standard_invalid_disposition & exception) = default;
   standard_invalid_disposition::~standard_invalid_disposition() = default;


   standard_array_bounds_exceeded::standard_array_bounds_exceeded(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_array_bounds_exceeded::standard_array_bounds_exceeded(const standard_array_bounds_exceeded & exception) = default;
   standard_array_bounds_exceeded::~standard_array_bounds_exceeded() = default;


   standard_flt_denormal_operand::standard_flt_denormal_operand(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_denormal_operand::standard_flt_denormal_operand(const standard_flt_denormal_operand & exception) = default;
   standard_flt_denormal_operand::~standard_flt_denormal_operand() = default;


   standard_flt_divide_by_zero::standard_flt_divide_by_zero(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_divide_by_zero::standard_flt_divide_by_zero(const standard_flt_divide_by_zero & exception) = default;
   standard_flt_divide_by_zero::~standard_flt_divide_by_zero() = default;


   standard_flt_inexact_result::standard_flt_inexact_result(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_inexact_result::standard_flt_inexact_result(const standard_flt_inexact_result & exception) = default;
   standard_flt_inexact_result::~standard_flt_inexact_result() = default;


   standard_flt_invalid_operation::standard_flt_invalid_operation(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_invalid_operation::standard_flt_invalid_operation(const standard_flt_invalid_operation & exception) = default;
   standard_flt_invalid_operation::~standard_flt_invalid_operation() = default;


   standard_flt_overflow::standard_flt_overflow(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_overflow::standard_flt_overflow(const standard_flt_overflow & exception) = default;
   standard_flt_overflow::~standard_flt_overflow() = default;


   standard_flt_stack_check::standard_flt_stack_check(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_stack_check::standard_flt_stack_check(const standard_flt_stack_check & exception) = default;
   standard_flt_stack_check::~standard_flt_stack_check() = default;


   standard_flt_underflow::standard_flt_underflow(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_flt_underflow::standard_flt_underflow(const standard_flt_underflow & exception) = default;
   standard_flt_underflow::~standard_flt_underflow() = default;


   standard_int_divide_by_zero::standard_int_divide_by_zero(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_int_divide_by_zero::standard_int_divide_by_zero(const standard_int_divide_by_zero & exception) = default;
   standard_int_divide_by_zero::~standard_int_divide_by_zero() = default;


   standard_int_overflow::standard_int_overflow(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_int_overflow::standard_int_overflow(const standard_int_overflow & exception) = default;
   standard_int_overflow::~standard_int_overflow() = default;


   standard_priv_instruction::standard_priv_instruction(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_priv_instruction::standard_priv_instruction(const standard_priv_instruction & exception) = default;
   standard_priv_instruction::~standard_priv_instruction() = default;


   standard_stack_overflow::standard_stack_overflow(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_stack_overflow::standard_stack_overflow(const standard_stack_overflow & exception) = default;
   standard_stack_overflow::~standard_stack_overflow() = default;


   standard_microsoft_cpp::standard_microsoft_cpp(::_EXCEPTION_POINTERS * pexceptionpointers) : standard_exception({}, {}, pexceptionpointers) {}
   standard_microsoft_cpp::standard_microsoft_cpp(const standard_microsoft_cpp & exception) = default;
   standard_microsoft_cpp::~standard_microsoft_cpp() = default;


   void throw_standard_exception(::_EXCEPTION_POINTERS * pexceptionpointers)
   {

      auto uCode = (unsigned int) pexceptionpointers->ExceptionRecord->ExceptionCode;

      switch (uCode)
      {
      case 0x40080201u: throw standard_winrt_originate_error(pexceptionpointers);
      case 0x80000001u: throw standard_guard_page(pexceptionpointers);
      case 0x80000002u: throw standard_datatype_misalignment(pexceptionpointers);
      case 0x80000003u: throw standard_breakpoint(pexceptionpointers);
      case 0x80000004u: throw standard_single_step(pexceptionpointers);
      case 0xC0000005u: throw standard_access_violation(pexceptionpointers);
      case 0xC0000006u: throw standard_in_page_error(pexceptionpointers);
      case 0xC0000008u: throw standard_invalid_handle(pexceptionpointers);
      case 0xC0000017u: throw standard_no_memory(pexceptionpointers);
      case 0xC000001Du: throw standard_illegal_instruction(pexceptionpointers);
      case 0xC0000025u: throw standard_noncontinuable_exception(pexceptionpointers);
      case 0xC0000026u: throw standard_invalid_disposition(pexceptionpointers);
      case 0xC000008Cu: throw standard_array_bounds_exceeded(pexceptionpointers);
      case 0xC000008Du: throw standard_flt_denormal_operand(pexceptionpointers);
      case 0xC000008Eu: throw standard_flt_divide_by_zero(pexceptionpointers);
      case 0xC000008Fu: throw standard_flt_inexact_result(pexceptionpointers);
      case 0xC0000090u: throw standard_flt_invalid_operation(pexceptionpointers);
      case 0xC0000091u: throw standard_flt_overflow(pexceptionpointers);
      case 0xC0000092u: throw standard_flt_stack_check(pexceptionpointers);
      case 0xC0000093u: throw standard_flt_underflow(pexceptionpointers);
      case 0xC0000094u: throw standard_int_divide_by_zero(pexceptionpointers);
      case 0xC0000095u: throw standard_int_overflow(pexceptionpointers);
      case 0xC0000096u: throw standard_priv_instruction(pexceptionpointers);
      case 0xC00000FDu: throw standard_stack_overflow(pexceptionpointers);
      case 0xE06D7363u: throw standard_microsoft_cpp(pexceptionpointers);
      default: throw standard_exception({}, {}, pexceptionpointers);
      }

   }


   bool translate_knows_code(unsigned int uCode)
   {

      switch (uCode)
      {
      case 0x80000002u:
      case 0x80000003u:
      case 0x80000004u:
      case 0xC0000005u:
      case 0xC0000006u:
      case 0xC0000017u:
      case 0xC000001Du:
      case 0xC0000025u:
      case 0xC0000026u:
      case 0xC000008Cu:
      case 0xC000008Du:
      case 0xC000008Eu:
      case 0xC000008Fu:
      case 0xC0000090u:
      case 0xC0000091u:
      case 0xC0000092u:
      case 0xC0000093u:
      case 0xC0000094u:
      case 0xC0000095u:
      case 0xC0000096u:
      case 0xC00000FDu:
         return true;
      default:
         return false;
      }

   }


} // namespace veru_windows_common
