#pragma once


#include "veru/platform/application.h"
#include "veru/platform/system.h"


namespace led_design_test
{


   // The program's start-up steps up to its main, in this executable, which carries the
   // program's resource archive; no application id, so no start-up files are written.
   struct matter_startup
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());


      matter_startup()
      {

         m_psystem->set_application(::pointer < ::platform::application >(m_papplication.m_p));

         m_psystem->initialize_factory();

         m_papplication->m_pcontext = m_papplication;

         m_psystem->create_node(m_papplication);

         m_papplication->initialize(m_papplication);

         m_psystem->initialize_system();

      }


      ~matter_startup()
      {

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

      }


   };


} // namespace led_design_test
