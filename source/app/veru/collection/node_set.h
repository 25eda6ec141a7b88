#pragma once


#include "veru/collection/count.h"
#include "veru/collection/hash.h"
#include "veru/object/particle.h"
#include "veru/string/range.h"


template < typename KEY, typename VALUE >
class pair
{
public:

   using key_type = KEY;
   using value_type = VALUE;

};


template < typename TYPE >
class single
{
public:

   using key_type = TYPE;

};


// What a map node holds: the key and its value.
template < typename PAIR >
class make_pair
{
public:

   using key_type = typename PAIR::key_type;
   using value_type = typename PAIR::value_type;

   key_type m_key;
   value_type m_value;

   explicit make_pair(const key_type & key) : m_key(key), m_value() {}

   const key_type & key() const { return m_key; }

};


// What a set node holds: the element alone.
template < typename SINGLE >
class make_single
{
public:

   using key_type = typename SINGLE::key_type;

   key_type m_element;

   explicit make_single(const key_type & key) : m_element(key) {}

   const key_type & key() const { return m_element; }

};


template < typename MAKE >
class set_node :
   public MAKE
{
public:

   set_node * m_pnodePrevious = nullptr;
   set_node * m_pnodeNext = nullptr;
   set_node * m_pnodeChainNext = nullptr;
   // The pointer that points to this node: its bucket slot or the chain-next field before it.
   set_node ** m_ppnodeChainLink = nullptr;

   using MAKE::MAKE;

};


template < typename NODE >
class node_iterator
{
public:

   NODE * m_pnode;

   NODE & operator *() const { return *m_pnode; }
   NODE * operator ->() const { return m_pnode; }
   node_iterator & operator ++() { m_pnode = m_pnode->m_pnodeNext; return *this; }
   bool operator == (const node_iterator & iterator) const { return m_pnode == iterator.m_pnode; }

};


namespace collection
{

   // The bucket table of more than 17 buckets: a block whose first word is the count.
   void ** allocate_bucket_table(unsigned int uBucketCount);
   void free_bucket_table(void ** ppBucket);

} // namespace collection


