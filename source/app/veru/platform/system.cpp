#include "veru/platform/system.h"

#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/platform/system_factory.h"
#include "veru/random/mathematics.h"
#include "veru/datetime/datetime.h"
#include "veru/text_table/table.h"

#include <new>


namespace
{


   // The member's object, made and initialized with the system on first request; no_memory when it cannot be made.
   template < typename TYPE >
   TYPE * defer_new_member(::particle * pparticleOwner, ::pointer < TYPE > & p)
   {

      if (p)
      {

         return p;

      }

      auto pnew = new (::std::nothrow) TYPE();

      if (!pnew)
      {

         throw ::no_memory();

      }

      p = ::pointer < TYPE >::initialize_new(pparticleOwner, pnew);

      return p;

   }


} // namespace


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

      return defer_new_member(this, m_psystemfactory);

   }


   ::mathematics::mathematics * system::mathematics()
   {

      return defer_new_member(this, m_pmathematics);

   }


   ::datetime::datetime * system::datetime()
   {

      return defer_new_member(this, m_pdatetime);

   }


   ::text::table * system::translator()
   {

      return defer_new_member(this, m_ptexttable);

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
