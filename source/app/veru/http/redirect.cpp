#include "veru/http/redirect.h"

#include "veru/payload_text/parsed_url.h"

#include <string>
#include <string_view>


namespace http
{


   namespace
   {


      std::string_view range_view(const ::url::text_range & range)
      {

         return std::string_view(range.m_begin, (size_t) range.length());

      }


      char lower_letter(char ch)
      {

         return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;

      }


      bool begins_without_case(std::string_view strv, std::string_view strvPrefix)
      {

         if (strv.size() < strvPrefix.size())
         {

            return false;

         }

         for (size_t i = 0; i < strvPrefix.size(); i++)
         {

            if (lower_letter(strv[i]) != lower_letter(strvPrefix[i]))
            {

               return false;

            }

         }

         return true;

      }


      bool equals_without_case(std::string_view strvA, std::string_view strvB)
      {

         return strvA.size() == strvB.size() && begins_without_case(strvA, strvB);

      }


      // "scheme://[user@]host[:port]" of the base, as it was written.
      std::string authority_root(const ::url::parsed_url & url)
      {

         auto & urlparts = url.m_urlparts;

         std::string str(range_view(urlparts.m_rangeScheme));

         str += "://";

         str += range_view(urlparts.m_rangeHost);

         if (urlparts.m_rangePortText.length() > 0)
         {

            str += ":";

            str += range_view(urlparts.m_rangePortText);

         }

         return str;

      }


      // The dot segments of a path taken out, as a relative reference's merge needs. Every path here
      // begins with "/": an absolute location's, or the base's folder with a relative one after it.
      std::string without_dot_segments(std::string_view strvPath)
      {

         std::string strOut;

         while (!strvPath.empty())
         {

            if (strvPath.substr(0, 3) == "/./")
            {

               strvPath.remove_prefix(2);

            }
            else if (strvPath == "/.")
            {

               strvPath = "/";

            }
            else if (strvPath.substr(0, 4) == "/../" || strvPath == "/..")
            {

               strvPath = strvPath.size() == 3 ? std::string_view("/") : strvPath.substr(3);

               auto iSlash = strOut.rfind('/');

               strOut.erase(iSlash == std::string::npos ? 0 : iSlash);

            }
            else
            {

               auto iNext = strvPath.find('/', 1);

               if (iNext == std::string_view::npos)
               {

                  iNext = strvPath.size();

               }

               strOut += strvPath.substr(0, iNext);

               strvPath.remove_prefix(iNext);

            }

         }

         return strOut;

      }


   } // namespace


   ::string redirect_target(const ::url::parsed_url & urlBase, const ::scoped_string & scopedstrLocation)
   {

      std::string_view strvLocation(scopedstrLocation.begin(), (size_t) scopedstrLocation.size());

      if (begins_without_case(strvLocation, "http://") || begins_without_case(strvLocation, "https://"))
      {

         return ::string(scopedstrLocation);

      }

      if (strvLocation.substr(0, 2) == "//")
      {

         std::string str(range_view(urlBase.m_urlparts.m_rangeScheme));

         str += ":";

         str += strvLocation;

         return ::string(str.data(), (long long) str.size());

      }

      auto strRoot = authority_root(urlBase);

      auto strvBasePath = range_view(urlBase.m_requestparts.m_rangePath);

      if (strvBasePath.empty())
      {

         strvBasePath = "/";

      }

      std::string strPath;

      std::string strRest;

      auto iRest = strvLocation.find_first_of("?#");

      auto strvLocationPath = strvLocation.substr(0, iRest);

      if (iRest != std::string_view::npos)
      {

         strRest = strvLocation.substr(iRest);

      }

      if (strvLocationPath.empty())
      {

         strPath = strvBasePath;

         if (strRest.empty() || strRest[0] == '#')
         {

            auto strvQuery = range_view(urlBase.m_requestparts.m_rangeQuery);

            strRest = (strvQuery.empty() ? std::string() : "?" + std::string(strvQuery)) + strRest;

         }

      }
      else if (strvLocationPath[0] == '/')
      {

         strPath = without_dot_segments(strvLocationPath);

      }
      else
      {

         std::string strMerged(strvBasePath.substr(0, strvBasePath.rfind('/') + 1));

         strMerged += strvLocationPath;

         strPath = without_dot_segments(strMerged);

      }

      auto str = strRoot + strPath + strRest;

      return ::string(str.data(), (long long) str.size());

   }


   bool same_origin(const ::url::parsed_url & urlA, const ::url::parsed_url & urlB)
   {

      return equals_without_case(range_view(urlA.m_urlparts.m_rangeScheme), range_view(urlB.m_urlparts.m_rangeScheme))
         && equals_without_case(range_view(urlA.m_urlparts.m_rangeHost), range_view(urlB.m_urlparts.m_rangeHost))
         && urlA.m_urlparts.port() == urlB.m_urlparts.port();

   }


   bool is_https_on_host(const ::url::parsed_url & url, const ::scoped_string & scopedstrHost)
   {

      std::string_view strvHost(scopedstrHost.begin(), (size_t) scopedstrHost.size());

      auto strvUrlHost = range_view(url.m_urlparts.m_rangeHost);

      if (strvHost.empty() || !url.m_urlparts.m_bUrl || !equals_without_case(range_view(url.m_urlparts.m_rangeScheme), "https"))
      {

         return false;

      }

      if (equals_without_case(strvUrlHost, strvHost))
      {

         return true;

      }

      return strvUrlHost.size() > strvHost.size() && strvUrlHost[strvUrlHost.size() - strvHost.size() - 1] == '.'
         && equals_without_case(strvUrlHost.substr(strvUrlHost.size() - strvHost.size()), strvHost);

   }


   ::string loggable_url(const ::url::parsed_url & url)
   {

      if (!url.m_urlparts.m_bUrl)
      {

         return {};

      }

      auto str = authority_root(url) + std::string(range_view(url.m_requestparts.m_rangePath));

      return ::string(str.data(), (long long) str.size());

   }


} // namespace http
