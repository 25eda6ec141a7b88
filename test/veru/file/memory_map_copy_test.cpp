// The POSIX map under the copy (the Windows map has its own test with the Windows layer).
#ifndef _WIN32


#include "memory_map_copy_checks.h"


void veru_posix_factory(::factory::factory * pfactory);


void register_memory_map(::factory::factory * pfactory)
{

   ::veru_posix_factory(pfactory);

}


#endif
