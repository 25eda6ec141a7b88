#pragma once


#include "veru/status/e_status.h"
#include "veru/string/string.h"


class property_set;
namespace veru { class time; }


namespace http
{


   // The words a request leaves under "get_status".
   constexpr ::e_status e_status_request_failed = ::failure_status(0x1770);
   constexpr ::e_status e_status_redirect_stored = (::e_status) 6001;


   // Present: the set holds the name with a payload that is neither unset nor null.
   bool option_present(const ::property_set & set, const char * pszName);
   bool option_true(const ::property_set & set, const char * pszName);

   // Each attempt's time-out from "timeout" (a time, whole seconds as a number or a text of
   // digits, else floating seconds); anything under 5 s, none included, is 120 s.
   ::veru::time request_timeout(const ::property_set & set);

   // The attempts a request without an answer gets: "try", at most 5; 2 without it.
   int request_attempts(const ::property_set & set);

   // Whole seconds from a start read as now_in_nanoseconds, for the step log lines.
   long long seconds_since(long long iStartNanoseconds);

   // "host:port" split into exactly its two parts, the port a decimal number in 16 bits above 0.
   bool split_proxy(const ::scoped_string & scopedstrProxy, ::string & strHost, unsigned short & uPort);


} // namespace http
