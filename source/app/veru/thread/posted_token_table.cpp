#include "veru/thread/posted_token_table.h"
#include "veru/object/particle.h"


posted_token_table::posted_token_table() = default;


posted_token_table::~posted_token_table() = default;


long long posted_token_table::add(::particle * pparticle)
{

   std::lock_guard lock(m_mutex);

   auto iToken = ++m_iLastToken;

   m_map[iToken] = pparticle;

   return iToken;

}


::pointer < ::particle > posted_token_table::take(long long iToken)
{

   ::pointer < ::particle > pparticle;

   {

      std::lock_guard lock(m_mutex);

      auto it = m_map.find(iToken);

      if (it == m_map.end())
      {

         return {};

      }

      pparticle = it->second;

      m_map.erase(it);

   }

   return pparticle;

}


bool posted_token_table::contains(long long iToken)
{

   std::lock_guard lock(m_mutex);

   return m_map.find(iToken) != m_map.end();

}
