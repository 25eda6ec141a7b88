#pragma once


#include "veru/string/string_fwd.h"


class property;
class property_set;


namespace url
{


   // The value of the argument from iStart on: the name counts at iStart or right after
   // "&", with "=" and a value up to the next "&", or bare (followed by "&" or the end,
   // an empty value). Names are compared with case; values are not decoded.
   bool query_argument(const ::scoped_string & scopedstr, long long iStart, const ::scoped_string & scopedstrName, ::string & strValue);

   // Appends the encoded name, "=" and the encoded text form of the value.
   void append_query_argument(const ::property & property, ::string & str);

   // The properties in order as "name=value" joined by "&".
   ::string build_query(const ::property_set & set);


} // namespace url
