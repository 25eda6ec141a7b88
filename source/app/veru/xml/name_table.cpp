#include "veru/xml/name_table.h"

#include "veru/xml/node_arena.h"

#include <cstring>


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

      unsigned int uHash = 2166136261u;

      for (long long i = 0; i < iLength; i++)
      {

         uHash = (uHash ^ (unsigned char) p[i]) * 16777619u;

      }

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

            slot.m_iLength = iLength;

            m_iNames++;

            return str;

         }

         if (slot.m_iLength == iLength && std::memcmp(slot.m_psz, p, (size_t) iLength) == 0)
         {

            return ::xml::node_arena::text_at(slot.m_psz, iLength);

         }

      }

      return m_parena->text(p, iLength);

   }


} // namespace xml
