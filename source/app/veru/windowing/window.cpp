#include "veru/windowing/window.h"
#include "veru/handler/request.h"

#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/graphics/graphics.h"
#include "veru/graphics/output_purpose.h"
#include "veru/image/image.h"
#include "veru/message/enum_message.h"
#include "veru/message/dispatcher.h"
#include "veru/message/message.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/redraw.h"
#include "veru/user/interaction/system.h"
#include "veru/veru/veru.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/placement_log.h"
#include "veru/windowing/top_level_windows.h"
#include "veru/windowing/window_registry.h"
#include "veru/windowing/windowing_service.h"

#include <algorithm>
#include <cstring>
#include <mutex>


namespace windowing
{


   window::window() = default;


   window::~window()
   {

      // A window that never saw its destroy message leaves no stale entry.
      if (auto pregistry = ::windowing::system_window_registry())
      {

         pregistry->erase_window(this);

      }

   }


   bool window::is_shown_display(::enum_display edisplay)
   {

      return edisplay != ::e_display_none && edisplay != ::e_display_hide && edisplay != ::e_display_iconic;

   }


   void window::create_host_window(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle)
   {

      pinteraction->set_size({ rectangle.width(), rectangle.height() });

      defer_create_user_graphics_thread(pinteraction);

      create_window(pinteraction);

      set_flag(0x8000);

   }


   void window::defer_create_user_graphics_thread(::user::interaction * pinteraction)
   {

      if (user_graphics_thread())
      {

         return;

      }

      auto pfactory = ::factory::process_factory();

      if (::is_null(pfactory) || !::factory::has_item(pfactory->get_item(::factory::key_of < ::user::graphics_thread >())))
      {

         return;

      }

      ::pointer < ::user::graphics_thread > pgraphicsthread;

      pinteraction->create_graphics_thread(pgraphicsthread);

      set_user_graphics_thread(pgraphicsthread);

   }


   void window::create_window(::user::interaction * pinteraction)
   {

      set_host_interaction(pinteraction);

      m_rectangleWindow = pinteraction->m_layout.sketch().rectangle();

      install_message_routing(pinteraction);

      // The request the window is made for; the gathered purposes are taken after creation.
      if (auto pusersystem = pinteraction->m_pusersystem)
      {

         m_prequest = pusersystem->m_prequest;

      }

      const bool bTopLevel = (pinteraction->m_eflag & ::user::e_flag_pending_os_window) != 0;

      pinteraction->m_eflag |= ::user::e_flag_created;

      // The native window's create message still reads the mark.
      create_window();

      pinteraction->m_eflag &= ~::user::e_flag_pending_os_window;

      if (bTopLevel)
      {

         hand_to_top_level_windows();

      }

      m_bWindowCreated = true;

      pinteraction->on_finished_window_creation();

      send_after_create();

   }


   void window::hand_to_top_level_windows()
   {

      if (auto psystem = dynamic_cast < ::platform::system * >(::process_platform))
      {

         psystem->top_level_windows()->add_window(this);

      }

   }


   void window::create_child_window(::user::interaction * pinteraction, const ::string &)
   {

      create_window(pinteraction);

   }


   void window::create_window()
   {

      // Without a native window behind it the window sends the create message itself.
      if (m_pinteractionHost)
      {

         m_pinteractionHost->send_message(::e_message_create);

      }

   }


   void window::destroy_window_of(::user::interaction * pinteraction)
   {

      ::pointer < ::windowing::window > pwindowHold(this);

      if (::is_set(pinteraction))
      {

         if (::strstr(pinteraction->type_name(), "main_frame"))
         {

            trace_information_format("main_frame windowing::window::destroy_window");

         }

         pinteraction->m_eflag |= ::user::e_flag_destroying;

         send_destroy_messages(pinteraction);

      }

      // The windowing lets go of the window even when its native part went another way.
      if (auto pwindowing = ::windowing::system_windowing())
      {

         pwindowing->erase_window(this);

      }

   }


