#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"


class memory;
class block;


namespace crypto
{


   enum enum_hash : int
   {

      e_hash_md5 = 1,
      e_hash_sha1 = 2,
      e_hash_sha256 = 3,
      e_hash_whirlpool = 4,

   };


   // Takes blocks one after the other; the digest once finished.
   class hasher :
      virtual public ::particle
   {
   public:


      hasher();
      ~hasher() override;


      virtual int hash_type();
      virtual void update(const ::block & block);
      virtual ::memory finish();


   };


   // One digest algorithm, usable once its number is set.
   class hasher_algorithm :
      virtual public ::particle
   {
   public:


      hasher_algorithm();
      ~hasher_algorithm() override;


      virtual void set_hash(int iAlgorithm);
      virtual int hash_type();
      virtual void digest(::memory & memory, const ::block & block);
      virtual ::pointer < ::crypto::hasher > create_hasher();


   };


} // namespace crypto
