#pragma once


#include "veru/http/pac.h"
#include "veru/http/proxy.h"

#include <map>
#include <mutex>
#include <string>


namespace http
{


   // The client context's proxy scripts and decisions by URL text, each kept 120 seconds,
   // each map under its own lock; the script lock lets its owner take it again.
   class proxy_cache :
      virtual public ::particle
   {
   public:


      static constexpr long long LIFE_SECONDS = 120;

      std::recursive_mutex m_mutexPac;
      std::map < std::string, ::pointer < ::http::pac > > m_mapPac;
      std::mutex m_mutexProxy;
      std::map < std::string, ::pointer < ::http::proxy > > m_mapProxy;


      // Made at most LIFE_SECONDS before now, seconds and nanoseconds compared.
      static bool is_fresh(const ::veru::time & timeMade, const ::veru::time & timeNow);


   };


} // namespace http
