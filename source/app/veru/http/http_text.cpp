#include "veru/http/http_text.h"


namespace http
{


   bool is_http_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   std::string_view http_trimmed(std::string_view strv)
   {

      while (!strv.empty() && is_http_blank(strv.front()))
      {

         strv.remove_prefix(1);

      }

      while (!strv.empty() && is_http_blank(strv.back()))
      {

         strv.remove_suffix(1);

      }

      return strv;

   }


   bool http_equals_ci(std::string_view a, std::string_view b)
   {

      if (a.size() != b.size())
      {

         return false;

      }

      for (std::size_t i = 0; i < a.size(); i++)
      {

         auto chA = a[i] >= 'A' && a[i] <= 'Z' ? (char) (a[i] + 32) : a[i];

         auto chB = b[i] >= 'A' && b[i] <= 'Z' ? (char) (b[i] + 32) : b[i];

         if (chA != chB)
         {

            return false;

         }

      }

      return true;

   }


   bool is_http_absolute_form(std::string_view strvUri)
   {

      auto iScheme = strvUri.find("://");

      return iScheme != std::string_view::npos && strvUri.find_first_of("/?#") > iScheme;

   }


} // namespace http
