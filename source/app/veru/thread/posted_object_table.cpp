#include "veru/thread/posted_object_table.h"
#include "veru/object/particle.h"

#include <map>
#include <mutex>


namespace
{


   std::mutex & table_mutex()
   {

      static std::mutex s_mutex;

      return s_mutex;

   }


   std::map < long long, ::pointer < ::particle > > & table()
   {

      static std::map < long long, ::pointer < ::particle > > s_map;

      return s_map;

   }


} // namespace


namespace posted_object_table
{


   long long add(::particle * pparticle)
   {

      static long long s_iNextToken = 0;

      std::lock_guard lock(table_mutex());

      auto iToken = ++s_iNextToken;

      table()[iToken] = pparticle;

      return iToken;

   }


   ::pointer < ::particle > take(long long iToken)
   {

      std::lock_guard lock(table_mutex());

      auto it = table().find(iToken);

      if (it == table().end())
      {

         return {};

      }

      auto pparticle = it->second;

      table().erase(it);

      return pparticle;

   }


} // namespace posted_object_table