// A chained hash table whose nodes are also linked into one list, newest first. The bucket count is
// fixed when the table is made; up to 17 buckets live inside the object. The range holds the first
// node (m_begin); its end (m_end) stays null.
template < typename MAKE >
class node_set :
   virtual public ::particle,
   public ::range < set_node < MAKE > * >
{
public:


   using node = set_node < MAKE >;
   using key_type = typename MAKE::key_type;
   using traits = ::collection::key_traits < key_type >;
   using iterator = node_iterator < node >;


   static constexpr unsigned int inline_bucket_count = 17;


   node * m_pnodeaInlineBucket[inline_bucket_count] = {};
   // The buckets in use: the inline ones, a separate table, or null while there is no table.
   node ** m_ppnodeBucket = nullptr;
   unsigned int m_uBucketCount = inline_bucket_count;
   ::collection::count m_count = 0;


   node_set() = default;
   node_set(const node_set &) = delete;
   node_set & operator = (const node_set &) = delete;


   ~node_set() override
   {

      clear();

   }


   ::collection::count get_count() const { return m_count; }
   bool is_empty() const { return m_count <= 0; }
   bool has_element() const { return m_count > 0; }
   unsigned int bucket_count() const { return m_uBucketCount; }
   bool has_bucket_table() const { return m_ppnodeBucket != nullptr; }

   iterator begin() const { return { this->m_begin }; }
   iterator end() const { return { nullptr }; }


   // A new, empty table of uBucketCount buckets. The nodes already in the set are linked into it
   // (freeing the old table under them would leave them unreachable).
   void init_hash_table(unsigned int uBucketCount)
   {

      if (uBucketCount == 0)
      {

         throw "Hash table size must be greater than 0";

      }

      node ** ppnodeBucket = m_pnodeaInlineBucket;

      if (uBucketCount > inline_bucket_count)
      {

         ppnodeBucket = (node **) ::collection::allocate_bucket_table(uBucketCount);

      }

      free_separate_table();

      m_ppnodeBucket = ppnodeBucket;

      m_uBucketCount = uBucketCount;

      for (unsigned int u = 0; u < uBucketCount; u++)
      {

         m_ppnodeBucket[u] = nullptr;

      }

      relink_all_nodes();

   }


   node * find_node(const key_type & key) const
   {

      if (m_count <= 0 || !m_ppnodeBucket)
      {

         return nullptr;

      }

      return find_in_chain(key, traits::hash(key) % m_uBucketCount);

   }


   node * find_or_insert(const key_type & key)
   {

      auto uHash = traits::hash(key);

      if (m_count > 0 && m_ppnodeBucket)
      {

         auto pnode = find_in_chain(key, uHash % m_uBucketCount);

         if (pnode)
         {

            return pnode;

         }

      }

      if (!m_ppnodeBucket)
      {

         init_hash_table(m_uBucketCount);

      }

      auto pnode = new node(key);

      link_front(pnode);

      link_chain_front(pnode, uHash % m_uBucketCount);

      return pnode;

   }


   void erase_key(const key_type & key)
   {

      auto pnode = find_node(key);

      if (!pnode)
      {

         return;

      }

      unlink_chain(pnode);

      unlink_list(pnode);

      m_count--;

      if (m_count == 0)
      {

         clear();

      }

      delete pnode;

   }


   // Frees every node and drops the bucket table; the bucket count stays for the next table.
   void clear()
   {

      auto pnode = this->m_begin;

      this->m_begin = nullptr;

      m_count = 0;

      free_separate_table();

      m_ppnodeBucket = nullptr;

      while (pnode)
      {

         auto pnodeNext = pnode->m_pnodeNext;

         delete pnode;

         pnode = pnodeNext;

      }

   }


protected:


   node * find_in_chain(const key_type & key, unsigned int uBucket) const
   {

      for (auto pnode = m_ppnodeBucket[uBucket]; pnode; pnode = pnode->m_pnodeChainNext)
      {

         if (traits::equals(pnode->key(), key))
         {

            return pnode;

         }

      }

      return nullptr;

   }


   void link_front(node * pnode)
   {

      pnode->m_pnodePrevious = nullptr;

      pnode->m_pnodeNext = this->m_begin;

      if (this->m_begin)
      {

         this->m_begin->m_pnodePrevious = pnode;

      }

      this->m_begin = pnode;

      m_count++;

   }


   void link_chain_front(node * pnode, unsigned int uBucket)
   {

      auto & pnodeHead = m_ppnodeBucket[uBucket];

      pnode->m_pnodeChainNext = pnodeHead;

      if (pnodeHead)
      {

         pnodeHead->m_ppnodeChainLink = &pnode->m_pnodeChainNext;

      }

      pnodeHead = pnode;

      pnode->m_ppnodeChainLink = &pnodeHead;

   }


   void unlink_chain(node * pnode)
   {

      if (pnode->m_pnodeChainNext)
      {

         pnode->m_pnodeChainNext->m_ppnodeChainLink = pnode->m_ppnodeChainLink;

      }

      *pnode->m_ppnodeChainLink = pnode->m_pnodeChainNext;

   }


   void unlink_list(node * pnode)
   {

      if (pnode->m_pnodeNext)
      {

         pnode->m_pnodeNext->m_pnodePrevious = pnode->m_pnodePrevious;

      }

      if (pnode->m_pnodePrevious)
      {

         pnode->m_pnodePrevious->m_pnodeNext = pnode->m_pnodeNext;

      }
      else
      {

         this->m_begin = pnode->m_pnodeNext;

      }

   }


   // Oldest first, so each chain keeps the newer node in front.
   void relink_all_nodes()
   {

      node * pnodeLast = this->m_begin;

      while (pnodeLast && pnodeLast->m_pnodeNext)
      {

         pnodeLast = pnodeLast->m_pnodeNext;

      }

      for (auto pnode = pnodeLast; pnode; pnode = pnode->m_pnodePrevious)
      {

         link_chain_front(pnode, traits::hash(pnode->key()) % m_uBucketCount);

      }

   }


   void free_separate_table()
   {

      if (m_ppnodeBucket && m_ppnodeBucket != m_pnodeaInlineBucket)
      {

         ::collection::free_bucket_table((void **) m_ppnodeBucket);

      }

   }


};
