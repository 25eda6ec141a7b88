#pragma once


#include "veru/draw2d/draw2d.h"
#include "veru/factory/construct.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/nano2d/font_sink.h"
#include "../../test/led_design/program/matter_startup.h"


#ifdef _WIN32

void draw2d_gdiplus_factory(::factory::factory * pfactory);
void imaging_wic_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);

#endif


namespace led_design_bench
{


   // The program's start-up up to its main: its components and resources, so that the
   // layers' texts are drawn in the program's own faces, as in the program.
   class program_matter :
      public ::led_design_test::matter_startup
   {
   public:


#ifdef _WIN32

      // The program's Windows back-ends for drawing, pictures and texts, on a COM apartment of
      // this thread; the drawing department made.
      ::pointer < ::draw2d::draw2d > use_windows_back_ends()
      {

         ::operating_system::initialize_single_threaded_apartment();

         if (!m_psystem->m_pfilesystem)
         {

            m_psystem->create_file_services();

         }

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         imaging_wic_factory(m_psystem->m_pfactoryProcess);

         write_text_win32_factory(m_psystem->m_pfactoryProcess);

         ::pointer < ::draw2d::draw2d > pdraw2d;

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), pdraw2d);

         return pdraw2d;

      }

#endif


      ::pointer < ::nano2d::font_sink > new_font_sink()
      {

         auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());

         pfontsink->initialize(m_psystem.get());

         return pfontsink;

      }


   };


} // namespace led_design_bench
