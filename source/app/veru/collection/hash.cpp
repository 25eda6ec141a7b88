#include "veru/collection/hash.h"

#include "veru/atom/atom.h"
#include "veru/string/string.h"


namespace collection
{


   unsigned int string_hash(const char * pszBegin, const char * pszEnd)
   {

      unsigned int uHash = 0;

      // An empty text (null ends, no bytes, or a leading NUL) hashes to 0.
      if (::is_null_address(pszBegin) || ::is_null_address(pszEnd) || pszEnd <= pszBegin || *pszBegin == '\0')
      {

         return 0;

      }

      for (auto psz = pszBegin; psz < pszEnd; psz++)
      {

         // Bytes count as signed: the bytes of a UTF-8 letter lower the sum.
         uHash = uHash * 32u + (unsigned int) (int) (signed char) *psz;

      }

      return uHash;

   }


   unsigned int key_traits < ::string >::hash(const ::string & str)
   {

      return string_hash(str.m_begin, str.m_end);

   }


   bool key_traits < ::string >::equals(const ::string & str1, const ::string & str2)
   {

      auto c = str1.m_end - str1.m_begin;

      if (c != str2.m_end - str2.m_begin)
      {

         return false;

      }

      return c <= 0 || __builtin_memcmp(str1.m_begin, str2.m_begin, (unsigned long long) c) == 0;

   }


   unsigned int key_traits < ::atom >::hash(const ::atom & atom)
   {

      return atom.hash();

   }


   bool key_traits < ::atom >::equals(const ::atom & atom1, const ::atom & atom2)
   {

      return atom1 == atom2;

   }


} // namespace collection
