#include "veru/hyperlink/web_link.h"

#include "veru/string/string.h"

#include <initializer_list>


namespace
{


   // The length of the leading "https://" or "http://" (any letter case), else 0.
   long long web_scheme_length(const ::scoped_string & scopedstrLink)
   {

      for (const char * pszScheme : { "https://", "http://" })
      {

         ::scoped_string scopedstrScheme(pszScheme);

         if (::string::begins_ci(scopedstrLink, scopedstrScheme))
         {

            return scopedstrScheme.length();

         }

      }

      return 0;

   }


   bool is_forbidden_character(unsigned char uch)
   {

      // A blank or a quote would end the link inside the command line of the browser
      // association and leave the rest as further arguments; a NUL would cut it short.
      return uch <= 0x20 || uch == 0x7F || uch == '"';

   }


   bool has_forbidden_character(const ::scoped_string & scopedstrLink)
   {

      for (auto p = scopedstrLink.m_begin; p < scopedstrLink.m_end; p++)
      {

         if (is_forbidden_character((unsigned char) *p))
         {

            return true;

         }

      }

      return false;

   }


} // namespace


bool is_web_link(const ::scoped_string & scopedstrLink)
{

   auto iHost = web_scheme_length(scopedstrLink);

   if (iHost <= 0 || iHost >= scopedstrLink.length())
   {

      return false;

   }

   auto chHost = scopedstrLink.m_begin[iHost];

   if (chHost == '/' || chHost == '\\')
   {

      return false;

   }

   return !has_forbidden_character(scopedstrLink);

}


bool is_mail_link(const ::scoped_string & scopedstrLink)
{

   ::scoped_string scopedstrScheme("mailto:");

   if (!::string::begins_ci(scopedstrLink, scopedstrScheme) || scopedstrLink.length() <= scopedstrScheme.length())
   {

      return false;

   }

   return !has_forbidden_character(scopedstrLink);

}


bool is_openable_link(const ::scoped_string & scopedstrLink)
{

   return is_web_link(scopedstrLink) || is_mail_link(scopedstrLink);

}
