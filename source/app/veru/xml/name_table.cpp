#include "veru/xml/name_table.h"

#include <cstring>


namespace xml
{


   name_table::name_table() :
      m_straSlot(s_uSlots)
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

         auto & strSlot = m_straSlot[(uHash + uProbe) & (s_uSlots - 1)];

         if (strSlot.is_empty())
         {

            if (m_iNames >= s_iNamesKept)
            {

               break;

            }

            strSlot = ::string(p, iLength);

            m_iNames++;

            return strSlot;

         }

         if (strSlot.length() == iLength && std::memcmp(strSlot.begin(), p, (size_t) iLength) == 0)
         {

            return strSlot;

         }

      }

      return ::string(p, iLength);

   }


} // namespace xml
