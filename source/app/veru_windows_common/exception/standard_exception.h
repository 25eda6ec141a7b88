#pragma once


#include "veru/exception/exception.h"


struct _EXCEPTION_POINTERS;


namespace veru_windows_common
{


   // A structured exception turned into a thrown exception on the faulting thread. The
   // pointer is the thread's copy of the record and context: valid in the handler that
   // catches it, until the thread's next translated exception.
   class standard_exception :
      public ::exception
   {
   public:


      ::_EXCEPTION_POINTERS * m_pexceptionpointers;


      standard_exception(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrDetails, ::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_exception(const standard_exception & standardexception);
      ~standard_exception() override;


      // The code in the record behind the pointer; 0 without one.
      unsigned int record_code() const;


   };


   class standard_winrt_originate_error :
      public standard_exception
   {
   public:

      explicit standard_winrt_originate_error(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_winrt_originate_error(const standard_winrt_originate_error & exception);
      ~standard_winrt_originate_error() override;

   };


   class standard_guard_page :
      public standard_exception
   {
   public:

      explicit standard_guard_page(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_guard_page(const standard_guard_page & exception);
      ~standard_guard_page() override;

   };


   class standard_datatype_misalignment :
      public standard_exception
   {
   public:

      explicit standard_datatype_misalignment(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_datatype_misalignment(const standard_datatype_misalignment & exception);
      ~standard_datatype_misalignment() override;

   };


   class standard_breakpoint :
      public standard_exception
   {
   public:

      explicit standard_breakpoint(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_breakpoint(const standard_breakpoint & exception);
      ~standard_breakpoint() override;

   };


   class standard_single_step :
      public standard_exception
   {
   public:

      explicit standard_single_step(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_single_step(const standard_single_step & exception);
      ~standard_single_step() override;

   };


   class standard_access_violation :
      public standard_exception
   {
   public:

      explicit standard_access_violation(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_access_violation(const standard_access_violation & exception);
      ~standard_access_violation() override;

   };


   class standard_in_page_error :
      public standard_exception
   {
   public:

      explicit standard_in_page_error(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_in_page_error(const standard_in_page_error & exception);
      ~standard_in_page_error() override;

   };


   class standard_invalid_handle :
      public standard_exception
   {
   public:

      explicit standard_invalid_handle(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_invalid_handle(const standard_invalid_handle & exception);
      ~standard_invalid_handle() override;

   };


   class standard_no_memory :
      public standard_exception
   {
   public:

      explicit standard_no_memory(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_no_memory(const standard_no_memory & exception);
      ~standard_no_memory() override;

   };


   class standard_illegal_instruction :
      public standard_exception
   {
   public:

      explicit standard_illegal_instruction(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_illegal_instruction(const standard_illegal_instruction & exception);
      ~standard_illegal_instruction() override;

   };


   class standard_noncontinuable_exception :
      public standard_exception
   {
   public:

      explicit standard_noncontinuable_exception(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_noncontinuable_exception(const standard_noncontinuable_exception & exception);
      ~standard_noncontinuable_exception() override;

   };


   class standard_invalid_disposition :
      public standard_exception
   {
   public:

      explicit standard_invalid_disposition(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_invalid_disposition(const standard_invalid_disposition & exception);
      ~standard_invalid_disposition() override;

   };


   class standard_array_bounds_exceeded :
      public standard_exception
   {
   public:

      explicit standard_array_bounds_exceeded(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_array_bounds_exceeded(const standard_array_bounds_exceeded & exception);
      ~standard_array_bounds_exceeded() override;

   };


   class standard_flt_denormal_operand :
      public standard_exception
   {
   public:

      explicit standard_flt_denormal_operand(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_denormal_operand(const standard_flt_denormal_operand & exception);
      ~standard_flt_denormal_operand() override;

   };


   class standard_flt_divide_by_zero :
      public standard_exception
   {
   public:

      explicit standard_flt_divide_by_zero(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_divide_by_zero(const standard_flt_divide_by_zero & exception);
      ~standard_flt_divide_by_zero() override;

   };


   class standard_flt_inexact_result :
      public standard_exception
   {
   public:

      explicit standard_flt_inexact_result(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_inexact_result(const standard_flt_inexact_result & exception);
      ~standard_flt_inexact_result() override;

   };


   class standard_flt_invalid_operation :
      public standard_exception
   {
   public:

      explicit standard_flt_invalid_operation(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_invalid_operation(const standard_flt_invalid_operation & exception);
      ~standard_flt_invalid_operation() override;

   };


   class standard_flt_overflow :
      public standard_exception
   {
   public:

      explicit standard_flt_overflow(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_overflow(const standard_flt_overflow & exception);
      ~standard_flt_overflow() override;

   };


   class standard_flt_stack_check :
      public standard_exception
   {
   public:

      explicit standard_flt_stack_check(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_stack_check(const standard_flt_stack_check & exception);
      ~standard_flt_stack_check() override;

   };


   class standard_flt_underflow :
      public standard_exception
   {
   public:

      explicit standard_flt_underflow(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_flt_underflow(const standard_flt_underflow & exception);
      ~standard_flt_underflow() override;

   };


   class standard_int_divide_by_zero :
      public standard_exception
   {
   public:

      explicit standard_int_divide_by_zero(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_int_divide_by_zero(const standard_int_divide_by_zero & exception);
      ~standard_int_divide_by_zero() override;

   };


   class standard_int_overflow :
      public standard_exception
   {
   public:

      explicit standard_int_overflow(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_int_overflow(const standard_int_overflow & exception);
      ~standard_int_overflow() override;

   };


   class standard_priv_instruction :
      public standard_exception
   {
   public:

      explicit standard_priv_instruction(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_priv_instruction(const standard_priv_instruction & exception);
      ~standard_priv_instruction() override;

   };


   class standard_stack_overflow :
      public standard_exception
   {
   public:

      explicit standard_stack_overflow(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_stack_overflow(const standard_stack_overflow & exception);
      ~standard_stack_overflow() override;

   };


   class standard_microsoft_cpp :
      public standard_exception
   {
   public:

      explicit standard_microsoft_cpp(::_EXCEPTION_POINTERS * pexceptionpointers);
      standard_microsoft_cpp(const standard_microsoft_cpp & exception);
      ~standard_microsoft_cpp() override;

   };


   // Throws the class of the code in the record (standard_exception for codes outside the
   // table); never returns.
   [[noreturn]] void throw_standard_exception(::_EXCEPTION_POINTERS * pexceptionpointers);

   // Whether translate throws for the code (the table's last column).
   bool translate_knows_code(unsigned int uCode);


} // namespace veru_windows_common


