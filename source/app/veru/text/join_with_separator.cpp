#include "veru/text/join_with_separator.h"

#include "veru/string/string.h"


::string join_with_separator(const ::scoped_string & scopedstrFirst, const ::scoped_string & scopedstrSeparator, const ::scoped_string & scopedstrSecond)
{

   bool bFirst = !scopedstrFirst.is_empty();

   bool bSecond = !scopedstrSecond.is_empty();

   if (bFirst && bSecond)
   {

      ::string str(scopedstrFirst);

      str += scopedstrSeparator;

      str += scopedstrSecond;

      return str;

   }

   if (bFirst)
   {

      return scopedstrFirst;

   }

   if (bSecond)
   {

      return scopedstrSecond;

   }

   return {};

}
