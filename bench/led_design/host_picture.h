#pragma once


#ifdef _WIN32


#include "program_matter.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"


namespace led_design_bench
{


   // The program's start-up and Windows back-ends, and a host element of a monitor's size
   // whose frames are drawn into a picture as the window's graphics thread draws them.
   class host_picture
   {
   public:


      ::led_design_bench::program_matter m_programmatter;
      ::pointer < ::platform::system > m_psystem = m_programmatter.m_psystem;
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());


      explicit host_picture(const ::size_type < int > & size)
      {

         m_pdraw2d = m_programmatter.use_windows_back_ends();

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);

         m_pimage->create(size);

         m_phost->m_pcontext = m_programmatter.m_papplication.m_p;

         m_phost->m_sizeClient = size;

      }


      // Each frame is asked whole: a frame nobody asked for would keep the last picture and draw nothing.
      void draw_frame()
      {

         m_phost->set_need_redraw({}, {});

         m_phost->draw_frame(m_pimage->get_graphics());

         m_pimage->get_graphics()->sync();

      }


   };


} // namespace led_design_bench


#endif
