#include "apex_windows_common/operating_system/process_identifiers.h"

#include <windows.h>
#include <psapi.h>


namespace windows
{


   namespace
   {


      constexpr long long PROCESS_IDENTIFIERS_FIRST_SIZE = 4096;


      int __stdcall system_enumerate_processes(unsigned long * pdwProcess, unsigned long cbSize, unsigned long * pcbNeeded)
      {

         return ::K32EnumProcesses(pdwProcess, cbSize, pcbNeeded);

      }


      long long enumerate_into(process_identifier_array & ia, process_enumerator penumerator)
      {

         unsigned long cbNeeded = 0;

         penumerator((unsigned long *) ia.data(), (unsigned long) ((ia.size() * 4) & ~3LL), &cbNeeded);

         return (long long) (cbNeeded / 4);

      }


   } // namespace


   long long get_processes_identifiers(process_identifier_array & ia, process_enumerator penumerator)
   {

      static_assert(sizeof(unsigned long) == sizeof(unsigned int));

      if (!penumerator)
      {

         penumerator = &system_enumerate_processes;

      }

      ia.set_size(PROCESS_IDENTIFIERS_FIRST_SIZE);

      auto iCount = enumerate_into(ia, penumerator);

      // A full buffer may mean it was too small.
      while (iCount >= ia.size())
      {

         ia.set_size(ia.size() <= 1 ? 2 : ia.size() * 2);

         iCount = enumerate_into(ia, penumerator);

      }

      ia.set_size(iCount);

      return iCount;

   }


   process_identifier_array processes_identifiers()
   {

      process_identifier_array ia;

      get_processes_identifiers(ia);

      return ia;

   }


} // namespace windows
