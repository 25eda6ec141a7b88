#include "veru/platform/system.h"

#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/platform/system_factory.h"
#include "veru/random/mathematics.h"

#include <new>


namespace platform
{


   system::system()
   {

   }


   system::~system()
   {

   }


   ::platform::system_factory * system::get_system_factory()
   {

      if (m_psystemfactory)
      {

         return m_psystemfactory;

      }

      auto psystemfactory = new (::std::nothrow) ::platform::system_factory();

      if (!psystemfactory)
      {

         throw ::no_memory();

      }

      m_psystemfactory = ::pointer < ::platform::system_factory >::initialize_new(this, psystemfactory);

      return m_psystemfactory;

   }


   ::mathematics::mathematics * system::mathematics()
   {

      if (m_pmathematics)
      {

         return m_pmathematics;

      }

      auto pmathematics = new (::std::nothrow) ::mathematics::mathematics();

      if (!pmathematics)
      {

         throw ::no_memory();

      }

      m_pmathematics = ::pointer < ::mathematics::mathematics >::initialize_new(this, pmathematics);

      return m_pmathematics;

   }


   void system::merge_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
   {

      auto & pfactory = get_component_factory(scopedstrComponent, scopedstrImplementation);

      ::string strComponent(scopedstrComponent);

      ::string strImplementation(scopedstrImplementation);

      printf_line_out("Merging factory of component \"%s\" with implementation \"%s\"", strComponent.c_str(), strImplementation.c_str());

      m_pfactoryProcess->merge(pfactory);

   }


} // namespace platform
