#include "veru/crypto/hasher.h"

#include "veru/exception/interface_only.h"
#include "veru/memory/memory.h"


namespace crypto
{


   hasher::hasher() = default;


   hasher::~hasher() = default;


   int hasher::hash_type()
   {

      throw ::interface_only();

   }


   void hasher::update(const ::block & block)
   {

      throw ::interface_only();

   }


   ::memory hasher::finish()
   {

      throw ::interface_only();

   }


   hasher_algorithm::hasher_algorithm() = default;


   hasher_algorithm::~hasher_algorithm() = default;


   void hasher_algorithm::set_hash(int iAlgorithm)
   {

      throw ::interface_only();

   }


   int hasher_algorithm::hash_type()
   {

      throw ::interface_only();

   }


   void hasher_algorithm::digest(::memory & memory, const ::block & block)
   {

      throw ::interface_only();

   }


   ::pointer < ::crypto::hasher > hasher_algorithm::create_hasher()
   {

      throw ::interface_only();

   }


} // namespace crypto
