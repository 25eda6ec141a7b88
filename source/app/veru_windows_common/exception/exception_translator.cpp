#include "veru_windows_common/exception/exception_translator.h"

#include "veru_windows_common/exception/standard_exception.h"

#include <windows.h>

#include <mutex>


namespace
{


   // The thread's translation: its function and the copy of the last translated record and
   // context (the originals lie on the stack that the throwing frame reuses).
   struct thread_translation
   {

      ::veru_windows_common::se_translator_function m_pfn = nullptr;
      EXCEPTION_RECORD m_record;
      CONTEXT m_context;
      EXCEPTION_POINTERS m_pointers;

   };


   thread_local thread_translation t_translation;


   // Codes that the components raising them handle themselves, often before any frame of
   // the program is reached (debug output, thread names, remote calls, and the run-time
   // exceptions of both compilers): a vectored handler sees them first and passes them on.
   bool is_translated_code(unsigned int uCode)
   {

      if (uCode < 0x80000000u)
      {

         return false;

      }

      return uCode != 0xE06D7363u;

   }


   LONG CALLBACK translate_on_faulting_thread(EXCEPTION_POINTERS * pexceptionpointers);


   void install_vectored_handler()
   {

      static std::once_flag s_once;

      std::call_once(s_once, []() { ::AddVectoredExceptionHandler(1, &translate_on_faulting_thread); });

   }


} // namespace


extern "C" void veru_windows_common_translation_entry();


// Called by the entry below in place of the faulting instruction.
extern "C" [[noreturn]] __attribute__((used, noinline)) void veru_windows_common_raise_translation()
{

   auto & translation = t_translation;

   auto pfn = translation.m_pfn;

   if (pfn)
   {

      pfn((unsigned int) translation.m_record.ExceptionCode, &translation.m_pointers);

   }

   ::veru_windows_common::structured_exception_translator((unsigned int) translation.m_record.ExceptionCode, &translation.m_pointers);

}


// A frame "called" by the faulting instruction: its return address is inside the faulting
// function, so unwinding from here passes through the faulting frames; the frame register
// lets it realign the stack of a leaf function.
asm(R"(
   .text
   .globl veru_windows_common_translation_entry
   .def veru_windows_common_translation_entry; .scl 2; .type 32; .endef
   .seh_proc veru_windows_common_translation_entry
veru_windows_common_translation_entry:
   pushq %rbp
   .seh_pushreg %rbp
   movq %rsp, %rbp
   .seh_setframe %rbp, 0
   .seh_endprologue
   andq $-16, %rsp
   subq $32, %rsp
   call veru_windows_common_raise_translation
   int3
   .seh_endproc
)");


namespace
{


   LONG CALLBACK translate_on_faulting_thread(EXCEPTION_POINTERS * pexceptionpointers)
   {

      auto & translation = t_translation;

      if (!translation.m_pfn)
      {

         return EXCEPTION_CONTINUE_SEARCH;

      }

      auto uCode = (unsigned int) pexceptionpointers->ExceptionRecord->ExceptionCode;

      if (!is_translated_code(uCode))
      {

         return EXCEPTION_CONTINUE_SEARCH;

      }

      translation.m_record = *pexceptionpointers->ExceptionRecord;

      translation.m_record.ExceptionRecord = nullptr;

      translation.m_context = *pexceptionpointers->ContextRecord;

      translation.m_pointers.ExceptionRecord = &translation.m_record;

      translation.m_pointers.ContextRecord = &translation.m_context;

      auto & context = *pexceptionpointers->ContextRecord;

      context.Rsp -= sizeof(DWORD64);

      *(DWORD64 *) context.Rsp = context.Rip + 1;

      context.Rip = (DWORD64) &veru_windows_common_translation_entry;

      return EXCEPTION_CONTINUE_EXECUTION;

   }


} // namespace


namespace veru_windows_common
{


   se_translator_function set_se_translator(se_translator_function pfn)
   {

      install_vectored_handler();

      auto pfnPrevious = t_translation.m_pfn;

      t_translation.m_pfn = pfn;

      return pfnPrevious;

   }


   void structured_exception_translator(unsigned int, ::_EXCEPTION_POINTERS * pexceptionpointers)
   {

      throw_standard_exception(pexceptionpointers);

   }


   exception_translator::exception_translator() = default;


   exception_translator::~exception_translator() = default;


   bool exception_translator::attach()
   {

      if (m_bAttached)
      {

         return false;

      }

      m_pfnPrevious = set_se_translator(&structured_exception_translator);

      m_bAttached = true;

      return true;

   }


   bool exception_translator::detach()
   {

      if (!m_bAttached)
      {

         return false;

      }

      set_se_translator(m_pfnPrevious);

      m_bAttached = false;

      return true;

   }


   void exception_translator::translate(unsigned int uCode, ::_EXCEPTION_POINTERS * pexceptionpointers)
   {

      if (!translate_knows_code(uCode))
      {

         return;

      }

      throw_standard_exception(pexceptionpointers);

   }


} // namespace veru_windows_common
