#include "veru/http/request_options.h"

#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <climits>
#include <cmath>
#include <string_view>


namespace http
{


   namespace
   {


      constexpr long long MINIMUM_TIMEOUT_SECONDS = 5;
      constexpr long long DEFAULT_TIMEOUT_SECONDS = 120;
      constexpr int DEFAULT_ATTEMPTS = 2;
      constexpr int MAXIMUM_ATTEMPTS = 5;
      // The longest time-out whose nanoseconds, and an elapsed time beside them, fit 64 bits.
      constexpr long long MAXIMUM_TIMEOUT_SECONDS = LLONG_MAX / 1'000'000'000LL - 1;


      bool is_whole_number_text(std::string_view strv)
      {

         if (!strv.empty() && (strv.front() == '+' || strv.front() == '-'))
         {

            strv.remove_prefix(1);

         }

         return !strv.empty() && strv.find_first_not_of("0123456789") == std::string_view::npos;

      }


      bool is_all_digits(std::string_view strv)
      {

         return !strv.empty() && strv.find_first_not_of("0123456789") == std::string_view::npos;

      }


      ::veru::time timeout_of(const ::payload & payload)
      {

         auto etype = payload.get_type();

         if (etype == e_payload_time)
         {

            return payload.m_time;

         }

         if (etype == e_payload_time_reference)
         {

            return *payload.m_ptime;

         }

         if (etype == e_payload_int32 || etype == e_payload_int64)
         {

            return ::veru::time(payload.as_int64(), 0);

         }

         auto str = payload.get_string();

         bool bText = etype == e_payload_string || etype == e_payload_string_reference;

         if (bText && is_whole_number_text(std::string_view(str.c_str(), (size_t) str.length())))
         {

            return ::veru::time(payload.as_int64(), 0);

         }

         auto dSeconds = payload.as_double();

         if (!(dSeconds < (double) MAXIMUM_TIMEOUT_SECONDS))
         {

            // Not a number is no time-out at all; a longer one waits as long as the clock holds.
            return ::veru::time(std::isnan(dSeconds) ? 0 : MAXIMUM_TIMEOUT_SECONDS, 0);

         }

         if (dSeconds < 0.0)
         {

            return ::veru::time(0, 0);

         }

         auto iSeconds = (long long) dSeconds;

         return ::veru::time(iSeconds, (long long) ((dSeconds - (double) iSeconds) * 1'000'000'000.0));

      }


   } // namespace


   bool option_present(const ::property_set & set, const char * pszName)
   {

      auto pproperty = set.find_property(pszName);

      if (!pproperty)
      {

         return false;

      }

      auto etype = pproperty->get_type();

      return etype != e_payload_new && etype != e_payload_null && etype != e_payload_no_rank;

   }


   bool option_true(const ::property_set & set, const char * pszName)
   {

      return option_present(set, pszName) && set.find_property(pszName)->is_true();

   }


   ::veru::time request_timeout(const ::property_set & set)
   {

      ::veru::time time(0, 0);

      if (option_present(set, "timeout"))
      {

         time = timeout_of(*set.find_property("timeout"));

      }

      if (time.m_iSecond < MINIMUM_TIMEOUT_SECONDS)
      {

         return ::veru::time(DEFAULT_TIMEOUT_SECONDS, 0);

      }

      if (time.m_iSecond >= MAXIMUM_TIMEOUT_SECONDS)
      {

         return ::veru::time(MAXIMUM_TIMEOUT_SECONDS, 0);

      }

      return time;

   }


   int request_attempts(const ::property_set & set)
   {

      if (!option_present(set, "try"))
      {

         return DEFAULT_ATTEMPTS;

      }

      auto iTry = set.find_property("try")->as_int64();

      return (int) (iTry > MAXIMUM_ATTEMPTS ? MAXIMUM_ATTEMPTS : iTry);

   }


   bool split_proxy(const ::scoped_string & scopedstrProxy, ::string & strHost, unsigned short & uPort)
   {

      std::string_view strv(scopedstrProxy.begin(), (size_t) scopedstrProxy.size());

      auto iColon = strv.find(':');

      if (iColon == std::string_view::npos || strv.find(':', iColon + 1) != std::string_view::npos)
      {

         return false;

      }

      auto strvHost = strv.substr(0, iColon);

      auto strvPort = strv.substr(iColon + 1);

      if (strvHost.empty() || !is_all_digits(strvPort) || strvPort.size() > 5)
      {

         return false;

      }

      unsigned long uValue = 0;

      for (auto ch : strvPort)
      {

         uValue = uValue * 10 + (unsigned long) (ch - '0');

      }

      if (uValue == 0 || uValue > 65535)
      {

         return false;

      }

      strHost = ::string(strvHost.data(), (long long) strvHost.size());

      uPort = (unsigned short) uValue;

      return true;

   }


   long long seconds_since(long long iStartNanoseconds)
   {

      return (::veru::time::now_in_nanoseconds() - iStartNanoseconds) / 1'000'000'000LL;

   }


} // namespace http
