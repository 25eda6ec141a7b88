#pragma once

#include "veru/status/e_status.h"
#include "veru/string/string_fwd.h"

e_status status_from_windows_error(unsigned int uWindowsError);
e_status status_from_errno(int iErrno);

// Like status_from_errno, but errno 0 is error_no_errno.
e_status status_from_errno_value(int iErrno);

// "(No Error)" for 0, the run time's message otherwise, "(Unknown error)" when it has none.
string errno_text(int iErrno);
