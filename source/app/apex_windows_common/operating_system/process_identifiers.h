#pragma once


#include "veru/collection/array.h"


namespace windows
{


   using process_identifier_array = ::array_non_particle < unsigned int >;

   // The system's process enumeration: fills up to the byte size, answers false on failure.
   using process_enumerator = int (__stdcall *)(unsigned long * pdwProcess, unsigned long cbSize, unsigned long * pcbNeeded);


   // Fills the array with the identifiers of the running processes and answers their count; 0
   // when the enumeration fails.
   long long get_processes_identifiers(process_identifier_array & ia, process_enumerator penumerator = nullptr);
   process_identifier_array processes_identifiers();


} // namespace windows
