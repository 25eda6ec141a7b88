#include "veru/operating_system/shell_execute.h"

#include "veru_posix/operating_system/spawn.h"

#include "veru/exception/exception.h"
#include "veru/scan/split_arguments.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"


namespace operating_system
{


   // Any result of 32 or more is the shell's success.
   constexpr long long SHELL_EXECUTE_STARTED = 32;


   // The program with its parameters split into arguments; no elevation here.
   long long shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int, int * piProcessId, bool bElevated)
   {

      if (bElevated)
      {

         return 0;

      }

      ::string_array straArguments;

      straArguments.add(scopedstrProgram);

      try
      {

         straArguments.append(::split_arguments(scopedstrParameters));

      }
      catch (const ::exception &)
      {

         return 0;

      }

      ::string strDirectory(scopedstrDirectory);

      auto iProcessId = ::veru_posix::spawn(straArguments, -1, strDirectory.c_str());

      if (iProcessId <= 0)
      {

         return 0;

      }

      if (piProcessId)
      {

         *piProcessId = iProcessId;

      }

      return SHELL_EXECUTE_STARTED;

   }


} // namespace operating_system
