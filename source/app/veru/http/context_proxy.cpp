#include "veru/http/context.h"

#include "veru/http/context_text.h"
#include "veru/http/proxy_cache.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_tunnel.h"


namespace http
{


   bool proxy_cache::is_fresh(const ::veru::time & timeMade, const ::veru::time & timeNow)
   {

      auto iAge = (timeNow.m_iSecond - timeMade.m_iSecond) * 1'000'000'000LL + (timeNow.m_iNanosecond - timeMade.m_iNanosecond);

      return iAge <= LIFE_SECONDS * 1'000'000'000LL;

   }


   ::veru::time context::cache_clock()
   {

      return ::veru::time::now();

   }


   ::pointer < ::http::proxy > context::get_proxy(const ::url::parsed_url & url)
   {

      std::lock_guard lock(m_pproxycache->m_mutexProxy);

      std::string strKey(url.m_str.c_str(), (size_t) url.m_str.length());

      auto timeNow = cache_clock();

      auto & mapProxy = m_pproxycache->m_mapProxy;

      if (auto it = mapProxy.find(strKey); it != mapProxy.end())
      {

         if (proxy_cache::is_fresh(it->second->m_time, timeNow))
         {

            return it->second;

         }

         mapProxy.erase(it);

      }

      auto pproxy = ::pointer < ::http::proxy >::adopt(new ::http::proxy());

      pproxy->m_time = timeNow;

      pproxy->m_url = url;

      compute_proxy(url, pproxy);

      mapProxy[strKey] = pproxy;

      return pproxy;

   }


   void context::compute_proxy(const ::url::parsed_url &, ::http::proxy *)
   {

   }


   long long context::config_proxy(const ::url::parsed_url & url, ::sockets::http_tunnel * psocket)
   {

      auto pproxy = get_proxy(url);

      if (!pproxy)
      {

         return 0;

      }

      if (!pproxy->m_bDirect)
      {

         psocket->m_bDirect = false;

         psocket->m_strProxyHost = pproxy->m_strHost;

         psocket->m_iProxyPort = pproxy->m_iPort;

         return pproxy->m_iPort;

      }

      psocket->m_bDirect = true;

      return 1;

   }


   ::pointer < ::http::pac > context::get_pac(const ::url::parsed_url & url)
   {

      std::lock_guard lock(m_pproxycache->m_mutexPac);

      std::string strKey(url.m_str.c_str(), (size_t) url.m_str.length());

      auto timeNow = cache_clock();

      auto & mapPac = m_pproxycache->m_mapPac;

      auto it = mapPac.find(strKey);

      if (it == mapPac.end() || !proxy_cache::is_fresh(it->second->m_time, timeNow))
      {

         if (it != mapPac.end())
         {

            mapPac.erase(it);

         }

         // Throws "scripting": this system evaluates no scripts.
         auto ppac = ::pointer < ::http::pac >::adopt(new ::http::pac());

         ppac->m_time = timeNow;

         ppac->m_url = url;

         ::property_set set;

         set.set_property("disable_zv8_sessid", ::payload(true));

         set.set_property("no_proxy_config", ::payload(true));

         ppac->m_strScript = get_response(url, set).get_string();

         it = mapPac.emplace(strKey, ppac).first;

      }

      return it->second->m_strScript.is_empty() ? ::pointer < ::http::pac >() : it->second;

   }


   bool context::proxy_from_pac(const ::scoped_string & scopedstrPacUrl, const ::url::parsed_url & url, ::http::proxy * pproxy)
   {

      std::lock_guard lock(m_pproxycache->m_mutexPac);

      if (scopedstrPacUrl.size() <= 0 || ::http::begins(scopedstrPacUrl, url.m_str))
      {

         pproxy->m_bDirect = true;

         return true;

      }

      if (get_pac(url))
      {

         pproxy->m_bDirect = true;

         return true;

      }

      return false;

   }


} // namespace http
