#include "veru/string_array/string_array.h"
#include "veru/string_array/string_array_base_definitions.h"


template class string_array_base < ::string, ::string, 0x2001 >;
