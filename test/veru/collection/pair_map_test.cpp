#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/collection/bucket_table_block.h"
#include "veru/collection/pair_map.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   using string_map = ::pair_map < ::string, int >;


   std::vector < std::string > keys_of(const string_map & map)
   {

      std::vector < std::string > keys;

      for (auto & node : map)
      {

         keys.push_back(node.m_key.c_str());

      }

      return keys;

   }


   class held :
      virtual public ::particle
   {
   };


} // namespace


TEST(PairMap, Iteration_RunsFromNewestToOldest)
{

   string_map map;

   map["a"] = 1;

   map["b"] = 2;

   map["c"] = 3;

   EXPECT_EQ(keys_of(map), (std::vector < std::string > { "c", "b", "a" }));

   map["b"] = 5;

   EXPECT_EQ(keys_of(map), (std::vector < std::string > { "c", "b", "a" })) << "an existing key keeps its place";

   EXPECT_EQ(map.get_count(), 3);

}


TEST(PairMap, StringKeysAreEqualByLengthAndBytesAlone)
{

   struct case_t { const char * psz1; const char * psz2; bool bEqual; };

   const case_t cases[] =
   {
      { "ab", "ab", true },
      { "", "", true },
      { "a", "ab", false },
      { "ab", "cd", false },
      { "ab", "aB", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::collection::key_traits < ::string >::equals(::string(c.psz1), ::string(c.psz2)), c.bEqual) << c.psz1 << " / " << c.psz2;

   }

}


TEST(PairMap, StringHash_SignedBytesTimes32)
{

   struct case_t { const char * psz; unsigned int uHash; unsigned int uBucket; };

   const case_t cases[] =
   {
      { "ab", 3202, 6 },
      { "", 0, 0 },
      // 0xC3 0xA9 count as -61 and -87.
      { "\xC3\xA9", (unsigned int) (-61 * 32 - 87), 2 },
   };

   for (const auto & c : cases)
   {

      ::string str(c.psz);

      auto uHash = ::collection::key_traits < ::string >::hash(str);

      EXPECT_EQ(uHash, c.uHash) << "key \"" << c.psz << "\"";

      EXPECT_EQ(uHash % 17, c.uBucket) << "key \"" << c.psz << "\"";

      string_map map;

      auto pnode = map.find_or_insert(str);

      EXPECT_EQ(map.m_ppnodeBucket[c.uBucket], pnode) << "key \"" << c.psz << "\"";

   }

}


TEST(PairMap, SameBucket_LaterKeyIsFoundFirstInChain)
{

   ::pair_map < long long, int > map;

   map[3] = 1;

   map[3 + 17] = 2;

   auto pnodeHead = map.m_ppnodeBucket[3];

   ASSERT_NE(pnodeHead, nullptr);

   EXPECT_EQ(pnodeHead->m_key, 20);

   EXPECT_EQ(pnodeHead->m_pnodeChainNext->m_key, 3);

   EXPECT_EQ(pnodeHead->m_pnodeChainNext->m_ppnodeChainLink, &pnodeHead->m_pnodeChainNext);

   map.erase_key(20);

   EXPECT_EQ(map.m_ppnodeBucket[3]->m_key, 3);

   EXPECT_EQ(map.m_ppnodeBucket[3]->m_ppnodeChainLink, &map.m_ppnodeBucket[3]);

}


TEST(PairMap, IntegerKeys_HashLow32BitsCompareAll64)
{

   ::pair_map < long long, int > map;

   map.init_hash_table(257);

   long long iHigh = 0x100000000ll + 5;

   map[5] = 1;

   map[iHigh] = 2;

   EXPECT_EQ(map.get_count(), 2);

   int i = 0;

   EXPECT_TRUE(map.lookup(iHigh, i));

   EXPECT_EQ(i, 2);

   EXPECT_EQ(map.m_ppnodeBucket[5]->m_key, iHigh);

}


// A table past the inline buckets lives in a block whose first word is the count; a block the
// allocator refused is an error, never written.
TEST(PairMap, BucketTableKeepsItsCountFirstAndARefusedBlockRaises)
{

   // By its status: where a fault becomes an exception, a write through null would throw too.
   try
   {

      ::collection::bucket_table_in_block(nullptr, 64);

      ADD_FAILURE() << "a refused block was taken";

   }
   catch (const ::exception & exception)
   {

      EXPECT_TRUE(exception.m_estatus == ::error_bad_argument);

   }

   auto ppBucket = ::collection::allocate_bucket_table(64);

   EXPECT_EQ(((unsigned long long *) ppBucket)[-1], 64u);

   ::collection::free_bucket_table(ppBucket);

}


TEST(PairMap, InitHashTable_ZeroThrowsPlainText)
{

   string_map map;

   map["a"] = 1;

   try
   {

      map.init_hash_table(0);

      FAIL() << "no exception";

   }
   catch (const char * psz)
   {

      EXPECT_STREQ(psz, "Hash table size must be greater than 0");

   }

   EXPECT_EQ(map.get_count(), 1);

}


