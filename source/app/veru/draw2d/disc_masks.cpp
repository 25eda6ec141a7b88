#include "veru/draw2d/disc_masks.h"


namespace draw2d
{


   std::shared_ptr < const ::memory > disc_masks::get(enum_kind ekind, int iRadius)
   {

      std::lock_guard lock(m_mutex);

      auto & pmemory = (ekind == e_kind_bright_24 ? m_mapBright24 : m_mapChannel32)[iRadius];

      if (pmemory)
      {

         return pmemory;

      }

      // In 64 bits: a disc of more than 46340 pixels' radius squares past the int range.
      const long long n = 2LL * iRadius + 1;

      const long long iRadiusSquared = (long long) iRadius * iRadius;

      auto pmemoryNew = std::make_shared < ::memory >();

      pmemoryNew->set_size((memsize) (n * n));

      auto p = pmemoryNew->data();

      for (long long y = 0; y < n; y++)
      {

         for (long long x = 0; x < n; x++)
         {

            p[y * n + x] = (x - iRadius) * (x - iRadius) + (y - iRadius) * (y - iRadius) <= iRadiusSquared ? 1 : 0;

         }

      }

      pmemory = pmemoryNew;

      return pmemory;

   }


   void disc_masks::clear()
   {

      std::lock_guard lock(m_mutex);

      m_mapBright24.clear();

      m_mapChannel32.clear();

   }


} // namespace draw2d
