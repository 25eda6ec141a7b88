#include "led_design/canvas/live_output_window.h"

#include "led_design/canvas/LiveOutputScreen.h"
#include "led_design/canvas/MainImpact.h"
#include "veru/exception/exception.h"
#include "veru/channel/channel.h"
#include "veru/message/message.h"
#include "veru/message/message_kind.h"
#include "veru/windowing/window.h"


namespace
{


   // Frames at the paced period for as long as the window exists, not only on request.
   constexpr int LIVE_OUTPUT_PURPOSE_SCREEN = 0x8000;


} // namespace


live_output_window::live_output_window()
{

   m_rectangleRatio = { 0.05, 0.05, 0.89, 0.89 };

   m_bCaptionButtons = false;

}


live_output_window::~live_output_window() = default;


void live_output_window::initialize_live_output_window(::Global * pglobal, const ::rectangle_i32 & rectangleMonitor)
{

   m_pglobal = pglobal;

   place_on(rectangleMonitor);

   display(::e_display_full_screen);

   add_output_purpose_for(this, LIVE_OUTPUT_PURPOSE_SCREEN);

   // Pixels of the whole monitor: the main monitor's origin is the screen's.
   m_rectangleRatio = { (double) rectangleMonitor.left, (double) rectangleMonitor.top, (double) rectangleMonitor.right, (double) rectangleMonitor.bottom };

   try
   {

      create_main_window();

   }
   catch (const ::exception & exception)
   {

      trace_warning_format("live output without a native window: %s", exception.m_strMessage.c_str());

   }

}


bool live_output_window::has_native_frame()
{

   return false;

}


void live_output_window::install_message_routing(::channel * pchannel)
{

   ::user::main_window::install_message_routing(pchannel);

   if (::is_null(pchannel))
   {

      return;

   }

   pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &live_output_window::on_message_create));
   pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &live_output_window::on_message_destroy));
   pchannel->add_message_handler(::e_message_close, ::message::dispatcher(this, &live_output_window::on_message_close));

}


void live_output_window::on_message_create(::message::message * pmessage)
{

   pmessage->previous();

   if (pmessage->m_bHandled)
   {

      return;

   }

   ::user::interaction_lock lock(this);

   m_pscreen = ::pointer < ::LiveOutputScreen >::adopt(new ::LiveOutputScreen(this, m_pglobal));

}


void live_output_window::on_message_destroy(::message::message *)
{

}


void live_output_window::on_message_close(::message::message * pmessage)
{

   pmessage->m_bHandled = true;

   if (m_pscreen)
   {

      m_pscreen->on_close();

   }

}


bool live_output_window::on_message_close()
{

   auto pmessage = create_message(::e_message_close, 0, 0, ::e_message_kind_plain);

   send_message(pmessage.get());

   return pmessage->m_bHandled;

}


void live_output_window::place_on(const ::rectangle_i32 & rectangleMonitor)
{

   m_rectangleMonitor = rectangleMonitor;

   m_pointScreenTopLeft = { rectangleMonitor.left, rectangleMonitor.top };

   ::size_type < int > size{ rectangleMonitor.right - rectangleMonitor.left, rectangleMonitor.bottom - rectangleMonitor.top };

   set_size(size);

   if (m_pscreen)
   {

      m_pscreen->set_size(size);

   }

   if (m_pwindow)
   {

      m_pwindow->set_rectangle(rectangleMonitor);

   }

}


void live_output_window::display(::enum_display edisplay)
{

   m_edisplay = edisplay;

   if (m_pwindow)
   {

      m_pwindow->display(edisplay);

   }

}


bool live_output_window::is_window_visible() const
{

   return ::windowing::window::is_shown_display(m_edisplay);

}


void live_output_window::destroy_live_output_window()
{

   destroy_host_window();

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

   release_live_output();

}


void live_output_owner::release_live_output()
{

   if (!m_pliveoutputwindow)
   {

      return;

   }

   m_pliveoutputwindow->destroy_live_output_window();

   m_pliveoutputwindow.release();

}


void live_output_owner::redraw_live_output()
{

   if (!m_pliveoutputwindow || !m_pliveoutputwindow->is_window_visible())
   {

      return;

   }

   m_pliveoutputwindow->set_need_redraw({}, {});

   m_pliveoutputwindow->post_redraw();

}
