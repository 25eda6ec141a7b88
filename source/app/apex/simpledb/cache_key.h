#pragma once


#include "veru/collection/hash.h"
#include "veru/string/string.h"


namespace simpledb
{


   // A normalised key of the store's cache. Its hash takes every byte: the framework's text
   // hash keeps only the last six or seven characters, so keys that differ early (or share a
   // long tail) would crowd a few buckets of a cache that holds every key of the store.
   class cache_key :
      public ::string
   {
   public:


      using ::string::string;

      cache_key(const ::string & str) : ::string(str) {}


   };


} // namespace simpledb


namespace collection
{


   template < >
   class key_traits < ::simpledb::cache_key >
   {
   public:

      // 32-bit FNV-1a.
      static unsigned int hash(const ::simpledb::cache_key & key)
      {

         unsigned int uHash = 2166136261u;

         for (auto psz = key.m_begin; psz < key.m_end; psz++)
         {

            uHash = (uHash ^ (unsigned char) *psz) * 16777619u;

         }

         return uHash;

      }

      static bool equals(const ::simpledb::cache_key & key1, const ::simpledb::cache_key & key2)
      {

         return key_traits < ::string >::equals(key1, key2);

      }

   };


} // namespace collection
