#include "veru/exception/call_stack.h"

#include "veru/string/string.h"

#include <windows.h>
#include <dbghelp.h>

#include <mutex>


namespace operating_system
{


   namespace
   {


      using SymSetOptions_t = DWORD (WINAPI *)(DWORD);
      using SymGetOptions_t = DWORD (WINAPI *)();
      using SymInitialize_t = BOOL (WINAPI *)(HANDLE, PCSTR, BOOL);
      using SymFromAddrW_t = BOOL (WINAPI *)(HANDLE, DWORD64, PDWORD64, PSYMBOL_INFOW);
      using SymGetLineFromAddr64_t = BOOL (WINAPI *)(HANDLE, DWORD64, PDWORD, PIMAGEHLP_LINE64);
      using SymRefreshModuleList_t = BOOL (WINAPI *)(HANDLE);


      // dbghelp is loaded on first use, so a system without it still runs (frames then have no names).
      class symbol_handler
      {
      public:


         std::mutex m_mutex;
         bool m_bTried = false;
         bool m_bReady = false;
         // The wide form: Wine's narrow one gives only the first letter of names read from DWARF.
         SymFromAddrW_t m_pfnSymFromAddrW = nullptr;
         SymGetLineFromAddr64_t m_pfnSymGetLineFromAddr64 = nullptr;
         SymRefreshModuleList_t m_pfnSymRefreshModuleList = nullptr;


         void defer_initialize()
         {

            if (m_bTried)
            {

               return;

            }

            m_bTried = true;

            auto hmodule = ::LoadLibraryW(L"dbghelp.dll");

            if (!hmodule)
            {

               return;

            }

            auto pfnSymSetOptions = (SymSetOptions_t) (void *) ::GetProcAddress(hmodule, "SymSetOptions");
            auto pfnSymGetOptions = (SymGetOptions_t) (void *) ::GetProcAddress(hmodule, "SymGetOptions");
            auto pfnSymInitialize = (SymInitialize_t) (void *) ::GetProcAddress(hmodule, "SymInitialize");
            m_pfnSymFromAddrW = (SymFromAddrW_t) (void *) ::GetProcAddress(hmodule, "SymFromAddrW");
            m_pfnSymGetLineFromAddr64 = (SymGetLineFromAddr64_t) (void *) ::GetProcAddress(hmodule, "SymGetLineFromAddr64");
            m_pfnSymRefreshModuleList = (SymRefreshModuleList_t) (void *) ::GetProcAddress(hmodule, "SymRefreshModuleList");

            if (!pfnSymSetOptions || !pfnSymGetOptions || !pfnSymInitialize || !m_pfnSymFromAddrW || !m_pfnSymGetLineFromAddr64)
            {

               return;

            }

            pfnSymSetOptions(pfnSymGetOptions() | SYMOPT_LOAD_LINES);

            m_bReady = pfnSymInitialize(::GetCurrentProcess(), nullptr, TRUE) != FALSE;

         }


      };


      symbol_handler & get_symbol_handler()
      {

         static symbol_handler s_symbolhandler;

         return s_symbolhandler;

      }


   } // namespace


   int capture_call_stack(void ** ppaddress, int iMaxCount)
   {

      if (iMaxCount <= 0)
      {

         return 0;

      }

      return (int) ::RtlCaptureStackBackTrace(0, (DWORD) iMaxCount, ppaddress, nullptr);

   }


   void describe_call_stack_frame(::string & strFile, int & iLine, ::string & strSymbol, void * paddress)
   {

      strFile = ::string();

      iLine = 0;

      strSymbol = ::string();

      auto & symbolhandler = get_symbol_handler();

      std::lock_guard lock(symbolhandler.m_mutex);

      symbolhandler.defer_initialize();

      if (!symbolhandler.m_bReady)
      {

         return;

      }

      auto hprocess = ::GetCurrentProcess();

      alignas(SYMBOL_INFOW) char buffer[sizeof(SYMBOL_INFOW) + MAX_SYM_NAME * sizeof(WCHAR)];

      auto psymbolinfo = (PSYMBOL_INFOW) buffer;

      ::ZeroMemory(buffer, sizeof(buffer));

      psymbolinfo->SizeOfStruct = sizeof(SYMBOL_INFOW);

      psymbolinfo->MaxNameLen = MAX_SYM_NAME;

      DWORD64 dwDisplacement = 0;

      if (symbolhandler.m_pfnSymFromAddrW(hprocess, (DWORD64) paddress, &dwDisplacement, psymbolinfo))
      {

         strSymbol.assign_from_wide(psymbolinfo->Name, (long long) ::wcsnlen(psymbolinfo->Name, MAX_SYM_NAME));

      }

      IMAGEHLP_LINE64 line{};

      line.SizeOfStruct = sizeof(line);

      DWORD dwLineDisplacement = 0;

      if (symbolhandler.m_pfnSymGetLineFromAddr64(hprocess, (DWORD64) paddress, &dwLineDisplacement, &line))
      {

         strFile = ::string(line.FileName ? line.FileName : "");

         iLine = (int) line.LineNumber;

      }

   }


   void initialize_call_stack_symbols()
   {

      auto & symbolhandler = get_symbol_handler();

      std::lock_guard lock(symbolhandler.m_mutex);

      symbolhandler.defer_initialize();

   }


   void refresh_call_stack_modules()
   {

      auto & symbolhandler = get_symbol_handler();

      std::lock_guard lock(symbolhandler.m_mutex);

      if (symbolhandler.m_bReady && symbolhandler.m_pfnSymRefreshModuleList)
      {

         symbolhandler.m_pfnSymRefreshModuleList(::GetCurrentProcess());

      }

   }


} // namespace operating_system
