#include "veru/component/implementation_list.h"

#include "veru/string/character_functions.h"
#include "veru/string/string.h"


namespace
{


   constexpr long long IMPLEMENTATION_NAME_LIMIT = 64;


   bool is_ascii_alphanumeric(char ch)
   {

      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');

   }


   bool is_unreserved(char ch)
   {

      return is_ascii_alphanumeric(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~';

   }


} // namespace


namespace implementation_list
{


   ::string valid_implementation_name(const ::scoped_string & scopedstrName)
   {

      auto iLength = scopedstrName.length();

      if (iLength < 1 || iLength > IMPLEMENTATION_NAME_LIMIT)
      {

         return {};

      }

      ::string strName;

      for (long long i = 0; i < iLength; i++)
      {

         auto ch = scopedstrName.m_begin[i];

         if (!is_ascii_alphanumeric(ch) && ch != '_')
         {

            return {};

         }

         strName += ::ascii_lower(ch);

      }

      return strName;

   }


   ::string percent_encode(const ::scoped_string & scopedstr)
   {

      static const char s_szHex[] = "0123456789ABCDEF";

      ::string str;

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         if (is_unreserved(*p))
         {

            str += *p;

            continue;

         }

         auto uch = (unsigned char) *p;

         str += '%';

         str += s_szHex[uch >> 4];

         str += s_szHex[uch & 15];

      }

      return str;

   }


   ::string request_url(const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrComponentPath)
   {

      return "https://" + ::string(scopedstrHost) + "/component_implementations?component_path=" + percent_encode(scopedstrComponentPath);

   }


} // namespace implementation_list
