#include "veru/payload_text/url_context.h"

#include "veru/payload_text/url_query.h"


namespace url
{


   url_context::url_context()
   {

   }


   url_context::~url_context()
   {

   }


   ::string url_context::get_param(const ::scoped_string & scopedstrUrl, const ::scoped_string & scopedstrName)
   {

      auto pszQuestion = scopedstrUrl.find(::scoped_string("?"));

      auto iStart = pszQuestion ? (long long) (pszQuestion - scopedstrUrl.m_begin) + 1 : 0;

      ::string strValue;

      ::url::query_argument(scopedstrUrl, iStart, scopedstrName, strValue);

      return strValue;

   }


} // namespace url
