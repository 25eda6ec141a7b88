#include "veru/image/image_cache.h"
#include "veru/datetime/sleep.h"
#include "veru/factory/construct.h"
#include "veru/heap/critical_section.h"
#include "veru/image/image.h"
#include "veru/image/image_options.h"
#include "veru/platform/system.h"
#include "veru/task/time.h"

#include <mutex>


namespace image
{


   image_cache::image_cache()
   {

      new_critical_section(&m_pcriticalsection);

   }


   image_cache::~image_cache()
   {

      delete_critical_section(m_pcriticalsection);

   }


   ::pointer < ::image::image > image_cache::image_for(const ::string & strPath, ::particle * pparticleOwner)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto & pimage = m_mapImage[strPath];

      if (!pimage)
      {

         ::factory::__øconstruct(pparticleOwner, pparticleOwner->factory_map(), pimage);

         ::image::mark_pending(pimage);

      }

      return pimage;

   }


   bool image_cache::begin_load(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto & iCount = m_mapLoading[pimage];

      if (iCount > 0)
      {

         return false;

      }

      iCount = 1;

      return true;

   }


   void image_cache::end_load(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      m_mapLoading.erase_key(pimage);

   }


   bool image_cache::is_loading(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      int iCount = 0;

      return m_mapLoading.lookup(pimage, iCount) && iCount > 0;

   }


   void image_cache::wait_load(::image::image * pimage)
   {

      while (is_loading(pimage))
      {

         ::sleep({ 0, 2'000'000 });

      }

   }


   ::image::image_cache * system_image_cache(::particle * pparticle)
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return nullptr;

      }

      static std::mutex s_mutex;

      std::lock_guard guard(s_mutex);

      if (!psystem->m_pimagecache)
      {

         psystem->m_pimagecache = ::pointer < ::image::image_cache >::adopt(new ::image::image_cache());

      }

      return psystem->m_pimagecache;

   }


} // namespace image
