#include "veru/xml/name_table.h"

#include "veru/xml/node_arena.h"

#include <cstring>


namespace
{


   // In place: names are short, and the run-time library's memcmp is a call a comparison.
   bool xml_same_name(const char * p1, const char * p2, long long iLength)
   {

      for (long long i = 0; i < iLength; i++)
      {

         if (p1[i] != p2[i])
         {

            return false;

         }

      }

      return true;

   }


   // Up to eight bytes from p as one word, the first in the lowest byte; one load when the text
   // goes on far enough.
   unsigned long long xml_word(const char * p, long long iLength, const char * pLimit)
   {

      if (iLength >= 8)
      {

         unsigned long long uWord;

         std::memcpy(&uWord, p, 8);

         return uWord;

      }

      if (pLimit - p >= 8)
      {

         unsigned long long uWord;

         std::memcpy(&uWord, p, 8);

         return uWord & ((1ull << (8 * iLength)) - 1);

      }

      unsigned long long uWord = 0;

      for (long long i = 0; i < iLength; i++)
      {

         uWord |= (unsigned long long) (unsigned char) p[i] << (8 * i);

      }

      return uWord;

   }


   unsigned long long xml_mix(unsigned long long uHash, unsigned long long uWord)
   {

      uHash = (uHash ^ uWord) * 0xff51afd7ed558ccdull;

      return uHash ^ (uHash >> 29);

   }


   // Eight bytes at a time: names and short values are what a parse looks up most.
   unsigned int xml_name_hash(unsigned long long uFirst, const char * p, long long iLength, const char * pLimit)
   {

      unsigned long long uHash = xml_mix(0x9e3779b97f4a7c15ull ^ (unsigned long long) iLength, uFirst);

      for (p += 8, iLength -= 8; iLength > 0; p += 8, iLength -= 8)
      {

         uHash = xml_mix(uHash, xml_word(p, iLength, pLimit));

      }

      // The slot is taken from the low bits: the product's middle ones, where every byte counts.
      return (unsigned int) ((uHash * 0x9e3779b97f4a7c15ull) >> 32);

   }


} // namespace


namespace xml
{


   name_table::name_table(::xml::node_arena * parena) :
      m_parena(parena),
      m_slota(s_uSlots)
   {

   }


   const char * name_table::name(const char * p, long long iLength, const char * pLimit)
   {

      if (iLength <= 0 || iLength > 0xffffffffll)
      {

         return m_parena->copy(p, iLength);

      }

      const unsigned long long uFirst = xml_word(p, iLength, pLimit);

      const unsigned int uHash = xml_name_hash(uFirst, p, iLength, pLimit);

      const unsigned int uLength = (unsigned int) iLength;

      for (unsigned int uProbe = 0; uProbe < s_uProbes; uProbe++)
      {

         auto & slot = m_slota[(uHash + uProbe) & (s_uSlots - 1)];

         if (!slot.m_psz)
         {

            auto psz = m_parena->copy(p, iLength);

            if (m_iNames < s_iNamesKept)
            {

               slot.m_psz = psz;

               slot.m_uLength = uLength;

               slot.m_uFirst = uFirst;

               m_iNames++;

            }

            return psz;

         }

         // A name of eight bytes or fewer is its first word.
         if (slot.m_uFirst == uFirst && slot.m_uLength == uLength && (uLength <= 8 || xml_same_name(slot.m_psz + 8, p + 8, iLength - 8)))
         {

            return slot.m_psz;

         }

      }

      return m_parena->copy(p, iLength);

   }


} // namespace xml
