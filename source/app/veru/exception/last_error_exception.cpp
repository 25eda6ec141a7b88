#include "veru/exception/last_error_exception.h"

#include "veru/exception/last_error.h"
#include "veru/status/status_conversion.h"


namespace
{


   ::error_code_array windows_error_codes(unsigned int uLastError)
   {

      ::error_code_array errorcodea;

      errorcodea.add(::error_code::from_last_error(uLastError));

      return errorcodea;

   }


} // namespace


last_error_exception::last_error_exception(unsigned int uLastError) :
   ::exception(::status_from_windows_error(uLastError), windows_error_codes(uLastError), ::operating_system::last_error_message(uLastError), {}, CALL_STACK_DEFAULT_SKIP),
   m_uLastError(uLastError)
{

}
