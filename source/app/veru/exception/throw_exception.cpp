#include "veru/exception/throw_exception.h"

#include "veru/exception/encoding_exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/last_error.h"
#include "veru/exception/resource_exception.h"
#include "veru/status/status_conversion.h"


void throw_exception(::e_status estatus)
{

   throw ::exception(estatus);

}


void throw_exception_with_message(const ::scoped_string & strMessage)
{

   throw ::exception(::e_status(0LL), strMessage, {}, CALL_STACK_NONE);

}


void throw_exception_with_details(const ::scoped_string & strMessage, const ::scoped_string & strDetails)
{

   throw ::exception(::e_status(0LL), strMessage, strDetails, CALL_STACK_NONE);

}


void throw_plain_exception()
{

   throw ::exception(::e_status(0LL));

}


void throw_windows_last_error(const ::scoped_string & strMessage, unsigned int uError)
{

   if (uError == 0)
   {

      uError = ::operating_system::last_error();

   }

   ::error_code_array errorcodea;

   errorcodea.add(::error_code::from_last_error(uError));

   throw ::exception(::e_status(0LL), errorcodea, strMessage);

}


void throw_file_exception_from_last_error(const ::scoped_string & strPath, unsigned int uError, const ::scoped_string & strMessage)
{

   if (uError == 0)
   {

      uError = ::operating_system::last_error();

   }

   throw ::file::exception(::status_from_windows_error(uError), { e_error_code_windows, (long long) uError }, strPath, strMessage);

}


void throw_file_exception_from_last_error(const ::scoped_string & strPath, unsigned int uError)
{

   ::throw_file_exception_from_last_error(strPath, uError, {});

}


void throw_resource_exception(const ::scoped_string & strMessage)
{

   throw ::resource_exception(strMessage);

}


void throw_encoding_exception(const ::scoped_string & strMessage)
{

   throw ::encoding_exception(strMessage);

}
