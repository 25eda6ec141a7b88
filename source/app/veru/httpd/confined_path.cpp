#include "veru/httpd/confined_path.h"

#include <string_view>


namespace httpd
{


   ::file::path confined_path(const ::file::path & pathRoot, const ::scoped_string & scopedstrRequestPath)
   {

      std::string_view strv(scopedstrRequestPath.begin(), (size_t) (scopedstrRequestPath.end() - scopedstrRequestPath.begin()));

      if (pathRoot.length() <= 0 || strv.find_first_of("\\:") != std::string_view::npos || strv.find('\0') != std::string_view::npos)
      {

         return {};

      }

      ::string strRelative;

      while (!strv.empty())
      {

         auto iSlash = strv.find('/');

         auto strvSegment = strv.substr(0, iSlash);

         strv = iSlash == std::string_view::npos ? std::string_view() : strv.substr(iSlash + 1);

         if (strvSegment.empty() || strvSegment == ".")
         {

            continue;

         }

         if (strvSegment == "..")
         {

            return {};

         }

         if (strRelative.length() > 0)
         {

            strRelative += "/";

         }

         strRelative += ::string(strvSegment.data(), (long long) strvSegment.size());

      }

      if (strRelative.length() <= 0)
      {

         return {};

      }

      return pathRoot / strRelative;

   }


} // namespace httpd
