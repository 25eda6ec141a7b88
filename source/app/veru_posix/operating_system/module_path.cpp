#include "veru/operating_system/module_path.h"

#include "veru/file/path.h"

#include <unistd.h>


namespace operating_system
{


   // Only the program's own file is asked for here; other modules have no path on this lane.
   ::file::path module_file_path(void * hmodule)
   {

      if (hmodule)
      {

         return {};

      }

      char sz[4096];

      auto iLength = ::readlink("/proc/self/exe", sz, sizeof(sz) - 1);

      if (iLength <= 0)
      {

         return {};

      }

      sz[iLength] = '\0';

      return ::file::path(sz);

   }


} // namespace operating_system
