#include "veru/image/size_image.h"
#include "veru/factory/construct.h"
#include "veru/heap/critical_section.h"
#include "veru/image/image.h"

#include <algorithm>


namespace image
{


   size_image::size_image()
   {

      new_critical_section(&m_pcriticalsection);

   }


   size_image::~size_image()
   {

      delete_critical_section(m_pcriticalsection);

   }


   ::pointer < ::image::image > size_image::lookup(const ::size_type < int > & size, long long iChange, bool & bExisted)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto it = std::find_if(m_entrya.begin(), m_entrya.end(), [&](const entry & e) { return e.m_size == size; });

      entry e;

      if (it != m_entrya.end())
      {

         e = *it;

         m_entrya.erase(it);

      }
      else if ((int) m_entrya.size() >= s_iMaxCount)
      {

         m_entrya.erase(m_entrya.begin());

      }

      e.m_size = size;

      bExisted = e.m_pimage && e.m_pimage->m_size.cx > 0 && e.m_pimage->m_size.cy > 0 && e.m_iChange == iChange;

      if (!bExisted)
      {

         if (!e.m_pimage)
         {

            ::factory::__øconstruct(this, factory_map(), e.m_pimage);

         }

         e.m_pimage->create(size, 1);

         e.m_iChange = iChange;

      }

      m_entrya.push_back(e);

      return e.m_pimage;

   }


   ::collection::count size_image::count() const
   {

      return (::collection::count) m_entrya.size();

   }


   ::pointer < ::image::image > & size_image::image_at_size(const ::size_type < int > & size, bool & bExisted)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto it = std::find_if(m_entrya.begin(), m_entrya.end(), [&](const entry & e) { return e.m_size == size; });

      if (it == m_entrya.end())
      {

         m_entrya.push_back({ size, {}, 0 });

         it = m_entrya.end() - 1;

      }

      auto & pimage = it->m_pimage;

      bExisted = pimage && pimage->m_size.cx > 0 && pimage->m_size.cy > 0 && (long long) pimage->m_size.cx * pimage->m_size.cy > 0;

      if (!bExisted)
      {

         pimage.release();

         ::factory::__øconstruct(this, factory_map(), pimage);

         pimage->create(size, 1);

      }

      return pimage;

   }


} // namespace image
