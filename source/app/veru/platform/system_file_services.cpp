#include "veru/platform/system.h"

#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"


namespace
{


   // The system's form: not initialised here, since the services are linked to one another
   // first and initialised once, in order, by the caller.
   template < typename SERVICE >
   ::pointer < SERVICE > new_file_service(::factory::factory * pfactory)
   {

      ::pointer < SERVICE > pservice;

      ::factory::system_construct(pfactory, pservice);

      return pservice;

   }


   template < typename SERVICE >
   void add_item_when_missing(::factory::factory * pfactory)
   {

      if (!pfactory->has_factory_item(::factory::key_of < SERVICE >()))
      {

         pfactory->add_factory_item < SERVICE, SERVICE >();

      }

   }


} // namespace


namespace platform
{


   void system::register_portable_context_services()
   {

      if (!m_pfactoryProcess)
      {

         return;

      }

      m_pfactoryProcess->enter_lock();

      add_item_when_missing < ::file_context >(m_pfactoryProcess);

      add_item_when_missing < ::directory_context >(m_pfactoryProcess);

      // The portable services stand in the factory until a platform component replaces them.
      add_item_when_missing < ::directory_system >(m_pfactoryProcess);

      add_item_when_missing < ::file_system >(m_pfactoryProcess);

      add_item_when_missing < ::path_system >(m_pfactoryProcess);

      m_pfactoryProcess->leave_lock();

   }



   void system::create_file_services()
   {

      register_portable_context_services();

      m_pdirectorysystem = new_file_service < ::directory_system >(m_pfactoryProcess);

      m_pfilesystem = new_file_service < ::file_system >(m_pfactoryProcess);

      m_ppathsystem = new_file_service < ::path_system >(m_pfactoryProcess);

      m_pdirectorysystem->m_pfilesystem = m_pfilesystem;

      m_pdirectorysystem->m_ppathsystem = m_ppathsystem;

      m_pfilesystem->m_pdirectorysystem = m_pdirectorysystem;

      m_pfilesystem->m_ppathsystem = m_ppathsystem;

      m_ppathsystem->m_pdirectorysystem = m_pdirectorysystem;

      m_ppathsystem->m_pfilesystem = m_pfilesystem;

      m_pfilesystem->initialize(this);

      m_ppathsystem->initialize(this);

      m_pdirectorysystem->initialize(this);

   }


} // namespace platform
