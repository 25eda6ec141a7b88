#pragma once


#include "veru/collection/array.h"
#include "veru/exception/error_code.h"


// The error codes of an exception, copied element by element.
using error_code_array = ::array_non_particle < ::error_code >;
