#pragma once


#include "veru/task/exception_translator.h"


struct _EXCEPTION_POINTERS;


namespace veru_windows_common
{


   using se_translator_function = void (*)(unsigned int uCode, ::_EXCEPTION_POINTERS * pexceptionpointers);


   // Installs the calling thread's translator function (null: none) and answers the one it
   // had. A structured exception on a thread with a function reaches it on that thread, in a
   // frame called from the faulting instruction, so the exception it throws unwinds the
   // faulting frames. Frames must be compiled with -fnon-call-exceptions for a fault inside
   // them to be caught; a fault elsewhere ends the program as an uncaught exception does.
   se_translator_function set_se_translator(se_translator_function pfn);

   // Throws the table's class for the record's code; never returns.
   [[noreturn]] void structured_exception_translator(unsigned int uCode, ::_EXCEPTION_POINTERS * pexceptionpointers);


   class exception_translator :
      virtual public ::exception_translator
   {
   public:


      se_translator_function m_pfnPrevious = nullptr;


      exception_translator();
      ~exception_translator() override;


      bool attach() override;
      bool detach() override;

      // Throws as structured_exception_translator for the codes it knows; returns for others.
      virtual void translate(unsigned int uCode, ::_EXCEPTION_POINTERS * pexceptionpointers);


   };


} // namespace veru_windows_common
