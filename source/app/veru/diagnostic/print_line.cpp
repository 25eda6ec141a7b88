#include "veru/diagnostic/print_line.h"

#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"


namespace
{


   // Ends an argument list also when formatting throws.
   class argument_list_end
   {
   public:


      va_list & m_arguments;


      ~argument_list_end() { va_end(m_arguments); }


   };


} // namespace


int print_line(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   argument_list_end argumentlistend{ arguments };

   return vfprint_line(stdout, pszFormat, arguments);

}


int fprint_line(::FILE * pfile, const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   argument_list_end argumentlistend{ arguments };

   return vfprint_line(pfile, pszFormat, arguments);

}


int vfprint_line(::FILE * pfile, const char * pszFormat, va_list arguments)
{

   if (!pszFormat)
   {

      throw_exception(::error_bad_argument);

   }

   ::string str;

   str.format_arguments(pszFormat, arguments);

   return write_line(pfile, str);

}


int write_line(::FILE * pfile, const ::scoped_string & scopedstr)
{

   ::string strLine(scopedstr);

   strLine += '\n';

   ::fwrite(strLine.c_str(), 1, (std::size_t) strLine.length(), pfile);

   return ::fflush(pfile);

}
