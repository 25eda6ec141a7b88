#pragma once

#include "veru/status/e_status.h"

// The one place where the string code raises failures.
[[noreturn]] void string_throw_status(e_status estatus);
[[noreturn]] void string_throw_no_memory();
[[noreturn]] void string_throw_parsing(const char * pszMessage);
