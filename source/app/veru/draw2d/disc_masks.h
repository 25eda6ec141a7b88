#pragma once


#include "veru/memory/memory.h"

#include <map>
#include <memory>
#include <mutex>


namespace draw2d
{


   // Disc masks of the dilations, one per radius and operation: (2r + 1)² bytes, 1 where
   // (x − r)² + (y − r)² ≤ r². Made on first request under the lock and then only read.
   class disc_masks
   {
   public:


      enum enum_kind
      {
         e_kind_bright_24,
         e_kind_channel_32,
      };


      std::mutex m_mutex;
      std::map < int, std::shared_ptr < const ::memory > > m_mapBright24;
      std::map < int, std::shared_ptr < const ::memory > > m_mapChannel32;


      std::shared_ptr < const ::memory > get(enum_kind ekind, int iRadius);
      void clear();


   };


} // namespace draw2d
