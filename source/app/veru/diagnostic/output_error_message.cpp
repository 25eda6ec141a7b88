#include "veru/diagnostic/output_error_message.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/last_error.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"

#include <cstdarg>


::string error_message_text(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle)
{

   ::string strMessage(scopedstrMessage);

   ::string strTitle(scopedstrTitle);

   if (strTitle.is_empty())
   {

      return "ERRORMSG: " + strMessage + "\n";

   }

   strTitle.make_upper();

   return "\nERROR: \"" + strTitle + "\"\nMSG: " + strMessage + "\n\n";

}


void output_error_message(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle)
{

   ::output_debug_string(::error_message_text(scopedstrMessage, scopedstrTitle));

}


void output_debug_string_format(const char * pszFormat, ...)
{

   if (!pszFormat)
   {

      ::throw_exception(::error_bad_argument);

   }

   ::string str;

   va_list arguments;

   va_start(arguments, pszFormat);

   str.format_arguments(pszFormat, arguments);

   va_end(arguments);

   ::output_debug_string(str);

}


unsigned int output_debug_last_error()
{

   const auto uError = ::operating_system::last_error();

   ::output_last_error();

   return uError;

}
