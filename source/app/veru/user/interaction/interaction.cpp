#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/system.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/control/style.h"
#include "veru/write_text/font.h"

#include "veru/appearance/appearance.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/message/command.h"
#include "veru/message/geometry_message.h"
#include "veru/platform/platform.h"
#include "veru/user/shell/copydesk.h"
#include "veru/user/plain_edit/editing_command.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/thread/procedure_schedule.h"
#include "veru/user/interaction/redraw.h"
#include "veru/draw2d/graphics.h"
#include "veru/user/interaction/interaction_scaler.h"
#include "veru/veru/veru.h"
#include "veru/windowing/window.h"

#include <cstring>
#include <mutex>
#include <utility>


namespace user
{


   namespace
   {


      // The system-element mark of the base layer's flag byte: the windowing back-end's own
      // element binds fewer handlers.
      constexpr unsigned int SYSTEM_ELEMENT_MARK = 2;


      // The graphics' clip becomes the union of the rectangles.
      void clip_to_rectangles(::draw2d::graphics * pgraphics, const std::vector < ::rectangle_type < int > > & rectangles)
      {

         ::pointer_array < ::draw2d::clip_item > clipitema;

         for (auto & rectangle : rectangles)
         {

            clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(rectangle)));

         }

         pgraphics->intersect_clip(clipitema);

      }


   } // namespace


   interaction::interaction() :
      m_pprocedureschedule(std::make_unique < ::user::procedure_schedule >())
   {

      m_layout.m_iMode = 7;

   }


   interaction::~interaction()
   {

      // The window's graphics thread draws this element: it ends first.
      destroy_host_window();

      // The appearance may outlive the element; it must not point at it then.
      if (m_pappearance && m_pappearance->m_puserinteractionWindow == this)
      {

         m_pappearance->set_window(nullptr);

      }

   }


   void interaction::on_initialize(long long iA, long long iB, long long iC)
   {

      ::user::interaction_base::on_initialize(iA, iB, iC);

      // An integer id stays; a missing or empty one becomes the class name.
      if (m_id.m_etype == ::e_atom_null || m_id.m_etype == ::e_atom_empty || (m_id.is_text() && !m_id.has_text()))
      {

         m_id = ::atom(type_name());

      }

      if (m_bMouseInteraction)
      {

         m_bClickMessages = true;

         m_bMouseMoveMessages = true;

      }

      // The element's own lock, m_mutexInteraction, exists from construction.
      install_message_routing(this);

   }


   bool interaction::is_system_element()
   {

      return (m_uFlags & SYSTEM_ELEMENT_MARK) != 0;

   }


   bool interaction::is_frame_window()
   {

      return false;

   }


   void interaction::install_message_routing(::channel * pchannel)
   {

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &interaction::on_message_create));

      pchannel->add_message_handler(::e_message_size, ::message::dispatcher(this, &interaction::on_message_size));

      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &interaction::on_message_destroy));

      pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &interaction::on_message_show_window));

      pchannel->add_message_handler(::e_message_non_client_destroy, ::message::dispatcher(this, &interaction::on_message_non_client_destroy));

      if (m_bLayoutMessages)
      {

         pchannel->add_message_handler(::e_message_layout_and_redraw, ::message::dispatcher(this, &interaction::on_message_layout_and_redraw));

         pchannel->add_message_handler(::e_message_layout, ::message::dispatcher(this, &interaction::on_message_layout));

      }

      pchannel->add_message_handler(::e_message_create_callback, ::message::dispatcher(this, &interaction::on_message_create_callback));

      pchannel->add_message_handler(::e_message_text_composition, ::message::dispatcher(this, &interaction::on_message_text_composition));

      if (!is_system_element())
      {

         if (m_bEditDeleteCommand)
         {

            pchannel->add_command_handler("edit_delete", ::message::dispatcher(this, &interaction::on_message_edit_delete));

         }

         pchannel->add_message_handler(::e_message_close, ::message::dispatcher(this, &interaction::on_message_close_handler));

         pchannel->add_message_handler(::e_message_left_button_down, ::message::dispatcher(this, &interaction::on_message_left_button_down_handler));

         pchannel->add_message_handler(::e_message_left_button_double_click, ::message::dispatcher(this, &interaction::on_message_left_button_double_click_handler));

         if (m_bParentMouseMessages)
         {

            pchannel->add_message_handler(::e_message_parent_left_button_down, ::message::dispatcher(this, &interaction::on_message_parent_left_button_down_handler));

            pchannel->add_message_handler(::e_message_parent_left_button_up, ::message::dispatcher(this, &interaction::on_message_parent_left_button_up_handler));

            pchannel->add_message_handler(::e_message_parent_mouse, ::message::dispatcher(this, &interaction::on_message_parent_mouse_move_handler));

         }

         if (m_bClickMessages)
         {

            pchannel->add_message_handler(::e_message_left_button_up, ::message::dispatcher(this, &interaction::on_message_left_button_up_handler));

            m_bMouseMoveMessages = true;

         }

         pchannel->add_message_handler(::e_message_mouse_wheel, ::message::dispatcher(this, &interaction::on_message_mouse_wheel_handler));

         if (m_bMouseMoveMessages)
         {

            pchannel->add_message_handler(::e_message_mouse_move, ::message::dispatcher(this, &interaction::on_message_mouse_move_handler));

            pchannel->add_message_handler(::e_message_mouse_leave, ::message::dispatcher(this, &interaction::on_message_mouse_leave_handler));

         }

         pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &interaction::on_message_key_down_handler));

         if (m_bEditDeleteCommand || m_bKeyboardMessages)
         {

            pchannel->add_message_handler(::e_message_key_up, ::message::dispatcher(this, &interaction::on_message_key_up_handler));

            pchannel->add_message_handler(::e_message_sys_key_down, ::message::dispatcher(this, &interaction::on_message_key_down_handler));

            pchannel->add_message_handler(::e_message_sys_key_up, ::message::dispatcher(this, &interaction::on_message_key_up_handler));

            pchannel->add_message_handler(::e_message_char, ::message::dispatcher(this, &interaction::on_message_character_handler));

         }

         pchannel->add_message_handler(::e_message_reposition, ::message::dispatcher(this, &interaction::on_message_reposition_handler));

         pchannel->add_message_handler(::e_message_non_client_calc_size, ::message::dispatcher(this, &interaction::on_message_non_client_calc_size));

         pchannel->add_message_handler(::e_message_display_change, ::message::dispatcher(this, &interaction::on_message_display_change));

         pchannel->add_message_handler(::e_message_topic, ::message::dispatcher(this, &interaction::on_message_topic));

         pchannel->add_message_handler(::e_message_enable, ::message::dispatcher(this, &interaction::on_message_enable));

      }

      pchannel->add_message_handler(::e_message_simple_command, ::message::dispatcher(this, &interaction::on_message_simple_command));

      pchannel->add_message_handler(::e_message_right_button_down, ::message::dispatcher(this, &interaction::on_message_right_button_down_handler));

      pchannel->add_message_handler(::e_message_right_button_up, ::message::dispatcher(this, &interaction::on_message_right_button_up_handler));

   }


   void interaction::on_message_reposition_handler(::message::message * pmessage)
   {

      auto preposition = dynamic_cast < ::message::reposition * >(pmessage);

      if (preposition)
      {

         m_layout.state(::user::e_layout_previous_design).m_point = preposition->m_pointPosition;

      }

      pmessage->previous();

   }


   void interaction::on_message_non_client_calc_size(::message::message * pmessage)
   {

      // A frame keeps the system's caption and borders.
      if (m_bFrameWindow)
      {

         return;

      }

      pmessage->m_bHandled = true;

   }


   void interaction::on_message_non_client_destroy(::message::message *)
   {

      m_eflag |= e_flag_os_window_destroyed;

   }


   void interaction::on_message_create_callback(::message::message *)
   {

      // Posted again from outside, it must not run the callback a second time.
      if (m_bCreateCallbackRan || !m_callbackOnCreateMessage.is_set())
      {

         return;

      }

      m_bCreateCallbackRan = true;

      m_callbackOnCreateMessage();

   }


   void interaction::on_message_display_change(::message::message *)
   {

   }


   void interaction::set_appearance(::appearance::appearance * pappearance)
   {

      if (m_pappearance && m_pappearance != pappearance && m_pappearance->m_puserinteractionWindow == this)
      {

         m_pappearance->set_window(nullptr);

      }

      m_pappearance = pappearance;

      if (m_pappearance)
      {

         m_pappearance->set_window(this);

         m_pappearance->set_interaction(this);

      }

   }


   ::pointer < ::write_text::font > interaction::get_style_font(::user::style_base *, ::enum_element, int)
   {

      return {};

   }


   ::size_type < double > interaction::client_size()
   {

      return { (double) m_sizeClient.cx, (double) m_sizeClient.cy };

   }


   void interaction::set_size(const ::size_type < int > & size)
   {

      m_sizeClient = size;

   }


   void interaction::set_cursor(const ::string & strCursorName)
   {

      m_strCursor = strCursorName;

   }


   void interaction::set_need_update()
   {

      m_bUpdateMarked = true;

   }


   bool interaction::rectangle_needs_redraw(::draw2d::graphics * pgraphics, const ::rectangle_type < int > & rectangle)
   {

      auto predraw = ::is_set(pgraphics) ? pgraphics->m_predraw.m_p : nullptr;

      if (::is_null(predraw) || predraw->m_rectanglea.empty())
      {

         return true;

      }

      for (auto & rectanglePainting : predraw->m_rectanglea)
      {

         if (rectangle.left < rectanglePainting.right && rectangle.right > rectanglePainting.left
            && rectangle.top < rectanglePainting.bottom && rectangle.bottom > rectanglePainting.top)
         {

            return true;

         }

      }

      return false;

   }


   ::point_type < int > interaction::screen_top_left(int)
   {

      return m_pointScreenTopLeft;

   }


   void interaction::set_need_redraw(const std::vector < ::rectangle_type < int > > & rectangles, const ::function < void() > & callback)
   {

      std::lock_guard lock(m_mutexRedraw);

      if (rectangles.empty())
      {

         m_bRedrawAll = true;

      }

      m_rectanglesRedraw.insert(m_rectanglesRedraw.end(), rectangles.begin(), rectangles.end());

      if (callback.is_set())
      {

         m_callbacksRedraw.push_back(callback);

      }

   }


   bool interaction::has_frame_redraw()
   {

      std::lock_guard lock(m_mutexRedraw);

      return m_bRedrawAll || !m_rectanglesRedraw.empty();

   }


   void interaction::schedule_procedure(const ::string & strKey, const ::veru::time & timeDelay, const ::function < void() > & procedure, bool bRepeat)
   {

      m_pprocedureschedule->schedule(this, strKey, timeDelay, procedure, bRepeat);

   }


   void interaction::cancel_procedure(const ::string & strKey)
   {

      m_pprocedureschedule->cancel(strKey);

   }


   void interaction::lock_synchronization()
   {

      m_mutexInteraction.lock();

   }


   void interaction::unlock_synchronization()
   {

      m_mutexInteraction.unlock();

   }


   void interaction::draw_frame(::draw2d::graphics * pgraphics)
   {

      // Asked for nothing, over the picture it left: the frame stands as it is.
      const bool bRequested = m_pwindow ? m_pwindow->has_redraw() : has_frame_redraw();

      if (!bRequested && m_pappearance && m_pappearance->keeps_last_frame(pgraphics))
      {

         return;

      }

      std::vector < ::function < void() > > callbacks;

      auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

      predraw->initialize_redraw(this);

      predraw->m_pgraphics = pgraphics;

      {

         // Taken between changes made holding the element's lock, which ask for each view as
         // they change it: a frame paints the whole of such a change or none of it.
         ::user::interaction_lock lockInteraction(this);

         std::lock_guard lock(m_mutexRedraw);

         m_rectanglesPainting.clear();

         if (!m_bRedrawAll && !m_rectanglesRedraw.empty())
         {

            m_rectanglesPainting = ::user::painting_rectangles(m_rectanglesRedraw, m_sizeClient);

            if (predraw->m_bActive)
            {

               predraw->m_rectanglea = m_rectanglesPainting;

            }

         }

         m_rectanglesRedraw.clear();

         m_bRedrawAll = false;

         callbacks.swap(m_callbacksRedraw);

      }

      // The window's queue is taken whole before its functions run: one that asks for a
      // redraw again waits for the next frame instead of being lost from this one.
      if (m_pwindow)
      {

         for (auto & pitem : m_pwindow->take_redraw_items())
         {

            callbacks.insert(callbacks.end(), pitem->m_functiona.begin(), pitem->m_functiona.end());

         }

      }

      // The requests' procedures run as their repaint begins: a window dragged to a new
      // place is drawn there in this very frame.
      for (auto & callback : callbacks)
      {

         callback();

      }

      clear_painted_area(pgraphics);

      pgraphics->m_predraw = predraw;

      pgraphics->m_uPassFlags = ::draw2d::e_pass_flag_update | ::draw2d::e_pass_flag_draw;

      // A failing frame ends here; the next one draws again.
      try
      {

         if (m_eflag & e_flag_creation_finished)
         {

            _000TopCallOnLayout(pgraphics);

            _000CallOnDraw(pgraphics);

         }
         else if (m_pappearance)
         {

            // Drawn for a native window of another's making: no layout states to apply.
            m_pappearance->on_draw(pgraphics);

         }

      }
      catch (const ::exception &)
      {

      }

      pgraphics->m_predraw.release();

      pgraphics->m_uPassFlags = 0;

      if (!m_rectanglesPainting.empty())
      {

         pgraphics->reset_clip();

      }

      m_rectanglesPainting.clear();

   }


   void interaction::clear_painted_area(::draw2d::graphics * pgraphics)
   {

      const ::color::color colorUndrawn(0, 0, 0, 255);

      if (m_rectanglesPainting.empty())
      {

         pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) m_sizeClient.cx, (double) m_sizeClient.cy }, colorUndrawn);

         return;

      }

      // A partial repaint keeps every pixel of the last frame outside its rectangles.
      for (auto & rectangle : m_rectanglesPainting)
      {

         pgraphics->fill_rectangle(::rectangle_type < double >{ (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom }, colorUndrawn);

      }

      clip_to_rectangles(pgraphics, m_rectanglesPainting);

   }


   // The native window's straight road to the appearance; each call holds the appearance, which
   // a handler may take off its element.
   bool interaction::on_message_mouse_move(const ::point_type < int > & point, bool bLeftButton, long long iModifiers)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_mouse_move(point, bLeftButton, iModifiers);

   }


   bool interaction::on_message_button_down(long long iButtonKind, const ::point_type < int > & point, long long iModifiers, bool bDoubleClick)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      if (!pappearance)
      {

         return false;

      }

      // The delegate's flag is set for double clicks and for right-button presses.
      const bool bFlag = bDoubleClick || (iButtonKind & ::appearance::e_button_kind_right) != 0;

      return pappearance->on_button_down(iButtonKind, point, iModifiers, bFlag);

   }


   bool interaction::on_message_button_up(long long iButtonKind, const ::point_type < int > & point, long long iModifiers)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_button_up(iButtonKind, point, iModifiers);

   }


   bool interaction::on_message_mouse_wheel(const ::point_type < int > & point, double dx, double dy)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_mouse_wheel(point, dx, dy);

   }


   bool interaction::on_message_mouse_leave()
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_mouse_leave();

   }


   bool interaction::on_message_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_key_down(iKey, iScanCode, iModifiers, strText);

   }


   bool interaction::on_message_key_up(long long iKey, long long iScanCode, long long iModifiers)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_key_up(iKey, iScanCode, iModifiers);

   }


   bool interaction::on_message_character(unsigned int uCharacter)
   {

      ::pointer < ::appearance::appearance > pappearance = m_pappearance;

      return pappearance && pappearance->on_character(uCharacter);

   }


   bool interaction::on_message_close()
   {

      return false;

   }


   void interaction::on_message_reposition()
   {

   }


   ::user::copydesk * interaction::copydesk()
   {

      if (m_pcopydesk || !::process_platform || !::process_platform->m_pfactoryProcess)
      {

         return m_pcopydesk.get();

      }

      try
      {

         m_pcopydesk = ::process_platform->m_pfactoryProcess->create < ::user::copydesk >(this);

      }
      catch (const ::exception &)
      {

      }

      return m_pcopydesk.get();

   }


   bool interaction::create_host_window(const ::rectangle_type < int > & rectangle)
   {

      if (m_pwindow)
      {

         return true;

      }

      if (!::process_platform || !::process_platform->m_pfactoryProcess)
      {

         return false;

      }

      try
      {

         // The back-end's window replaces the built-in layer's under their common interface;
         // only a window of this layer hosts an element.
         ::pointer < ::windowing::window > pwindow = ::process_platform->m_pfactoryProcess->create < ::veru::windowing::window >(this);

         if (!pwindow)
         {

            return false;

         }

         // A frame that makes its own native window stands as a top-level window of its own:
         // its messages go to the native window's handler.
         if (m_bFrameWindow)
         {

            m_eflag |= e_flag_parent_link_only;

         }

         // The native window is made where the element is.
         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_lading, ::user::e_layout_layout, ::user::e_layout_design, ::user::e_layout_window })
         {

            auto & state = m_layout.state(elayout);

            state.m_point = rectangle.top_left();

            state.m_size = rectangle.size();

         }

         exchange_native_window(pwindow);

         pwindow->create_host_window(this, rectangle);

      }
      catch (const ::exception &)
      {

         exchange_native_window(nullptr);

         return false;

      }

      // The delegate takes the native window's client size.
      if (m_pappearance)
      {

         m_pappearance->set_interaction(this);

      }

      return true;

   }


   void interaction::destroy_host_window()
   {

      auto pwindow = exchange_native_window(nullptr);

      if (!pwindow)
      {

         return;

      }

      pwindow->destroy_host_window();

   }


   ::pointer < ::windowing::window > interaction::exchange_native_window(::windowing::window * pwindow)
   {

      ::pointer < ::windowing::window > pwindowOld;

      ::user::interaction_lock lock(this);

      {

         std::lock_guard lockWindow(m_mutexNativeWindow);

         pwindowOld = std::move(m_pwindow);

         m_pwindow = pwindow;

      }

      return pwindowOld;

   }


   ::pointer < ::windowing::window > interaction::held_native_window()
   {

      std::lock_guard lock(m_mutexNativeWindow);

      return m_pwindow;

   }


   long long interaction::key_command(long long iKey, long long iModifiers)
   {

      if (!(iModifiers & ::user::e_key_control) || (iModifiers & ::user::e_key_alt))
      {

         return 0;

      }

      return ::user::editing_command_of_key(iKey);

   }


   long long interaction::finalize()
   {

      set_flag(0x10000 | 0x80000);

      if (::strstr(type_name(), "main_frame"))
      {

         trace_information_format("main_frame post_non_client_destroy");

      }

      {

         ::user::interaction_lock lock(this);

         m_pgraphicscalla.release();

         if (m_pusersystem)
         {

            m_pusersystem->finalize();

            m_pusersystem.release();

         }

      }

      m_puserinteractionAttached.release();

      m_puserinteractionCompanion.release();

      m_pinteractionscaler.release();

      m_pitemHover.release();

      m_callbackNumber = {};

      m_puserinteractionParent.release();

      m_puserinteractionaOwned.release();

      m_puserinteractionaFollowing.clear();

      m_ptaskSimpleCommand.release();

      m_callbackOnCreateMessage = {};

      m_callbackOnEnable = {};

      return ::user::interaction_base::finalize();

   }


} // namespace user
