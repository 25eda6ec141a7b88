#pragma once


#include "veru/collection/count.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"

#include <vector>


struct critical_section;


namespace image
{


   class image;


   // Resized copies of one picture, one per size, for drawings that would scale it every
   // frame. Bounded: the least recently used size goes first. Several drawing threads may
   // share it; callers hold its lock from the lookup until the copy is filled.
   class size_image :
      virtual public ::particle
   {
   public:


      // A canvas zoomed through many sizes keeps only the latest few copies.
      static constexpr int s_iMaxCount = 4;


      struct entry
      {
         ::size_type < int > m_size;
         ::pointer < ::image::image > m_pimage;
         // The picture's change count when the copy was filled.
         long long m_iChange = -1;
      };


      ::critical_section * m_pcriticalsection = nullptr;
      // Oldest first.
      std::vector < entry > m_entrya;


      size_image();
      ~size_image() override;


      // The copy of that size: bExisted is true when it holds the picture at change count
      // iChange; otherwise it is (re)made empty at that size and counted as filled at iChange.
      ::pointer < ::image::image > lookup(const ::size_type < int > & size, long long iChange, bool & bExisted);
      ::collection::count count() const;
      // The entry of that size, found or added (never dropped): bExisted when it holds an
      // image with an area; otherwise a new image of that size is stored in it. The reference
      // stays valid until the next entry is added.
      ::pointer < ::image::image > & image_at_size(const ::size_type < int > & size, bool & bExisted);


   };


} // namespace image