   void window::send_destroy_messages(::user::interaction * pinteraction)
   {

      // The element's send swallows a failing handler's exception, so the second message
      // always follows the first.
      pinteraction->send_message(::e_message_destroy);

      pinteraction->send_message(::e_message_non_client_destroy);

   }


   void window::on_message_destroy_window(::message::message *)
   {

      if (m_bDestroyImplOnly)
      {

         destroy_impl_only();

         return;

      }

      if (auto pinteraction = m_pinteractionHost)
      {

         pinteraction->destroy_window();

         trace_information_format("destroy_window");

      }

   }


   void window::finish_window()
   {

      leave_window_lists();

      if (m_pinteractionHost)
      {

         m_pinteractionHost->erase_receiver_handlers(this);

      }

      stop_graphics_thread();

      if (auto pgraphics = m_pgraphics)
      {

         m_pgraphics.release();

         pgraphics->destroy_buffer();

      }

      set_host_interaction(nullptr);

      m_pimageBuffer.release();

      m_pgraphicsInternal.release();

      m_outputpurposea.clear();

      m_prequest.release();

      m_interactionaList.clear();

      m_interactionaMouseLeave.clear();

      m_puserinteractionLButtonDown.release();

      m_pitemLButtonDown.release();

      m_puserinteractionMouseCapture.release();

   }


   void window::destroy_impl_only()
   {

      if (m_bDestroyImplOnly)
      {

         if (m_bWindowCreated && m_pinteractionHost)
         {

            trace_information_format("%s::destroy_impl_only ( 2)", m_pinteractionHost->type_name());

         }

         m_bWindowCreated = false;

         return;

      }

      m_bDestroyImplOnly = true;

      finish_simple_graphics_thread();

      if (auto pgraphicsthread = user_graphics_thread())
      {

         pgraphicsthread->request_finish();

      }

      if (!m_pinteractionHost)
      {

         return;

      }

      trace_information_format("%s::destroy_impl_only", m_pinteractionHost->type_name());

      m_pinteractionHost->post_message(::e_message_destroy_window, 0, 0);

   }


   void window::post_redraw()
   {

      {

         std::lock_guard lock(m_mutexGraphicsThread);

         if (m_pgraphicsthread)
         {

            m_pgraphicsthread->post_redraw();

         }

      }

      // A destroying window or one without its element asks its graphics thread for nothing.
      auto pgraphicsthread = user_graphics_thread();

      if (pgraphicsthread && pgraphicsthread->m_hThread && ::is_set(host_interaction()) && !has_flag(e_flag_finalize_if_flagged))
      {

         pgraphicsthread->post_redraw();

      }

   }


   void window::destroy_host_window()
   {

      finish_window();

   }


   namespace
   {


      bool is_whole_window_request(const std::vector < ::rectangle_i32 > & rectanglea)
      {

         // No rectangle, or one with all four coordinates 0: the whole window.
         return rectanglea.empty() || std::any_of(rectanglea.begin(), rectanglea.end(), [](const ::rectangle_i32 & rectangle)
         {

            return rectangle.left == 0 && rectangle.top == 0 && rectangle.right == 0 && rectangle.bottom == 0;

         });

      }


      bool redraw_item_covers(const ::user::redraw_item * pitem, const std::vector < ::rectangle_i32 > & rectanglea)
      {

         if (pitem->m_rectanglea.empty())
         {

            return true;

         }

         return std::all_of(rectanglea.begin(), rectanglea.end(), [pitem](const ::rectangle_i32 & rectangle)
         {

            return std::any_of(pitem->m_rectanglea.begin(), pitem->m_rectanglea.end(), [&rectangle](const ::rectangle_i32 & rectangleQueued)
            {

               return rectangle.left >= rectangleQueued.left && rectangle.top >= rectangleQueued.top
                  && rectangle.right <= rectangleQueued.right && rectangle.bottom <= rectangleQueued.bottom;

            });

         });

      }


