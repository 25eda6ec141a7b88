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

      return (unsigned int) (uHash ^ (uHash >> 32));

   }


} // namespace


namespace xml
{


   name_table::name_table(::xml::node_arena * parena) :
      m_parena(parena),
      m_slota(s_uSlots)
   {

   }


   ::string name_table::name(const char * p, long long iLength)
   {

      if (iLength <= 0)
      {

         return {};

      }

      if (iLength > 0xffffffffll)
      {

         return m_parena->text(p, iLength);

      }

      const unsigned int uHash = xml_name_hash(p, iLength);

      const unsigned int uLength = (unsigned int) iLength;

      for (unsigned int uProbe = 0; uProbe < s_uSlots; uProbe++)
      {

         auto & slot = m_slota[(uHash + uProbe) & (s_uSlots - 1)];

         if (!slot.m_psz)
         {

            if (m_iNames >= s_iNamesKept)
            {

               break;

            }

            auto str = m_parena->text(p, iLength);

            slot.m_psz = str.c_str();

            slot.m_uLength = uLength;

            slot.m_uHash = uHash;

            m_iNames++;

            if (uProbe > m_uProbesMost)
            {

               m_uProbesMost = uProbe;

            }

            return str;

         }

         if (slot.m_uHash == uHash && slot.m_uLength == uLength && xml_same_name(slot.m_psz, p, iLength))
         {

            return ::xml::node_arena::text_at(slot.m_psz, iLength);

         }

         if (uProbe >= m_uProbesMost && m_iNames >= s_iNamesKept)
         {

            break;

         }

      }

      return m_parena->text(p, iLength);

   }


} // namespace xml
