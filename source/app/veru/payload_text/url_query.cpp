#include "veru/payload_text/url_query.h"

#include "veru/payload_text/url_coding.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"


namespace url
{


   bool query_argument(const ::scoped_string & scopedstr, long long iStart, const ::scoped_string & scopedstrName, ::string & strValue)
   {

      auto pszBegin = scopedstr.m_begin;

      auto pszEnd = pszBegin + scopedstr.length();

      auto iName = scopedstrName.length();

      if (iStart < 0 || scopedstr.length() - iStart < iName || iName <= 0)
      {

         return false;

      }

      auto pszStart = pszBegin + iStart;

      auto psz = pszStart;

      while ((psz = ::const_string_range < const char * >(psz, pszEnd, 0).find(scopedstrName)) != nullptr)
      {

         auto pszAfter = psz + iName;

         if (psz == pszStart || psz[-1] == '&')
         {

            if (pszAfter == pszEnd || *pszAfter == '&')
            {

               strValue.clear();

               return true;

            }

            if (*pszAfter == '=')
            {

               auto pszValue = pszAfter + 1;

               auto pszValueEnd = pszValue;

               while (pszValueEnd < pszEnd && *pszValueEnd != '&')
               {

                  pszValueEnd++;

               }

               strValue.assign_chars(pszValue, (long long) (pszValueEnd - pszValue));

               return true;

            }

         }

         psz = pszAfter + 1;

         if (psz > pszEnd)
         {

            break;

         }

      }

      return false;

   }


   void append_query_argument(const ::property & property, ::string & str)
   {

      str += ::url::encode(property.name().as_string());

      str += '=';

      str += ::url::encode(property.as_string());

   }


   ::string build_query(const ::property_set & set)
   {

      ::string str;

      for (::collection::index i = 0; i < set.get_count(); i++)
      {

         if (i > 0)
         {

            str += '&';

         }

         append_query_argument(set.property_at(i), str);

      }

      return str;

   }


} // namespace url
