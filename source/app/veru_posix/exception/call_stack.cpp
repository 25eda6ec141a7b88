#include "veru/exception/call_stack.h"

#include "veru/string/string.h"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>


namespace operating_system
{


   int capture_call_stack(void ** ppaddress, int iMaxCount)
   {

      if (iMaxCount <= 0)
      {

         return 0;

      }

      return ::backtrace(ppaddress, iMaxCount);

   }


   // glibc gives the object file and the nearest exported symbol; no source lines.
   void describe_call_stack_frame(::string & strFile, int & iLine, ::string & strSymbol, void * paddress)
   {

      strFile = ::string();

      iLine = 0;

      strSymbol = ::string();

      ::Dl_info dlinfo{};

      if (!::dladdr(paddress, &dlinfo))
      {

         return;

      }

      if (dlinfo.dli_fname)
      {

         strFile = ::string(dlinfo.dli_fname);

      }

      if (!dlinfo.dli_sname)
      {

         return;

      }

      int iStatus = 0;

      char * pszDemangled = ::abi::__cxa_demangle(dlinfo.dli_sname, nullptr, nullptr, &iStatus);

      strSymbol = ::string(iStatus == 0 && pszDemangled ? pszDemangled : dlinfo.dli_sname);

      ::free(pszDemangled);

   }


   // glibc needs no set-up.
   void initialize_call_stack_symbols()
   {

   }


   void refresh_call_stack_modules()
   {

   }


} // namespace operating_system
