#include "veru/database/database_exception.h"

#include <cstdarg>


namespace database
{


   exception::exception(const char * pszFormat, ...) :
      ::exception(::error_failed)
   {

      va_list arguments;

      va_start(arguments, pszFormat);

      m_strText.format_arguments(pszFormat, arguments);

      va_end(arguments);

      m_strMessage = ::string("CDatabase Error: ") + m_strText;

   }


   exception::~exception() = default;


} // namespace database
