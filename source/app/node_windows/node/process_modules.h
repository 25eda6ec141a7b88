#pragma once


#include "veru/collection/array.h"

#include <windows.h>

#include <cstdint>


namespace node_windows
{


   // Every module handle of the process (opened with query and read access); empty when the
   // system refuses. The system fills what fits and reports the size the whole list needs:
   // the list is asked for again with that room, as modules may load meanwhile.
   ::array_non_particle < HMODULE > process_module_handles(HANDLE hProcess, long long iFirstCount = 1024);


   // The system's process ids are 32 bits: a wider one cut to its low half would name another.
   constexpr bool is_system_process_identifier(long long iProcessIdentifier)
   {

      return iProcessIdentifier >= 0 && iProcessIdentifier <= (long long) UINT32_MAX;

   }


} // namespace node_windows
