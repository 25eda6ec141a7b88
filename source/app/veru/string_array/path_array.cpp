#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array_base_definitions.h"


template class string_array_base < ::file::path, ::string, 0x2001 >;


namespace file
{


   namespace
   {


      ::string relative_part(const ::file::path & path)
      {

         auto iLength = path.length();

         auto iStart = path.m_iRelativeStart < 0 ? 0 : path.m_iRelativeStart;

         if (iStart >= iLength)
         {

            return {};

         }

         return ::string(path.m_begin + iStart, iLength - iStart);

      }


      long long leading_separator_count(const ::string & str)
      {

         long long i = 0;

         while (i < str.length() && (str.m_begin[i] == '/' || str.m_begin[i] == '\\'))
         {

            i++;

         }

         return i;

      }


   } // namespace


   void path_array::rebase(const ::scoped_string & scopedstrBase)
   {

      const ::file::path pathBase(scopedstrBase);

      for (auto & path : *this)
      {

         auto strRelative = relative_part(path);

         path = pathBase / strRelative;

         // The join drops separators where base and part meet, so the part starts where its
         // remaining text begins (base length + 1 only when the base ends without a separator).
         path.m_iRelativeStart = path.length() - (strRelative.length() - leading_separator_count(strRelative));

      }

   }


} // namespace file
