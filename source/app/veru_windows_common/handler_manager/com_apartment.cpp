#include "veru/handler_manager/com_apartment.h"

#include <windows.h>


namespace
{


   // COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE.
   constexpr DWORD SINGLE_THREADED_APARTMENT = 0x2 | 0x4;

   using co_initialize_ex = HRESULT (WINAPI *)(void * pReserved, DWORD dwCoInit);


   // Found at run time: the component links only the kernel.
   co_initialize_ex find_co_initialize_ex()
   {

      auto hmodule = ::LoadLibraryW(L"ole32.dll");

      if (!hmodule)
      {

         return nullptr;

      }

      return (co_initialize_ex) (void *) ::GetProcAddress(hmodule, "CoInitializeEx");

   }


   bool initialize_apartment()
   {

      static auto pfn = find_co_initialize_ex();

      if (!pfn)
      {

         return false;

      }

      return SUCCEEDED(pfn(nullptr, SINGLE_THREADED_APARTMENT));

   }


} // namespace


namespace operating_system
{


   bool initialize_single_threaded_apartment()
   {

      thread_local bool s_bInitialized = initialize_apartment();

      return s_bInitialized;

   }


} // namespace operating_system
