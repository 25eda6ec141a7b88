#include "apex/system/system.h"

#include "veru/payload_text/parsed_url.h"

#include <cstring>


namespace apex
{


   int system::format_hook(const char *, const char *, ...)
   {

      return 0;

   }


   void system::format_output(unsigned char uch, const char * pszFirst, const char * pszSecond, const char * pszFormat, ...)
   {

      va_list arguments;

      va_start(arguments, pszFormat);

      format_output_list(uch, pszFirst, pszSecond, pszFormat, arguments);

      va_end(arguments);

   }


   void system::format_output_list(unsigned char, const char * pszFirst, const char * pszSecond, const char * pszFormat, va_list arguments)
   {

      auto strText = format_output_text(pszFirst, pszSecond, pszFormat, arguments);

      // Doubled, every "%" of the text comes out of the format as it was.
      trace_information_format(strText.c_str());

   }


   ::string system::format_output_text(const char * pszFirst, const char * pszSecond, const char * pszFormat, va_list arguments)
   {

      ::string strText;

      for (auto pszLabel : { pszFirst, pszSecond })
      {

         if (!pszLabel || !*pszLabel)
         {

            continue;

         }

         if (!strText.is_empty())
         {

            strText += ", ";

         }

         strText += pszLabel;

      }

      if (!strText.is_empty())
      {

         strText += ": ";

      }

      if (pszFormat)
      {

         strText.append_format_arguments(pszFormat, arguments);

      }

      strText.replace("%%", "%");

      return strText;

   }


   void system::project_link(::string strLink)
   {

      // Composed and left: this program opens no project from a link.
      ::apex::project_link_t projectlink;

      compose_project_link(projectlink, strLink);

   }


   bool system::compose_project_link(::apex::project_link_t & projectlink, const ::scoped_string & scopedstrLink)
   {

      ::url::parsed_url url(scopedstrLink);

      auto & rangeScheme = url.m_urlparts.m_rangeScheme;

      if (!url.m_urlparts.m_bUrl || ::string(rangeScheme.m_begin, rangeScheme.length()) != ::string("zv8project"))
      {

         return false;

      }

      auto & rangeHost = url.m_urlparts.m_rangeHost;

      auto & rangeRequest = url.m_urlparts.m_rangeRequest;

      projectlink.m_strBase = ::string(rangeHost.m_begin, rangeHost.length());

      ::string strRequest(rangeRequest.m_begin, rangeRequest.length());

      projectlink.m_strAppId = strRequest.c_str()[0] == '/' ? ::string(strRequest.c_str() + 1) : strRequest;

      auto pszQuery = ::strchr(strRequest.c_str(), '?');

      projectlink.m_strQuery = pszQuery ? ::string(pszQuery + 1) : ::string();

      projectlink.m_strTrace.format("protocol: zv8project\nbase: %s\nAppId: %s\nquery: %s\n", projectlink.m_strBase.c_str(), projectlink.m_strAppId.c_str(), projectlink.m_strQuery.c_str());

      ::string strName(projectlink.m_strAppId);

      strName.replace_ci("_", "-");

      strName.replace_ci("_", "/");

      projectlink.m_strLink.format("\"openvsproject://%s\"", strName.c_str());

      return true;

   }


} // namespace apex
