#pragma once


#include "veru/status/e_status.h"
#include "veru/string/string_fwd.h"


// Each builds the exception on the stack and throws it by value.
[[noreturn]] void throw_exception(::e_status estatus);
[[noreturn]] void throw_exception_with_message(const ::scoped_string & strMessage);
[[noreturn]] void throw_exception_with_details(const ::scoped_string & strMessage, const ::scoped_string & strDetails);
[[noreturn]] void throw_plain_exception();
// Error 0 takes the calling thread's last operating-system error.
[[noreturn]] void throw_windows_last_error(const ::scoped_string & strMessage, unsigned int uError = 0);
[[noreturn]] void throw_file_exception_from_last_error(const ::scoped_string & strPath, unsigned int uError = 0);
[[noreturn]] void throw_file_exception_from_last_error(const ::scoped_string & strPath, unsigned int uError, const ::scoped_string & strMessage);
[[noreturn]] void throw_resource_exception(const ::scoped_string & strMessage);
[[noreturn]] void throw_encoding_exception(const ::scoped_string & strMessage);
