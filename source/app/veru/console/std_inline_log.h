#pragma once


#include "veru/object/particle.h"
#include "veru/string/string_fwd.h"


// The line sink of command output: (level, text, carriage_return).
using inline_log_function = ::function < void(::enum_trace_level, const ::scoped_string &, bool) >;


// Lines above the threshold go to standard error, the others to standard output; a carriage
// return instead of a line feed lets a progress line overwrite itself.
::inline_log_function std_inline_log(::enum_trace_level etracelevelThreshold);
