#include "led_design/canvas/live_output_window.h"

#include "led_design/canvas/LiveOutputScreen.h"
#include "led_design/canvas/MainImpact.h"


live_output_window::live_output_window() = default;


live_output_window::~live_output_window() = default;


void live_output_window::initialize_live_output_window(::Global * pglobal)
{

   m_pscreen = ::pointer < ::LiveOutputScreen >::adopt(new ::LiveOutputScreen(this, pglobal));

   set_appearance(m_pscreen.get());

}


void live_output_window::place_on(const ::rectangle_i32 & rectangleMonitor)
{

   m_rectangleMonitor = rectangleMonitor;

   m_pointScreenTopLeft = { rectangleMonitor.left, rectangleMonitor.top };

   ::size_type < int > size{ rectangleMonitor.right - rectangleMonitor.left, rectangleMonitor.bottom - rectangleMonitor.top };

   set_size(size);

   m_pscreen->set_size(size);

}


void live_output_window::display(::enum_display edisplay)
{

   m_edisplay = edisplay;

}


bool live_output_window::is_window_visible() const
{

   return m_edisplay != ::e_display_none && m_edisplay != ::e_display_hide && m_edisplay != ::e_display_iconic;

}


void live_output_window::destroy()
{

   if (m_pscreen)
   {

      m_pscreen->dispose();

      m_pscreen->m_phost.release();

   }

   m_pappearance.release();

   m_pscreen.release();

}


live_output_owner::~live_output_owner()
{

   if (m_pliveoutputwindow)
   {

      m_pliveoutputwindow->destroy();

   }

}
