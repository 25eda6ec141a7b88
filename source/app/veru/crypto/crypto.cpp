#include "veru/crypto/crypto.h"

#include "veru/exception/interface_only.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"


namespace crypto
{


   hasher::hasher() = default;


   hasher::~hasher() = default;


   void hasher::update(const ::block & block)
   {

      throw ::interface_only();

   }


   ::memory hasher::finish()
   {

      throw ::interface_only();

   }


   crypto::crypto() = default;


   crypto::~crypto() = default;


   ::pointer < ::crypto::hasher > crypto::create_hasher(int iAlgorithm)
   {

      throw ::interface_only();

   }


   ::string upper_hex(const ::block & block)
   {

      static const char s_szDigit[] = "0123456789ABCDEF";

      ::string str;

      auto p = (const unsigned char *) block.data();

      for (memsize i = 0; i < block.size(); i++)
      {

         char sz[3] = { s_szDigit[p[i] >> 4], s_szDigit[p[i] & 15], '\0' };

         str += sz;

      }

      return str;

   }


} // namespace crypto
