#include "networking_bsd/sockets/connection_bound.h"

#include <algorithm>


namespace sockets_bsd
{


   connection_bound::connection_bound(long long iLimit) :
      m_iLimit(iLimit)
   {

   }


   std::shared_ptr < ::sockets_bsd::connection_place > connection_bound::take(std::chrono::milliseconds milliseconds)
   {

      std::unique_lock lock(m_mutex);

      if ((long long) m_placelist.size() >= m_iLimit)
      {

         ask_oldest_to_give_way();

      }

      if (!m_condition.wait_for(lock, milliseconds, [this]() { return (long long) m_placelist.size() < m_iLimit; }))
      {

         return {};

      }

      auto pplace = std::make_shared < ::sockets_bsd::connection_place >();

      m_placelist.push_back(pplace);

      return pplace;

   }


   // The list is in the order the places were taken: the first that may give way is the oldest.
   // Several asks may wait at once, so that peers opening again as soon as they are closed do not
   // keep a waiting connection behind them for long.
   void connection_bound::ask_oldest_to_give_way()
   {

      auto timeNow = std::chrono::steady_clock::now();

      auto iRecent = std::count_if(m_placelist.begin(), m_placelist.end(), [&](auto & pplace) { return pplace->m_bGiveWay && timeNow - pplace->m_timeAsked < ask_lapse; });

      if (iRecent >= max_recent_asks)
      {

         return;

      }

      for (auto & pplace : m_placelist)
      {

         if (pplace->m_bMayGiveWay && !pplace->m_bGiveWay)
         {

            pplace->m_timeAsked = timeNow;

            pplace->m_bGiveWay = true;

            return;

         }

      }

   }


   void connection_bound::give_back(const std::shared_ptr < ::sockets_bsd::connection_place > & pplace)
   {

      {

         std::lock_guard lock(m_mutex);

         m_placelist.remove(pplace);

      }

      m_condition.notify_one();

   }


   long long connection_bound::open_count()
   {

      std::lock_guard lock(m_mutex);

      return (long long) m_placelist.size();

   }


} // namespace sockets_bsd
