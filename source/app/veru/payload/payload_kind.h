#pragma once


// The payload's kind codes. Number kinds rise with their width, floating above
// integers, so promotion takes the larger code; a reference to a number kind is
// that code plus 0x10000, a string, time or atom reference the owned code plus 1.
enum enum_payload : int
{

   e_payload_nothing = 0,
   e_payload_new = 1,
   e_payload_null = 2,
   e_payload_present = 3,
   e_payload_empty_4 = 4,
   e_payload_empty_5 = 5,
   e_payload_no_rank = 6,

   e_payload_bool = 0x400,
   e_payload_int8 = 0x401,
   e_payload_uint8 = 0x402,
   e_payload_int16 = 0x403,
   e_payload_uint16 = 0x404,
   e_payload_int32 = 0x405,
   e_payload_uint32 = 0x406,
   e_payload_int64 = 0x407,
   e_payload_uint64 = 0x408,

   e_payload_float = 0x800,
   e_payload_double = 0x801,

   e_payload_string = 0x1000,
   e_payload_string_reference = 0x1001,
   e_payload_range = 0x1002,
   e_payload_range2 = 0x1003,
   e_payload_time = 0x1004,
   e_payload_time_reference = 0x1005,
   e_payload_atom = 0x1006,
   e_payload_atom_reference = 0x1007,
   e_payload_value64_a = 0x1008,
   e_payload_value64_b = 0x1009,
   e_payload_value32 = 0x100A,
   e_payload_hls = 0x100B,

   e_payload_object = 0x2000,
   e_payload_string_array = 0x2001,
   e_payload_int_array = 0x2002,
   e_payload_payload_array = 0x2003,
   e_payload_property_set = 0x2004,
   e_payload_int64_array = 0x2005,
   e_payload_memory = 0x2006,
   e_payload_path = 0x2007,
   e_payload_object_2008 = 0x2008,

   e_payload_reference = 0x10000,
   e_payload_bool_reference = 0x10400,
   e_payload_int8_reference = 0x10401,
   e_payload_uint8_reference = 0x10402,
   e_payload_int16_reference = 0x10403,
   e_payload_uint16_reference = 0x10404,
   e_payload_int32_reference = 0x10405,
   e_payload_uint32_reference = 0x10406,
   e_payload_int64_reference = 0x10407,
   e_payload_uint64_reference = 0x10408,
   e_payload_float_reference = 0x10800,
   e_payload_double_reference = 0x10801,

};
