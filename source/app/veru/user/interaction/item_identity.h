#pragma once


#include "veru/collection/hash.h"
#include "veru/user/interaction/enum_element.h"


// The key of an item: its kind, its index and two further indexes; equal only when all four are.
class item_identity
{
public:


   ::enum_element m_eelement = ::e_element_none;
   long long m_iItem = -1;
   long long m_iIndex2 = 0;
   long long m_iIndex3 = 0;


   bool operator == (const item_identity & identity) const = default;


   // A negative index with no kind, or with the plain item kind, points at nothing.
   bool is_set() const
   {

      return m_iItem >= 0 || (m_eelement != ::e_element_none && m_eelement != ::e_element_item);

   }


};


namespace collection
{


   // Hashed over the key's bytes.
   template < >
   class key_traits < ::item_identity >
   {
   public:

      // The text hash would stop at a leading zero byte, which most kinds and indexes have.
      static unsigned int hash(const ::item_identity & identity)
      {

         unsigned char bytea[sizeof(identity)];

         __builtin_memcpy(bytea, &identity, sizeof(identity));

         unsigned int uHash = 0;

         for (auto byte : bytea)
         {

            uHash = uHash * 31 + byte;

         }

         return uHash;

      }

      static bool equals(const ::item_identity & identity1, const ::item_identity & identity2) { return identity1 == identity2; }

   };


} // namespace collection