      void attach_redraw_function(::user::redraw_item * pitem, const ::function < void() > & procedure)
      {

         if (procedure.is_set())
         {

            pitem->m_functiona.push_back(procedure);

         }

      }


      // The whole window: every queued item's functions move to the first, which loses its
      // rectangles.
      void merge_redraw_items(::pointer_array < ::user::redraw_item > & redrawitema)
      {

         auto pitemFirst = redrawitema[0];

         for (auto i = redrawitema.size() - 1; i >= 1; i--)
         {

            auto & functiona = redrawitema[i]->m_functiona;

            pitemFirst->m_functiona.insert(pitemFirst->m_functiona.end(), functiona.begin(), functiona.end());

            redrawitema.erase_at(i);

         }

         pitemFirst->m_rectanglea.clear();

      }


   } // namespace


   void window::queue_redraw_unlocked(const std::vector < ::rectangle_i32 > & rectanglea, const ::function < void() > & procedure)
   {

      // An empty list asks for the whole window, as it does of the element.
      const bool bWhole = is_whole_window_request(rectanglea);

      if (m_redrawitema.is_empty() || (!bWhole && std::none_of(m_redrawitema.begin(), m_redrawitema.end(), [&rectanglea](const ::pointer < ::user::redraw_item > & pitem) { return redraw_item_covers(pitem, rectanglea); })))
      {

         auto pitem = ::pointer < ::user::redraw_item >::adopt(new ::user::redraw_item());

         if (!bWhole)
         {

            pitem->m_rectanglea = rectanglea;

         }

         attach_redraw_function(pitem, procedure);

         m_redrawitema.add(pitem);

         return;

      }

      if (bWhole)
      {

         merge_redraw_items(m_redrawitema);

         attach_redraw_function(m_redrawitema[0], procedure);

         return;

      }

      // A request covered by a queued item, a whole-window one too, waits on that item: its
      // function is never dropped.
      for (auto & pitem : m_redrawitema)
      {

         if (redraw_item_covers(pitem, rectanglea))
         {

            attach_redraw_function(pitem, procedure);

            return;

         }

      }

   }


   void window::add_redraw(const std::vector < ::rectangle_i32 > & rectanglea, const ::function < void() > & procedure, bool)
   {

      {

         std::lock_guard lock(m_mutexWindow);

         queue_redraw_unlocked(rectanglea, procedure);

      }

      // The element keeps the frame's clip rectangles; the functions wait in this queue.
      if (auto pinteraction = m_pinteractionHost)
      {

         pinteraction->set_need_redraw(rectanglea, {});

      }

   }


   ::pointer_array < ::user::redraw_item > window::take_redraw_items()
   {

      std::lock_guard lock(m_mutexWindow);

      ::pointer_array < ::user::redraw_item > redrawitema(std::move(m_redrawitema));

      m_redrawitema.clear();

      return redrawitema;

   }


   void window::set_fps(double dFps)
   {

      set_fps_a(dFps);

      set_fps_b(dFps);

   }


   void window::set_fps_a(double dFps)
   {

      m_dFps = dFps;

      {

         std::lock_guard lock(m_mutexGraphicsThread);

         if (m_pgraphicsthread && m_pinteractionHost)
         {

            m_pgraphicsthread->set_frame_rate(dFps);

         }

      }

      if (auto pgraphicsthread = user_graphics_thread(); pgraphicsthread && m_pinteractionHost)
      {

         pgraphicsthread->set_frame_rate(dFps);

      }

   }


   void window::set_fps_b(double dFps)
   {

      m_dFpsSecondary = dFps;

      {

         std::lock_guard lock(m_mutexGraphicsThread);

         if (m_pgraphicsthread && m_pinteractionHost)
         {

            m_pgraphicsthread->set_frame_rate_secondary(dFps);

         }

      }

      if (auto pgraphicsthread = user_graphics_thread(); pgraphicsthread && m_pinteractionHost)
      {

         pgraphicsthread->set_frame_rate_secondary(dFps);

      }

   }


