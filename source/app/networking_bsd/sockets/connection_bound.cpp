#include "networking_bsd/sockets/connection_bound.h"


namespace sockets_bsd
{


   connection_bound::connection_bound(long long iLimit) :
      m_iLimit(iLimit)
   {

   }


   bool connection_bound::take(std::chrono::milliseconds milliseconds)
   {

      std::unique_lock lock(m_mutex);

      if (!m_condition.wait_for(lock, milliseconds, [this]() { return m_iOpen < m_iLimit; }))
      {

         return false;

      }

      m_iOpen++;

      return true;

   }


   void connection_bound::give_back()
   {

      {

         std::lock_guard lock(m_mutex);

         m_iOpen--;

      }

      m_condition.notify_one();

   }


   long long connection_bound::open_count()
   {

      std::lock_guard lock(m_mutex);

      return m_iOpen;

   }


} // namespace sockets_bsd
