#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"


struct critical_section;


namespace image
{


   class image;


   // The process-wide cache of loaded images by processed source path, held by the system.
   // It also knows which cached images are being loaded, so that one source loads once.
   class image_cache :
      virtual public ::particle
   {
   public:


      ::pair_map < ::string, ::pointer < ::image::image > > m_mapImage;
      ::pair_map < ::image::image *, int > m_mapLoading;
      ::critical_section * m_pcriticalsection = nullptr;


      image_cache();
      ~image_cache() override;


      // The entry's image, a new pending one when the entry held none.
      ::pointer < ::image::image > image_for(const ::string & strPath, ::particle * pparticleOwner);
      // True when this caller is to load the image: nobody else is loading it now.
      bool begin_load(::image::image * pimage);
      void end_load(::image::image * pimage);
      bool is_loading(::image::image * pimage);
      // Until the image's load has ended, in steps of a few milliseconds.
      void wait_load(::image::image * pimage);


   };


   // The system's cache, made on first request.
   ::image::image_cache * system_image_cache(::particle * pparticle);


} // namespace image