   double window::get_fps()
   {

      return m_dFps;

   }


   double window::get_fps_secondary()
   {

      return m_dFpsSecondary;

   }


   void window::handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken)
   {

      const ::string strCommand(pszCommand ? pszCommand : "");

      auto pinteraction = m_pinteractionHost;

      if (strCommand == "minimize" || strCommand == "maximize")
      {

         if (pinteraction)
         {

            pinteraction->display(strCommand == "minimize" ? ::e_display_iconic : ::e_display_zoomed, pactivationtoken);

         }

      }
      else if (strCommand == "close")
      {

         if (pinteraction)
         {

            pinteraction->post_message(::e_message_close, 0, 0);

         }

      }
      else if (strCommand == "about_box")
      {

         if (m_pcontext)
         {

            m_pcontext->show_about_box(pactivationtoken);

         }

      }
      else if (strCommand.is_empty())
      {

         trace_information() << "reaching here?!";

      }
      else
      {

         trace_information() << "also here";

      }

   }


   bool window::is_iconic()
   {

      auto pinteraction = m_pinteractionHost;

      return pinteraction && pinteraction->m_layout.state(::user::e_layout_design).m_edisplay == ::e_display_iconic;

   }


   bool window::is_zoomed()
   {

      auto pinteraction = m_pinteractionHost;

      return pinteraction && pinteraction->m_layout.state(::user::e_layout_design).m_edisplay == ::e_display_zoomed;

   }


   bool window::has_redraw()
   {

      {

         std::lock_guard lock(m_mutexWindow);

         if (m_redrawitema.has_element())
         {

            return true;

         }

      }

      auto pinteraction = m_pinteractionHost;

      return pinteraction && pinteraction->has_frame_redraw();

   }


   void window::on_after_draw(::user::interaction *)
   {

   }


   ::windowing::placement_log * window::placement_log()
   {

      std::lock_guard lock(m_mutexWindow);

      if (!m_pplacementlog)
      {

         m_pplacementlog = ::pointer < ::windowing::placement_log >::adopt(new ::windowing::placement_log());

         m_pplacementlog->initialize(this);

      }

      return m_pplacementlog;

   }


   ::graphics::graphics * window::defer_create_graphics()
   {

      std::lock_guard lock(m_mutexWindow);

      if (!m_pgraphics)
      {

         // Kept only once it is whole.
         ::pointer < ::graphics::graphics > pgraphics;

         ::factory::__øconstruct(this, factory_map(), pgraphics);

         pgraphics->initialize_graphics_graphics(this);

         m_pgraphics = pgraphics;

      }

      return m_pgraphics;

   }


   ::graphics::graphics * window::get_graphics()
   {

      return m_pgraphics;

   }


   void window::add_output_purpose(::graphics::output_purpose * poutputpurpose)
   {

      std::lock_guard lock(m_mutexWindow);

      if (::is_set(poutputpurpose) && poutputpurpose->m_iPurpose != 0 && !m_outputpurposea.contains(poutputpurpose))
      {

         m_outputpurposea.add(poutputpurpose);

      }

      defer_update_continuous_drawing();

   }


   void window::remove_output_purpose(::graphics::output_purpose * poutputpurpose)
   {

      std::lock_guard lock(m_mutexWindow);

      m_outputpurposea.erase(poutputpurpose);

      defer_update_continuous_drawing();

   }


   void window::defer_update_continuous_drawing()
   {

      const bool bContinuous = has_output_purpose_flag(::graphics::e_output_purpose_continuous);

      std::lock_guard lock(m_mutexGraphicsThread);

      if (m_pgraphicsthread)
      {

         m_pgraphicsthread->set_continuous(bContinuous);

      }

   }


   ::graphics::output_purpose * window::get_output_purpose(::particle * pparticleClient)
   {

      std::lock_guard lock(m_mutexWindow);

      for (auto & poutputpurpose : m_outputpurposea)
      {

         if (poutputpurpose->get_owner() == pparticleClient)
         {

            return poutputpurpose;

         }

      }

      return nullptr;

   }


   bool window::has_output_purpose_flag(int iFlag)
   {

      std::lock_guard lock(m_mutexWindow);

      for (auto & poutputpurpose : m_outputpurposea)
      {

         if (poutputpurpose->m_iPurpose & iFlag)
         {

            return true;

         }

      }

      return false;

   }


   bool window::has_output_purposes()
   {

      std::lock_guard lock(m_mutexWindow);

      return m_outputpurposea.has_element();

   }


   void window::add_to_list(::user::interaction * pinteraction)
   {

      std::lock_guard lock(m_mutexWindow);

      if (!m_interactionaList.contains(pinteraction))
      {

         m_interactionaList.add(pinteraction);

      }

   }


   void window::erase_from_list(::user::interaction * pinteraction)
   {

      std::lock_guard lock(m_mutexWindow);

      m_interactionaList.erase(pinteraction);

   }


   bool window::list_has_elements()
   {

      std::lock_guard lock(m_mutexWindow);

      return m_interactionaList.has_element();

   }


   void window::set_foreground_window(long long)
   {

   }


   void window::set_active_window()
   {

   }


   void window::bring_to_top()
   {

   }


   bool window::is_active_window()
   {

      return false;

   }


   bool window::frame_mode_query()
   {

      return false;

   }


   bool window::window_busy()
   {

      return false;

   }


   double window::point_to_pixel(float fValue)
   {

      return (double) (fValue * get_dpi_value() / 72.0f);

   }


   double window::dip_to_pixel(float fValue)
   {

      return (double) (fValue * get_dpi_value() / 96.0f);

   }


   double window::get_density()
   {

      return 1.0;

   }


   double window::get_area_ratio()
   {

      const double dArea = (double) m_rectangleWindow.width() * (double) m_rectangleWindow.height();

      return dArea > 0.0 ? 1.0 : 0.0;

   }


   void window::set_icon(::windowing::icon * picon)
   {

      m_picon = picon;

   }


   ::windowing::icon * window::get_icon()
   {

      return m_picon;

   }


   void * window::get_os_icon_handle()
   {

      return nullptr;

   }


   ::pointer < ::windowing::icon > window::load_icon(const ::string & strPath, int)
   {

      ::pointer < ::windowing::icon > picon;

      ::factory::__øconstruct(this, factory_map(), picon);

      picon->load_file(::file::path(strPath));

      return picon;

   }


   void window::display(::enum_display edisplay, ::user::activation_token * pactivationtoken)
   {

      m_edisplay = edisplay;

      // What the window shows is the element's request too: its layout carries it.
      if (m_pinteractionHost)
      {

         m_pinteractionHost->display(edisplay, pactivationtoken);

      }

   }


   double window::get_hidden_fraction()
   {

      return 0.0;

   }


   bool window::element_places_zoom()
   {

      return false;

   }


   bool window::is_window_visible()
   {

      return is_shown_display(m_edisplay);

   }


   ::user::interaction * window::host_interaction()
   {

      std::lock_guard lock(m_mutexInteractionHost);

      return m_pinteractionHost;

   }


   void window::set_host_interaction(::user::interaction * pinteraction)
   {

      std::lock_guard lock(m_mutexInteractionHost);

      m_pinteractionHost = pinteraction;

   }


   ::user::interaction * window::get_keyboard_focus()
   {

      return dynamic_cast < ::user::interaction * >(m_puserinteractionKeyboardFocus.m_p);

   }


   void window::call_by_kind(int iKind, const ::function < void() > & procedure)
   {

      switch (iKind)
      {
      case e_window_route_send:
      case e_window_route_user_send:
      case e_call_kind_send:
         send_procedure(procedure);
         return;
      default:
         post_procedure(procedure);
         return;
      }

   }


   void window::send_procedure(const ::function < void() > & procedure)
   {

      auto ptask = m_puserthread;

      if (ptask && !ptask->is_current_task())
      {

         ptask->_send(procedure, nullptr, 0);

         return;

      }

      // Without a user thread the native window's thread is the window's.
      if (!ptask && send_to_native_window_thread(procedure))
      {

         return;

      }

      procedure();

   }


   void window::post_procedure(const ::function < void() > & procedure)
   {

      if (auto ptask = m_puserthread)
      {

         ptask->post_procedure(procedure);

         return;

      }

      if (post_to_native_window_thread(procedure))
      {

         return;

      }

      // No thread of the window to queue it on.
      procedure();

   }


   ::point_i32 window::client_screen_origin()
   {

      return m_rectangleWindow.top_left();

   }


   void window::client_to_screen(::point_i32 & point)
   {

      auto pointOrigin = client_screen_origin();

      point.x += pointOrigin.x;

      point.y += pointOrigin.y;

   }


   void window::screen_to_client(::point_i32 & point)
   {

      auto pointOrigin = client_screen_origin();

      point.x -= pointOrigin.x;

      point.y -= pointOrigin.y;

   }


   namespace
   {


      // The element's origin in its host's coordinates: the design origins up to the host.
      ::point_i32 host_offset_of(::user::interaction * pinteraction, ::user::interaction * pinteractionHost)
      {

         ::point_i32 point;

         for (auto p = pinteraction; ::is_set(p) && p != pinteractionHost; p = p->get_parent())
         {

            auto & state = p->m_layout.design();

            point.x += state.m_point.x;

            point.y += state.m_point.y;

         }

         return point;

      }


   } // namespace


   void window::client_to_host(::user::interaction * pinteraction, ::point_i32 & point)
   {

      auto pointOffset = host_offset_of(pinteraction, m_pinteractionHost);

      point.x += pointOffset.x;

      point.y += pointOffset.y;

   }


   void window::host_to_client(::user::interaction * pinteraction, ::point_i32 & point)
   {

      auto pointOffset = host_offset_of(pinteraction, m_pinteractionHost);

      point.x -= pointOffset.x;

      point.y -= pointOffset.y;

   }


   bool window::point_conversion(::user::interaction *, ::point_i32 &)
   {

      return false;

   }


   float window::get_dpi_value()
   {

      return 96.0f;

   }


   bool window::on_configure_timer()
   {

      return true;

   }


   bool is_private_object_message(unsigned int uMessage)
   {

      switch (uMessage)
      {
      case ::e_message_private_8811:
      case ::e_message_topic:
      case ::e_message_text_composition:
      case ::e_message_docking:
      case ::e_message_create_callback:
      case ::e_message_destroy_window:
      case ::e_message_notify_icon:
         return true;
      default:
         return false;
      }

   }


   bool window::accepts_native_message(unsigned int uMessage, long long lparam)
   {

      if (!is_private_object_message(uMessage))
      {

         return true;

      }

      // These travel in process only: as an object inside a carrier, or by address through
      // the element's channel.
      if (uMessage == ::e_message_text_composition || uMessage == ::e_message_docking)
      {

         return false;

      }

      // The carrier's and the topic's object is taken by the message factory itself.
      if (uMessage == ::e_message_private_8811 || uMessage == ::e_message_topic)
      {

         return m_postedtokentable.contains(lparam);

      }

      return m_postedtokentable.take(lparam).is_set();

   }


   long long window::add_posted_object(::particle * pparticle)
   {

      return m_postedtokentable.add(pparticle);

   }


} // namespace windowing
