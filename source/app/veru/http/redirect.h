#pragma once


#include "veru/string/string.h"


namespace url { class parsed_url; }


namespace http
{


   // The most redirects one request follows: a cycle ends as a failure, not a hang.
   constexpr int MAXIMUM_REDIRECTS = 20;


   // Where a Location value points, taken against the URL that answered it: an absolute
   // http(s) address as it is, otherwise resolved as a relative reference (network path,
   // absolute path, query or relative path with dot segments), keeping the base's port.
   ::string redirect_target(const ::url::parsed_url & urlBase, const ::scoped_string & scopedstrLocation);

   // Same scheme and host, letters without case, and the same port: the credentials of a
   // request may go along only then.
   bool same_origin(const ::url::parsed_url & urlA, const ::url::parsed_url & urlB);

   // An HTTPS address whose host is the given one or a name below it ("." boundary), letters
   // without case; false for an empty host: a look-alike host never gets the framework's cookie.
   bool is_https_on_host(const ::url::parsed_url & url, const ::scoped_string & scopedstrHost);

   // The URL for a log line: without the "user:password@" part, the query or the fragment.
   ::string loggable_url(const ::url::parsed_url & url);


} // namespace http
