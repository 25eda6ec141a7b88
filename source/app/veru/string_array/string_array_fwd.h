#pragma once


#include "veru/string/string_fwd.h"


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
class string_array_base;


using string_array = ::string_array_base < ::string, ::string, 0x2001 >;
