#include "veru/task/thread_attributes/thread_description.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/string/string.h"

#include <windows.h>


namespace
{


   using SET_THREAD_DESCRIPTION = HRESULT (WINAPI *)(HANDLE, PCWSTR);
   using GET_THREAD_DESCRIPTION = HRESULT (WINAPI *)(HANDLE, PWSTR *);


   // The debugger's thread-naming exception and its record.
   constexpr DWORD THREAD_NAMING_EXCEPTION = 0x406D1388;


#pragma pack(push, 8)
   struct thread_naming_information
   {

      DWORD m_dwType;
      LPCSTR m_pszName;
      DWORD m_dwThreadId;
      DWORD m_dwFlags;

   };
#pragma pack(pop)


   FARPROC kernel32_function(const wchar_t * pwszLibrary, const char * pszFunction)
   {

      auto hmodule = ::GetModuleHandleW(pwszLibrary);

      if (!hmodule)
      {

         hmodule = ::LoadLibraryW(pwszLibrary);

      }

      return hmodule ? ::GetProcAddress(hmodule, pszFunction) : nullptr;

   }


   SET_THREAD_DESCRIPTION set_thread_description_function()
   {

      static auto s_pfn = (SET_THREAD_DESCRIPTION) (void *) kernel32_function(L"kernel32.dll", "SetThreadDescription");

      return s_pfn;

   }


   GET_THREAD_DESCRIPTION get_thread_description_function()
   {

      static auto s_pfn = (GET_THREAD_DESCRIPTION) (void *) kernel32_function(L"Kernel32.dll", "GetThreadDescription");

      return s_pfn;

   }


   // The debugger takes the naming exception first; if it hands it back, execution goes on here.
   LONG WINAPI ignore_thread_naming(EXCEPTION_POINTERS * pexceptionpointers)
   {

      if (pexceptionpointers->ExceptionRecord->ExceptionCode == THREAD_NAMING_EXCEPTION)
      {

         return EXCEPTION_CONTINUE_EXECUTION;

      }

      return EXCEPTION_CONTINUE_SEARCH;

   }


   void name_thread_for_debugger(HANDLE hThread, const char * pszName)
   {

      thread_naming_information information{ 0x1000, pszName, ::GetThreadId(hThread), 0 };

      auto phandler = ::AddVectoredExceptionHandler(1, &ignore_thread_naming);

      ::RaiseException(THREAD_NAMING_EXCEPTION, 0, sizeof(information) / sizeof(ULONG_PTR), (const ULONG_PTR *) &information);

      if (phandler)
      {

         ::RemoveVectoredExceptionHandler(phandler);

      }

   }


} // namespace


void set_thread_description(void * hThread, const ::scoped_string & scopedstrName)
{

   ::string strName(scopedstrName);

   auto pfnSetThreadDescription = set_thread_description_function();

   if (pfnSetThreadDescription)
   {

      ::wstring wstrName(strName.c_str());

      if (SUCCEEDED(pfnSetThreadDescription((HANDLE) hThread, wstrName.c_str())))
      {

         return;

      }

   }

   if (::IsDebuggerPresent())
   {

      name_thread_for_debugger((HANDLE) hThread, strName.c_str());

   }

}


::string get_thread_description(void * hThread)
{

   auto pfnGetThreadDescription = get_thread_description_function();

   if (!pfnGetThreadDescription)
   {

      return {};

   }

   PWSTR pwszDescription = nullptr;

   if (FAILED(pfnGetThreadDescription((HANDLE) hThread, &pwszDescription)) || !pwszDescription)
   {

      return {};

   }

   ::string strDescription(pwszDescription);

   ::LocalFree(pwszDescription);

   return strDescription;

}


void set_current_thread_name(const ::scoped_string & scopedstrName)
{

   if (::string::equals_c_string(scopedstrName, "task"))
   {

      output_debug_string("task");

   }

   set_thread_description(::GetCurrentThread(), scopedstrName);

}


::string get_current_thread_description()
{

   return get_thread_description(::GetCurrentThread());

}
