#pragma once

#include "apex/database/server.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>


namespace apex_test
{


   // A key/value store in memory: loads answer what was saved, saves are kept in order.
   class memory_data_server :
      public ::database::server
   {
   public:

      std::map < std::string, std::string > m_mapValue;
      std::vector < std::pair < std::string, std::string > > m_saves;
      std::vector < long long > m_iaChange;

      bool data_server_load(::database::client *, const ::scoped_string & scopedstrKey, ::memory & memory, long long) override
      {
         auto it = m_mapValue.find(std::string(scopedstrKey.begin(), (size_t) scopedstrKey.size()));
         if (it == m_mapValue.end())
         {
            return false;
         }
         memory.set_size((memsize) it->second.size());
         if (!it->second.empty())
         {
            ::memcpy(memory.data(), it->second.data(), it->second.size());
         }
         return true;
      }

      bool data_server_save(::database::client *, const ::scoped_string & scopedstrKey, const ::block & block, long long) override
      {
         std::string strKey(scopedstrKey.begin(), (size_t) scopedstrKey.size());
         std::string strBytes((const char *) block.data(), (size_t) block.size());
         m_mapValue[strKey] = strBytes;
         m_saves.emplace_back(strKey, strBytes);
         return true;
      }

   };


} // namespace apex_test