TEST(PairMap, InitHashTable_OnFilledMapKeepsNodesReachable)
{

   string_map map;

   for (auto psz : { "a", "b", "c", "d" })
   {

      map[psz] = 1;

   }

   map.init_hash_table(64);

   EXPECT_EQ(map.bucket_count(), 64u);

   for (auto psz : { "a", "b", "c", "d" })
   {

      EXPECT_NE(map.find_node(psz), nullptr) << psz;

   }

   map.erase_key("c");

   map.init_hash_table(5);

   EXPECT_EQ(map.find_node("c"), nullptr);

   EXPECT_NE(map.find_node("d"), nullptr);

   EXPECT_EQ(keys_of(map), (std::vector < std::string > { "d", "b", "a" }));

}


TEST(PairMap, EraseOnlyKey_DropsTableAndNextInsertMakesOne)
{

   string_map map;

   map.init_hash_table(100);

   map["x"] = 1;

   map.erase_key("x");

   EXPECT_FALSE(map.has_bucket_table());

   EXPECT_EQ(map.get_count(), 0);

   EXPECT_EQ(map.m_begin, nullptr);

   map["y"] = 2;

   EXPECT_TRUE(map.has_bucket_table());

   EXPECT_EQ(map.bucket_count(), 100u);

   EXPECT_NE(map.find_node("y"), nullptr);

}


TEST(PairMap, Clear_KeepsBucketCount)
{

   string_map map;

   map.init_hash_table(16189);

   map["a"] = 1;

   map["b"] = 2;

   map.clear();

   EXPECT_FALSE(map.has_bucket_table());

   EXPECT_EQ(map.bucket_count(), 16189u);

   map["c"] = 3;

   EXPECT_TRUE(map.has_bucket_table());

   EXPECT_NE(map.m_ppnodeBucket, map.m_pnodeaInlineBucket);

   EXPECT_EQ(((unsigned long long *) map.m_ppnodeBucket)[-1], 16189u) << "the table's first word holds its count";

}


TEST(PairMap, Lookup_OnEmptyMapMakesNoTable)
{

   string_map map;

   int i = 42;

   EXPECT_FALSE(map.lookup("a", i));

   EXPECT_EQ(i, 42);

   EXPECT_FALSE(map.has_bucket_table());

   EXPECT_EQ(map.find_node("a"), nullptr);

}


TEST(PairMap, SetAt_PointerValuesHoldAndReleaseReferences)
{

   auto p1 = ::pointer < held >::adopt(new held());

   auto p2 = ::pointer < held >::adopt(new held());

   {

      ::pair_map < ::pair < ::atom, ::pointer < held > > > map;

      map.set_at("first", p1);

      EXPECT_EQ(p1->m_countReference, 2);

      map.set_at("first", p2);

      EXPECT_EQ(p1->m_countReference, 1);

      EXPECT_EQ(p2->m_countReference, 2);

      ::pointer < held > p;

      EXPECT_TRUE(map.lookup("first", p));

      EXPECT_EQ(p.get(), p2.get());

      EXPECT_TRUE(map["second"].is_null()) << "a missing key gets an empty value";

   }

   EXPECT_EQ(p2->m_countReference, 1);

}


TEST(PairMap, AtomKeys_TextAndIntegerAtomsDiffer)
{

   ::pair_map < ::atom, int > map;

   map[::atom("5")] = 1;

   map[::atom(3, 5)] = 2;

   EXPECT_EQ(map.get_count(), 2);

   EXPECT_EQ(map[::atom(::string("5"))], 1);

   EXPECT_EQ(map[::atom(3, 5)], 2);

}


TEST(PairMap, Copy_KeepsEntriesAndOrder)
{

   string_map map;

   map["a"] = 1;

   map["b"] = 2;

   ::pair_map < ::string, string_map > nested;

   nested.set_at("inner", map);

   auto & copy = nested["inner"];

   EXPECT_EQ(keys_of(copy), (std::vector < std::string > { "b", "a" }));

   EXPECT_EQ(copy["b"], 2);

}


TEST(NodeSet, SingleElements_InsertFindErase)
{

   ::node_set < ::make_single < ::single < int > > > set;

   set.find_or_insert(4);

   set.find_or_insert(9);

   set.find_or_insert(4);

   EXPECT_EQ(set.get_count(), 2);

   EXPECT_NE(set.find_node(9), nullptr);

   set.erase_key(9);

   EXPECT_EQ(set.find_node(9), nullptr);

   EXPECT_EQ(set.m_begin->m_element, 4);

}


TEST(PairMap, SizeAndFloatKeys_HashConsistentWithEquality)
{

   struct size_key { int cx; int cy; };

   EXPECT_EQ(::collection::key_traits < size_key >::hash({ 3, 5 }), (5u ^ (3u << 16)));

   EXPECT_TRUE(::collection::key_traits < size_key >::equals({ 3, 5 }, { 3, 5 }));

   EXPECT_FALSE(::collection::key_traits < size_key >::equals({ 3, 5 }, { 5, 3 }));

   ::pair_map < float, int > map;

   map[0.0f] = 1;

   map[-0.0f] = 2;

   map[1.5f] = 3;

   EXPECT_EQ(map.get_count(), 2) << "the two zeros are one key";

   EXPECT_EQ(map[0.0f], 2);

}
