#pragma once


#include "veru/string/string_fwd.h"


namespace url
{


   // A blank becomes "+"; letters, digits, "-", "." and "_" stay; every other byte
   // becomes "%" and two upper-case hexadecimal digits.
   ::string encode(const ::scoped_string & scopedstr);


   // "+" becomes a blank, "%XX" (either case) its byte, "%%" one "%"; a NUL ends the
   // text. A bad escape throws parsing_exception "url decode: % first nibble non hex"
   // or "url decode: % second nibble non hex".
   ::string decode(const ::scoped_string & scopedstr);


} // namespace url
