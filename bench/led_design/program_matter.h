#pragma once


#include "veru/nano2d/font_sink.h"
#include "../../test/led_design/program/matter_startup.h"


namespace led_design_bench
{


   // The program's start-up up to its main: its components and resources, so that the
   // layers' texts are drawn in the program's own faces, as in the program.
   class program_matter :
      public ::led_design_test::matter_startup
   {
   public:


      ::pointer < ::nano2d::font_sink > new_font_sink()
      {

         auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());

         pfontsink->initialize(m_psystem.get());

         return pfontsink;

      }


   };


} // namespace led_design_bench
