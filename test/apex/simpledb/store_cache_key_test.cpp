#include "apex/simpledb/storage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>


// The cache holds every key of a store: keys that differ only early, before a long common
// tail, must still spread over its buckets.
TEST(StoreCacheKey, KeysThatDifferOnlyBeforeALongCommonTailSpreadOverTheBuckets)
{

   using cache_map = decltype(::simpledb::storage::m_itemmap);

   const unsigned int uBuckets = 65'521;

   struct case_t { const char * m_pszName; std::string m_strPrefix; std::string m_strTail; };

   const case_t casea[] =
   {
      { "a long common tail", "settings\\window\\", "\\placement\\rectangle" },
      { "a common head", "bench\\key\\", "" },
   };

   for (auto & item : casea)
   {

      std::set < unsigned int > setBucket;

      for (int i = 0; i < 1000; i++)
      {

         ::string strKey((item.m_strPrefix + std::to_string(i) + item.m_strTail).c_str());

         setBucket.insert(cache_map::traits::hash(strKey) % uBuckets);

      }

      EXPECT_GE(setBucket.size(), 990u) << item.m_pszName;

   }

   cache_map map;

   map.init_hash_table(uBuckets);

   map["a\\b"].m_bFound = true;

   auto pnode = map.find_node(::string("a\\b"));

   ASSERT_NE(pnode, nullptr);

   EXPECT_TRUE(pnode->m_value.m_bFound) << "found by the same text";

   EXPECT_EQ(map.find_node(::string("a\\c")), nullptr);

}
