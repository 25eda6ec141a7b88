#pragma once


#include "veru/string/const_string_range.h"
#include "veru/string/string.h"


namespace url
{


   using text_range = ::const_string_range < const char * >;


   // Where the host of a URL begins: after "://", or after ":/" when the scheme (letters,
   // digits, "-", "." and "_") is longer than two characters; null for a text that is not
   // a URL, so a drive such as D:/x is never taken for a scheme.
   const char * url_host_start(const char * pszBegin, const char * pszEnd);


   // A text taken apart as scheme, host, port and request; the ranges point into the
   // scanned text, and a part the text lacks is an empty range.
   class url_parts
   {
   public:


      bool m_bUrl = false;
      ::url::text_range m_rangeRoot;
      ::url::text_range m_rangeScheme;
      ::url::text_range m_rangeHost;
      ::url::text_range m_rangePortText;
      ::url::text_range m_rangeRequest;
      int m_iPort = -1;


      // A bad port text of a URL without a path throws "_string parsing error _consume".
      void parse(const ::url::text_range & range);


   };


   // A request taken apart as path, name, query and fragment.
   class request_parts
   {
   public:


      ::url::text_range m_rangeWhole;
      ::url::text_range m_rangePath;
      ::url::text_range m_rangeName;
      ::url::text_range m_rangeQuery;
      ::url::text_range m_rangeFragment;


      void parse(const ::url::text_range & range);


   };


   // One text and its parts; copies share the text, so their ranges stay valid.
   class parsed_url
   {
   public:


      ::string m_str;
      ::url::url_parts m_urlparts;
      ::url::request_parts m_requestparts;


      explicit parsed_url(const ::scoped_string & scopedstr);


   };


} // namespace url
