#pragma once


#include "veru/object/pointer.h"
#include "veru/string/const_string_range.h"
#include "veru/string/string.h"


class property_set;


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
      // A caller's answer for schemes is_secure does not know; parsing leaves it.
      bool m_bSecureOption = false;
      bool m_bHasSecureOption = false;
      ::url::text_range m_rangeScheme;
      // "user:password@" before the host: the user up to the colon, the password after it.
      ::url::text_range m_rangeUser;
      ::url::text_range m_rangePassword;
      ::url::text_range m_rangeHost;
      ::url::text_range m_rangePortText;
      ::url::text_range m_rangeRequest;
      int m_iPort = -1;


      // The port text is converted with or without a path after it; a bad one throws
      // "_string parsing error _consume", one outside 0 to 65535 "url port out of range
      // 0 to 65535", an empty one gives 0.
      void parse(const ::url::text_range & range);

      // "https" and "wss" yes, "http" no (without case); else the secure option, else no.
      bool is_secure() const;

      // The port when above 0; else the scheme's default (443 or 80, scheme without case); else -1.
      int port() const;

      // The same parts over the same characters moved by iOffset bytes.
      void move_ranges(long long iOffset);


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
      ::pointer < ::property_set > m_ppropertysetArguments;


      void parse(const ::url::text_range & range);

      // The arguments set, made empty on first use and shared by copies.
      ::property_set & arguments();

      void move_ranges(long long iOffset);


   };


   // One text and its parts; copies share the text, so their ranges stay valid.
   class parsed_url
   {
   public:


      ::string m_str;
      ::url::url_parts m_urlparts;
      ::url::request_parts m_requestparts;


      explicit parsed_url(const ::scoped_string & scopedstr);
      // The base followed by the request's characters.
      parsed_url(const ::scoped_string & scopedstrBase, const ::url::text_range & rangeRequest);
      parsed_url(const parsed_url & parsedurl) { assign(parsedurl); }


      parsed_url & operator = (const parsed_url & parsedurl) { return assign(parsedurl); }


      parsed_url & assign(const parsed_url & parsedurl);


   private:


      void parse();


   };


   // Root and request each in a text of its own: the HTTP client's current URL.
   class owned_url
   {
   public:


      ::string m_strRoot;
      ::url::url_parts m_urlparts;
      ::string m_strRequest;
      ::url::request_parts m_requestparts;


      owned_url() = default;
      explicit owned_url(const ::url::parsed_url & parsedurl) { assign(parsedurl); }
      owned_url(const owned_url & ownedurl) = delete;
      owned_url & operator = (const owned_url & ownedurl) = delete;


      owned_url & assign(const ::url::parsed_url & parsedurl);

      // The other URL's root becomes this one's; the request stays.
      void set_root(const ::url::url_parts & urlparts);

      // The request text is copied and parsed.
      void set_request(const ::scoped_string & scopedstrRequest);

      ::url::parsed_url as_parsed_url() const;


   };


   // "appmatter://" followed by the text.
   ::string appmatter_url(const ::scoped_string & scopedstr);

   // The text followed by "://".
   ::string with_scheme_separator(const ::scoped_string & scopedstr);


} // namespace url
