#pragma once

#include "veru/factory/factory.h"
#include "veru/platform/system.h"

#ifdef _WIN32
void veru_windows_common_factory(::factory::factory * pfactory);
#endif


namespace system_test
{


   // A system with its process factory (the operating system's items on Windows) and its
   // file, path and directory services.
   inline ::pointer < ::platform::system > new_system_with_file_services()
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

#ifdef _WIN32
      ::veru_windows_common_factory(psystem->m_pfactoryProcess);
#endif

      psystem->create_file_services();

      return psystem;

   }


} // namespace system_test
