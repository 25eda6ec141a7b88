#include "veru/platform/factory_registration.h"

#include "veru/string/string.h"

#include <cstring>


::factory_registration * factory_registration_list = nullptr;


void link_factory_registration(::factory_registration * pfactoryregistration)
{

   pfactoryregistration->m_pnext = factory_registration_list;

   factory_registration_list = pfactoryregistration;

}


::factory_function find_factory_registration(const ::scoped_string & scopedstrName)
{

   if (scopedstrName.is_empty())
   {

      return nullptr;

   }

   auto iLength = (::size_t) scopedstrName.length();

   for (auto p = factory_registration_list; p; p = p->m_pnext)
   {

      if (p->m_pszName && ::strlen(p->m_pszName) == iLength && ::memcmp(p->m_pszName, scopedstrName.m_begin, iLength) == 0)
      {

         return p->m_pfnFactory;

      }

   }

   return nullptr;

}
