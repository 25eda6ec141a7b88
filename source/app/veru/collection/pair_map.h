#pragma once


#include "veru/collection/node_set.h"


// A map from a key to a value over node_set; iteration runs from the newest entry to the oldest.
template < typename KEY, typename VALUE = void >
class pair_map :
   public ::node_set < ::make_pair < ::pair < KEY, VALUE > > >
{
public:


   using base_set = ::node_set < ::make_pair < ::pair < KEY, VALUE > > >;
   using typename base_set::node;


   pair_map() = default;


   pair_map(const pair_map & map)
   {

      copy_nodes(map);

   }


   // Copies keep the order of iteration.
   pair_map & operator = (const pair_map & map)
   {

      if (&map != this)
      {

         this->clear();

         copy_nodes(map);

      }

      return *this;

   }


   // Copies the value out when the key is there; otherwise leaves it alone.
   bool lookup(const KEY & key, VALUE & value) const
   {

      auto pnode = this->find_node(key);

      if (!pnode)
      {

         return false;

      }

      value = pnode->m_value;

      return true;

   }


   VALUE & operator [](const KEY & key)
   {

      return this->find_or_insert(key)->m_value;

   }


   void set_at(const KEY & key, const VALUE & value)
   {

      this->find_or_insert(key)->m_value = value;

   }


protected:


   void copy_nodes(const pair_map & map)
   {

      this->m_uBucketCount = map.m_uBucketCount;

      node * pnodeLast = map.m_begin;

      while (pnodeLast && pnodeLast->m_pnodeNext)
      {

         pnodeLast = pnodeLast->m_pnodeNext;

      }

      for (auto pnode = pnodeLast; pnode; pnode = pnode->m_pnodePrevious)
      {

         set_at(pnode->m_key, pnode->m_value);

      }

   }


};


// The same map named by its pair: pair_map < pair < KEY, VALUE > >.
template < typename KEY, typename VALUE >
class pair_map < ::pair < KEY, VALUE >, void > :
   public ::pair_map < KEY, VALUE >
{
public:

   using ::pair_map < KEY, VALUE >::pair_map;

};

