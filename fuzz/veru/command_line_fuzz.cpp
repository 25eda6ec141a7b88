#include "veru/exception/exception.h"
#include "veru/operating_system/command_line.h"
#include "veru/scan/split_arguments.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstddef>
#include <cstdint>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   ::string strProgram;

   ::string strParameters;

   ::operating_system::split_command_line(strProgram, strParameters, scopedstr);

   try
   {

      auto straArgument = ::split_arguments(scopedstr);

      ::operating_system::windows_command_line(straArgument);

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
