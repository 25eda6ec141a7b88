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


      virtual void update(const ::block & block);
      virtual ::memory finish();


   };


   // The system's cryptography service; the base knows no algorithm (interface_only).
   class crypto :
      virtual public ::particle
   {
   public:


      crypto();
      ~crypto() override;


      virtual ::pointer < ::crypto::hasher > create_hasher(int iAlgorithm);


   };


   // Upper-case hexadecimal, two digits a byte.
   ::string upper_hex(const ::block & block);


} // namespace crypto
