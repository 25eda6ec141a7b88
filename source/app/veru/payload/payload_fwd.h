#pragma once


class payload;
class payload_array;
class property_set;
template < typename TYPE, int t_iTypeFlags > class numeric_array;


using int_array = ::numeric_array < int, 0x2002 >;
using int64_array = ::numeric_array < long long, 0x2005 >;
