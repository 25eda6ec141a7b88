#include "veru/platform/system.h"

#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"


namespace
{


   // The factory's class for the service, the base class where the factory has none.
   template < typename SERVICE >
   ::pointer < SERVICE > new_file_service(::particle * pparticleCreator, ::factory::factory * pfactory)
   {

      ::pointer < SERVICE > pservice;

      if (pfactory && ::factory::has_item(pfactory->get_item(::factory::key_of < SERVICE >())))
      {

         ::factory::__øconstruct(pparticleCreator, pfactory, pservice);

      }

      if (!pservice)
      {

         pservice = ::pointer < SERVICE >::adopt(new SERVICE());

      }

      return pservice;

   }


} // namespace


namespace platform
{


   void system::create_file_services()
   {

      m_pdirectorysystem = new_file_service < ::directory_system >(this, m_pfactoryProcess);

      m_pfilesystem = new_file_service < ::file_system >(this, m_pfactoryProcess);

      m_ppathsystem = new_file_service < ::path_system >(this, m_pfactoryProcess);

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
