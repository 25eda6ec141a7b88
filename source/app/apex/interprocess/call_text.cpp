#include "apex/interprocess/call_text.h"

#include "veru/memory/hex.h"
#include "veru/payload_text/url_coding.h"

#include <string>

#include <string_view>


namespace interprocess
{


   ::string channel_name(const ::scoped_string & scopedstrApp, long long iProcessIdentifier)
   {

      ::string str("::zv8::account::tessivane::");

      str += scopedstrApp;

      str.append_format(":%lld", iProcessIdentifier);

      return str;

   }


   ::string call_scheme(const ::scoped_string & scopedstrApp)
   {

      ::string str(scopedstrApp);

      str.replace("-", "_");

      str.replace("-", ".");

      str.replace(".", "/");

      return str;

   }


   ::string compose_call_text(const ::scoped_string & scopedstrTargetApp, const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember, const ::scoped_string & scopedstrArguments, long long iCallId, const ::scoped_string & scopedstrOriginApp, long long iOriginProcessIdentifier, long long iTargetProcessIdentifier)
   {

      ::string str = call_scheme(scopedstrTargetApp);

      str += ":/";

      str += scopedstrObject;

      str += "/";

      str += scopedstrMember;

      str += "?";

      str += scopedstrArguments;

      str.append_format("&protocol.call_id=%lld", iCallId);

      // Encoded like any value, "/" kept: an ordinary application id reads the same.
      ::string strOrigin = ::url::encode(scopedstrOriginApp);

      strOrigin.replace("/", "%2F");

      str += "&protocol.origin=";

      str += strOrigin;

      str.append_format("&protocol.origin_pid=%lld&protocol.target_pid=%lld", iOriginProcessIdentifier, iTargetProcessIdentifier);

      return str;

   }


   namespace
   {


      bool is_scheme_character(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_';

      }


      ::string decoded_member(std::string_view strv)
      {

         ::string strMember(strv.data(), (long long) strv.size());

         try
         {

            strMember = ::url::decode(strMember);

         }
         catch (...)
         {

            // Outside input: a broken escape is kept as written rather than ending the call.

         }

         long long iStart = 0;

         while (iStart < strMember.length() && strMember.c_str()[iStart] == '/')
         {

            iStart++;

         }

         return ::string(strMember.c_str() + iStart, strMember.length() - iStart);

      }


   } // namespace


   call_text_parts read_call_text(const ::scoped_string & scopedstrText)
   {

      std::string_view strv(scopedstrText.begin(), (size_t) scopedstrText.size());

      call_text_parts parts;

      auto iQuestion = strv.find('?');

      if (iQuestion != std::string_view::npos)
      {

         auto strvArguments = strv.substr(iQuestion + 1);

         parts.m_strArguments = ::string(strvArguments.data(), (long long) strvArguments.size());

         strv = strv.substr(0, iQuestion);

      }

      auto iHash = strv.find('#');

      if (iHash != std::string_view::npos)
      {

         strv = strv.substr(0, iHash);

      }

      size_t iScheme = 0;

      while (iScheme < strv.size() && is_scheme_character(strv[iScheme]))
      {

         iScheme++;

      }

      if (strv.substr(iScheme, 2) != ":/")
      {

         return parts;

      }

      auto strvPath = strv.substr(iScheme + 2);

      if (!strvPath.empty() && strvPath[0] == '/')
      {

         strvPath = strvPath.substr(1);

      }

      auto iObjectEnd = strvPath.find_first_of("/:");

      auto strvObject = strvPath.substr(0, iObjectEnd);

      parts.m_strObject = ::string(strvObject.data(), (long long) strvObject.size());

      if (iObjectEnd != std::string_view::npos)
      {

         parts.m_strMember = decoded_member(strvPath.substr(iObjectEnd));

      }

      return parts;

   }


   ::string literal_bad_escapes(const ::scoped_string & scopedstrArguments, bool & bBadEscape)
   {

      bBadEscape = false;

      std::string_view strv(scopedstrArguments.begin(), (size_t) scopedstrArguments.size());

      std::string strText;

      strText.reserve(strv.size());

      for (size_t i = 0; i < strv.size(); i++)
      {

         strText += strv[i];

         if (strv[i] != '%')
         {

            continue;

         }

         if (i + 1 < strv.size() && strv[i + 1] == '%')
         {

            strText += '%';

            i++;

            continue;

         }

         if (i + 2 < strv.size() && ::hex::digit_value(strv[i + 1]) != 0xFF && ::hex::digit_value(strv[i + 2]) != 0xFF)
         {

            continue;

         }

         bBadEscape = true;

         strText += "25";

      }

      return ::string(strText.data(), (long long) strText.size());

   }


   bool is_reply_member(const ::scoped_string & scopedstrMember)
   {

      return ::string::begins_ci(scopedstrMember, ::scoped_string("reply."));

   }


} // namespace interprocess
