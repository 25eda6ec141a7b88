#pragma once


#include "veru/string/string.h"


namespace http
{


   // The URL with "lang=" and "styl=" appended after "?" or, when it has a query, "&".
   ::string localized_url(const ::scoped_string & scopedstrUrl, const ::scoped_string & scopedstrLanguage, const ::scoped_string & scopedstrStyle);

   // The name a URL's cached answers go under in the cache folder: ":" as "_", then "//" as
   // "/", then "?" as "%19". A segment "." or "..", characters Windows refuses in names, a
   // backslash and a trailing dot or blank are written as "%" and two hex digits, and a
   // device name (CON, NUL, COM1, ...) gets a "%" before it, so the name stays inside the
   // cache folder and names one ordinary file there.
   ::string cache_name(const ::scoped_string & scopedstrUrl);

   // The cookie expiry date, UTC: "Thursday, 01-Jan-1970 00:00:01 GMT"; 0 means now.
   ::string format_cookie_date(long long iSecondsSince1970);

   // True for an absent or empty prefix; else false for an empty text; else whether the text
   // starts with the prefix, byte for byte.
   bool begins(const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstr);


} // namespace http
