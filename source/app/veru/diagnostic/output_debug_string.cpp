#include "veru/diagnostic/output_debug_string.h"

#include "veru/exception/last_error.h"
#include "veru/string/string.h"


void output_debug_string(const ::scoped_string & scopedstr)
{

   ::wstring wstr(scopedstr.m_begin, scopedstr.length());

   operating_system::output_debug_string_wide(wstr.c_str());

}


void output_last_error()
{

   auto uError = operating_system::last_error();

   if (uError == 0)
   {

      return;

   }

   auto strMessage = operating_system::last_error_message(uError);

   ::string strOutput;

   strOutput.format("\nError Message:\n%s\n\n", strMessage.c_str());

   output_debug_string(strOutput);

}
