#pragma once


#include "veru/string_array/string_array_base.h"


extern template class string_array_base < ::string, ::string, 0x2001 >;
