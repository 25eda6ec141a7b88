#include "veru/factory/factory.h"

#include "veru/exception/throw_exception.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/library.h"


namespace factory
{


   factory::factory()
   {

      ::new_critical_section(&m_pcriticalsection);

   }


   factory::~factory()
   {

      ::delete_critical_section(m_pcriticalsection);

   }


   void factory::enter_lock()
   {

      ::enter_critical_section(m_pcriticalsection);

   }


   void factory::leave_lock()
   {

      ::leave_critical_section(m_pcriticalsection);

   }


   factory::item_pointer & factory::get_factory_item(const ::atom & atom)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return this->find_or_insert(atom)->m_value;

   }


   factory::item_pointer factory::get_item(const ::atom & atom)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return this->find_or_insert(atom)->m_value;

   }


   bool factory::has_factory_item(const ::atom & atom)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (this->is_empty())
      {

         return false;

      }

      auto pnode = this->find_node(atom);

      return pnode && ::factory::has_item(pnode->m_value);

   }


   void factory::register_item(const ::atom & atom, const item_pointer & pitem)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      auto & pitemEntry = get_factory_item(atom);

      if (!::factory::has_item(pitem))
      {

         pitemEntry.release();

         return;

      }

      pitemEntry.copy_assign(pitem);

   }


   ::pointer < ::particle > factory::create_particle(const ::atom & atom)
   {

      auto pitem = get_item(atom);

      if (!::factory::has_item(pitem))
      {

         return {};

      }

      return pitem->__call__create_particle();

   }


   void factory::merge(::factory::factory * pfactory)
   {

      if (::is_null(pfactory) || pfactory == this)
      {

         return;

      }

      merge_entries(pfactory);

      auto plibrary = pfactory->m_plibrary;

      if (!plibrary)
      {

         return;

      }

      plibrary->create_factory();

      merge_entries(plibrary->m_pfactory);

   }


   void factory::merge_entries(::factory::factory * pfactorySource)
   {

      if (::is_null(pfactorySource) || pfactorySource == this)
      {

         return;

      }

      // A snapshot taken under the source's lock, applied under this one's: never both at once.
      ::pair_map < ::atom, item_pointer > mapSource;

      pfactorySource->enter_lock();

      for (auto & node : *pfactorySource)
      {

         if (::factory::has_item(node.m_value))
         {

            mapSource.set_at(node.m_key, node.m_value);

         }

      }

      pfactorySource->leave_lock();

      ::critical_section_lock lock(&m_pcriticalsection);

      for (auto & node : mapSource)
      {

         this->find_or_insert(node.m_key)->m_value.copy_assign(node.m_value);

      }

   }


   ::pointer < ::particle > factory::create_initialized(const ::atom & atom, ::particle * pparticleInitializer)
   {

      auto pitem = get_item(atom);

      if (!::factory::has_item(pitem))
      {

         ::throw_exception(::error_no_factory);

      }

      auto pparticle = pitem->__call__create_particle();

      if (pparticle && ::is_set(pparticleInitializer))
      {

         pparticle->initialize(pparticleInitializer);

      }

      return pparticle;

   }


   ::pointer < ::particle > factory::create_checked(const ::atom & atom)
   {

      auto pitem = get_item(atom);

      if (!::factory::has_item(pitem))
      {

         fail_construct("Factory hasn't creator for type \"", atom);

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         fail_construct("Couldn't __call__create_particle for type \"", atom);

      }

      return pparticle;

   }


   void factory::fail_construct(const char * pszMessage, const ::atom & atom)
   {

      ::string strMessage(pszMessage);

      strMessage += atom.as_string();

      strMessage += "\"";

      trace_warning_format("%s", strMessage.c_str());

      ::throw_exception_with_message(strMessage);

   }


} // namespace factory
