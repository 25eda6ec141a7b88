#pragma once


#include "apex/geo/retrieval_age.h"
#include "veru/string/string.h"


namespace datetime
{


   // A zone as the account service gave it, copied in and out of the zone caches.
   class time_zone
   {
   public:


      ::string m_strZone;
      // Hours from UTC; -1000.0 while unknown.
      double m_dZoneOffset = -1000.0;
      // Seconds since 1970-01-01 UTC when fetched; 0 when never.
      long long m_timeRetrieved = 0;


      // A name and an offset strictly inside (-25, 25) hours.
      bool is_usable() const { return m_strZone.length() > 0 && m_dZoneOffset > -25.0 && m_dZoneOffset < 25.0; }

      // Usable and fetched less than 10 seconds before iNow.
      bool is_fresh(long long iNow) const { return is_usable() && ::geo::is_retrieved_within(iNow, m_timeRetrieved, 10); }


   };


} // namespace datetime
