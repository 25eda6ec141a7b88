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


   // Eight bytes at a time: names and short values are what a parse looks up most.
   unsigned int xml_name_hash(const char * p, long long iLength)
   {

      unsigned long long uHash = 0x9e3779b97f4a7c15ull ^ (unsigned long long) iLength;

      for (; iLength >= 8; p += 8, iLength -= 8)
      {

         unsigned long long uWord;

         std::memcpy(&uWord, p, 8);

         uHash = (uHash ^ uWord) * 0xff51afd7ed558ccdull;

         uHash ^= uHash >> 29;

      }

      if (iLength > 0)
      {

         unsigned long long uWord = 0;

         for (long long i = 0; i < iLength; i++)
         {

            uWord |= (unsigned long long) (unsigned char) p[i] << (8 * i);

         }

         uHash = (uHash ^ uWord) * 0xff51afd7ed558ccdull;

         uHash ^= uHash >> 29;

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


   const char * name_table::name(const char * p, long long iLength)
   {

      if (iLength <= 0 || iLength > 0xffffffffll)
      {

         return m_parena->copy(p, iLength);

      }

      const unsigned int uHash = xml_name_hash(p, iLength);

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

               slot.m_uHash = uHash;

               m_iNames++;

            }

            return psz;

         }

         if (slot.m_uHash == uHash && slot.m_uLength == uLength && xml_same_name(slot.m_psz, p, iLength))
         {

            return slot.m_psz;

         }

      }

      return m_parena->copy(p, iLength);

   }


} // namespace xml
