#pragma once


#include "veru/nano2d/font_sink.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"


namespace led_design_bench
{


   // The program's start-up up to its main: its components and resources, so that the
   // layers' texts are drawn in the program's own faces, as in the program.
   class program_matter
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());


      program_matter()
      {

         m_psystem->set_application(::pointer < ::platform::application >(m_papplication.m_p));

         m_psystem->initialize_factory();

         m_papplication->m_pcontext = m_papplication;

         m_psystem->create_node(m_papplication);

         m_papplication->initialize(m_papplication);

         m_psystem->initialize_system();

      }


      ~program_matter()
      {

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

      }


      ::pointer < ::nano2d::font_sink > new_font_sink()
      {

         auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());

         pfontsink->initialize(m_psystem.get());

         return pfontsink;

      }


   };


} // namespace led_design_bench
