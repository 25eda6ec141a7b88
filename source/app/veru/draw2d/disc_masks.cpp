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

      int n = 2 * iRadius + 1;

      auto pmemoryNew = std::make_shared < ::memory >();

      pmemoryNew->set_size((memsize) n * n);

      auto p = pmemoryNew->data();

      for (int y = 0; y < n; y++)
      {

         for (int x = 0; x < n; x++)
         {

            p[y * n + x] = (x - iRadius) * (x - iRadius) + (y - iRadius) * (y - iRadius) <= iRadius * iRadius ? 1 : 0;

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
