#include "veru/payload/affix_text.h"

#include "veru/string/string.h"

#include <cstring>


bool begins_eat(::string & str, const ::scoped_string & scopedstr)
{

   auto c = scopedstr.length();

   if (c == 0)
   {

      return true;

   }

   if (str.length() < c || std::memcmp(str.begin(), scopedstr.begin(), (size_t) c) != 0)
   {

      return false;

   }

   str = ::string(str.begin() + c, str.length() - c);

   return true;

}


bool ends_eat(::string & str, const ::scoped_string & scopedstr)
{

   auto c = scopedstr.length();

   if (c == 0)
   {

      return true;

   }

   auto cString = str.length();

   if (cString < c || std::memcmp(str.begin() + cString - c, scopedstr.begin(), (size_t) c) != 0)
   {

      return false;

   }

   str = ::string(str.begin(), cString - c);

   return true;

}
