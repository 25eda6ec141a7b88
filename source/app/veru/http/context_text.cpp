#include "veru/http/context_text.h"

#include "veru/http/cookie.h"

#include <ctime>
#include <string>
#include <string_view>


namespace http
{


   namespace
   {


      std::string_view scoped_view(const ::scoped_string & scopedstr)
      {

         return std::string_view(scopedstr.begin(), (size_t) scopedstr.size());

      }


      ::string string_of(const std::string & str)
      {

         return ::string(str.data(), (long long) str.size());

      }


      std::string replaced(std::string_view strv, std::string_view strvFind, std::string_view strvWith)
      {

         std::string str;

         while (true)
         {

            auto i = strv.find(strvFind);

            if (i == std::string_view::npos)
            {

               str += strv;

               return str;

            }

            str += strv.substr(0, i);

            str += strvWith;

            strv.remove_prefix(i + strvFind.size());

         }

      }


      void append_escaped(std::string & str, unsigned char ch)
      {

         static const char s_szHex[] = "0123456789ABCDEF";

         str += '%';

         str += s_szHex[ch >> 4];

         str += s_szHex[ch & 15];

      }


      bool is_refused_in_names(unsigned char ch)
      {

         return ch < 0x20 || std::string_view("<>:\"|*\\").find((char) ch) != std::string_view::npos;

      }


      bool is_device_name(std::string_view strvSegment)
      {

         auto strvBase = strvSegment.substr(0, strvSegment.find('.'));

         std::string strUpper(strvBase);

         for (auto & ch : strUpper)
         {

            ch = (ch >= 'a' && ch <= 'z') ? (char) (ch - 'a' + 'A') : ch;

         }

         if (strUpper == "CON" || strUpper == "PRN" || strUpper == "AUX" || strUpper == "NUL")
         {

            return true;

         }

         return strUpper.size() == 4 && (strUpper.substr(0, 3) == "COM" || strUpper.substr(0, 3) == "LPT") && strUpper[3] >= '1' && strUpper[3] <= '9';

      }


      std::string safe_segment(std::string_view strvSegment)
      {

         std::string str;

         if (is_device_name(strvSegment))
         {

            str += '%';

         }

         // Trailing dots and blanks go escaped: Windows drops them, and "." or ".." would
         // name a folder.
         auto iKeep = strvSegment.find_last_not_of(". ");

         for (size_t i = 0; i < strvSegment.size(); i++)
         {

            auto ch = (unsigned char) strvSegment[i];

            if (is_refused_in_names(ch) || iKeep == std::string_view::npos || i > iKeep)
            {

               append_escaped(str, ch);

            }
            else
            {

               str += (char) ch;

            }

         }

         return str;

      }


   } // namespace


   ::string localized_url(const ::scoped_string & scopedstrUrl, const ::scoped_string & scopedstrLanguage, const ::scoped_string & scopedstrStyle)
   {

      std::string str(scoped_view(scopedstrUrl));

      str += str.find('?') == std::string::npos ? "?" : "&";

      str += "lang=";

      str += scoped_view(scopedstrLanguage);

      str += "&styl=";

      str += scoped_view(scopedstrStyle);

      return string_of(str);

   }


   ::string cache_name(const ::scoped_string & scopedstrUrl)
   {

      auto strMapped = replaced(replaced(replaced(scoped_view(scopedstrUrl), ":", "_"), "//", "/"), "?", "%19");

      std::string str;

      std::string_view strv(strMapped);

      while (true)
      {

         auto iSlash = strv.find('/');

         str += safe_segment(strv.substr(0, iSlash));

         if (iSlash == std::string_view::npos)
         {

            return string_of(str);

         }

         str += '/';

         strv.remove_prefix(iSlash + 1);

      }

   }


   ::string format_cookie_date(long long iSecondsSince1970)
   {

      return cookie_expires_text(iSecondsSince1970 == 0 ? (long long) ::time(nullptr) : iSecondsSince1970);

   }


   bool begins(const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstr)
   {

      if (scopedstrPrefix.size() <= 0)
      {

         return true;

      }

      if (scopedstr.size() <= 0)
      {

         return false;

      }

      return scoped_view(scopedstr).substr(0, (size_t) scopedstrPrefix.size()) == scoped_view(scopedstrPrefix);

   }


} // namespace http
