#include "node_windows/node/process_modules.h"

#include <psapi.h>


namespace node_windows
{


   ::array_non_particle < HMODULE > process_module_handles(HANDLE hProcess, long long iFirstCount)
   {

      ::array_non_particle < HMODULE > hmodulea;

      long long iCount = iFirstCount < 1 ? 1 : iFirstCount;

      while (true)
      {

         hmodulea.set_size(iCount);

         DWORD dwNeeded = 0;

         if (!::EnumProcessModules(hProcess, hmodulea.data(), (DWORD) (iCount * sizeof(HMODULE)), &dwNeeded))
         {

            return {};

         }

         auto iNeeded = (long long) (dwNeeded / sizeof(HMODULE));

         if (iNeeded <= iCount)
         {

            hmodulea.set_size(iNeeded);

            return hmodulea;

         }

         iCount = iNeeded * 2;

      }

   }


} // namespace node_windows
