#include "veru/user/interaction/element.h"

#include "veru/exception/interface_only.h"
#include "veru/message/message.h"
#include "veru/text/string_stream.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/veru_interaction.h"
#include "veru/windowing/veru_window.h"

#include <utility>


namespace user
{


   element::element() = default;


   element::~element() = default;


   void element::create_window()
   {

   }


   void element::create_child(::user::element * pelementParent)
   {

   }


   ::platform::application * element::get_context_application()
   {

      throw ::interface_only();

   }


   ::veru::user::interaction * element::veru_user_interaction()
   {

      return nullptr;

   }


   ::veru::windowing::window * element::veru_windowing_window()
   {

      return nullptr;

   }


   ::user::interaction_base * element::as_interaction_base()
   {

      return nullptr;

   }


   ::user::element * element::user_interaction()
   {

      return nullptr;

   }


   bool element::is_dialog_result_pending()
   {

      return false;

   }


   ::payload element::wait_dialog_result()
   {

      return {};

   }


   void element::set_dialog_result(const ::payload & payloadResult)
   {

   }


   ::payload element::get_dialog_result()
   {

      return {};

   }


   bool element::is_window_visible()
   {

      return false;

   }


   bool element::is_window_normal()
   {

      return true;

   }


   bool element::is_window_zoomed()
   {

      return false;

   }


   bool element::is_window_full_screen()
   {

      return false;

   }


   void element::window_minimize()
   {

   }


   void element::window_maximize()
   {

   }


   void element::window_restore()
   {

   }


   void element::window_close()
   {

   }


   void element::handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken)
   {

   }


   void element::on_close_request()
   {

   }


   void element::set_cursor(::enum_cursor ecursor)
   {

   }


   void element::set_mouse_capture()
   {

   }


   bool element::windowing_query()
   {

      return false;

   }


   bool element::has_mouse_capture()
   {

      return false;

   }


   void element::release_mouse_capture()
   {

   }


   void element::client_to_host(::point_i32 & point)
   {

   }


   void element::host_to_client(::point_i32 & point)
   {

   }


   bool element::window_point_conversion(::point_i32 & point)
   {

      return false;

   }


   void element::display(::enum_display edisplay, ::user::activation_token * pactivationtoken)
   {

   }


   void * element::get_default_window_procedure()
   {

      return nullptr;

   }


   void element::message_handler(::message::message * pmessage)
   {

      throw ::interface_only();

   }


   ::user::element * element::first_child()
   {

      return nullptr;

   }


   ::user::element * element::last_child()
   {

      return nullptr;

   }


   ::user::element * element::last_sibling()
   {

      return nullptr;

   }


   ::user::element * element::next_sibling(::user::element * pelementChild)
   {

      return nullptr;

   }


   ::user::element * element::next_sibling()
   {

      return nullptr;

   }


   ::user::element * element::previous_sibling(::user::element * pelementChild)
   {

      return nullptr;

   }


   ::user::element * element::previous_sibling()
   {

      return nullptr;

   }


   ::user::element * element::first_sibling()
   {

      return nullptr;

   }


   void element::track_mouse_leave()
   {

      throw ::interface_only();

   }


   void element::on_reposition()
   {

   }


   void element::on_element_destroyed()
   {

   }


   void element::destroy_window()
   {

   }


   void element::on_set_finish_task()
   {

      throw ::interface_only();

   }


   long long element::message_handler_entry(::message::message * pmessage)
   {

      return 0;

   }


   long long element::route_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point)
   {

      return 0;

   }


   void element::pre_translate_message(::message::message * pmessage)
   {

   }


   void element::post_message(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      throw ::interface_only();

   }


   bool element::has_window()
   {

      return false;

   }


   bool element::is_ascendant_of(::user::element * pelement)
   {

      return false;

   }


   bool element::is_parent_of(::user::element * pelement)
   {

      return false;

   }


   bool element::has_id()
   {

      throw ::interface_only();

   }


   ::atom element::get_id()
   {

      throw ::interface_only();

   }


   void element::set_rectangle(const ::rectangle_i32 & rectangle)
   {

   }


   void element::set_position(const ::point_i32 & point)
   {

   }


   void element::set_size(const ::size_i32 & size)
   {

   }


   void element::redraw()
   {

   }


   ::string & element::get_window_text_ex(::string & str, long long iOption)
   {

      throw ::interface_only();

   }


   bool element::is_visible_in_layout_state()
   {

      return true;

   }


   bool element::is_point_inside(const ::point_i32 & point)
   {

      return false;

   }


   ::user::element * element::get_child_at(const ::point_i32 & point)
   {

      throw ::interface_only();

   }


   void element::open_link(const ::string & strLink, const ::string & strTarget)
   {

      throw ::interface_only();

   }


   void element::add_child(::veru::user::interaction * pinteractionChild)
   {

      throw ::interface_only();

   }


   void element::erase_child(::veru::user::interaction * pinteractionChild)
   {

      throw ::interface_only();

   }


   void element::erase_child(::user::element * pelementChild)
   {

      throw ::interface_only();

   }


   ::user::element * element::get_host_or_self()
   {

      return nullptr;

   }


   ::user::element * element::get_parent()
   {

      throw ::interface_only();

   }


   ::user::element * element::get_top_level()
   {

      throw ::interface_only();

   }


   bool element::is_top_level()
   {

      return false;

   }


   void element::set_visibility_flag(bool bVisible)
   {

      throw ::interface_only();

   }


   ::user::element * element::window()
   {

      return nullptr;

   }


   ::string element::get_main_name()
   {

      throw ::interface_only();

   }


   ::string element::get_style_integer_1_text()
   {

      return {};

   }


   bool element::on_before_enter_iconic()
   {

      return true;

   }


   bool element::on_before_enter_normal()
   {

      return true;

   }


   bool element::on_before_enter_zoomed()
   {

      return true;

   }


   bool element::on_before_enter_full_screen()
   {

      return true;

   }


   bool element::on_before_enter_appearance()
   {

      return true;

   }


   void element::on_after_enter_iconic()
   {

   }


   void element::on_after_enter_normal()
   {

   }


   void element::on_after_enter_zoomed()
   {

   }


   void element::on_after_enter_full_screen()
   {

   }


   void element::on_after_enter_appearance()
   {

   }


   bool element::on_before_exit_iconic()
   {

      return true;

   }


   bool element::on_before_exit_normal()
   {

      return true;

   }


   bool element::on_before_exit_zoomed()
   {

      return true;

   }


   bool element::on_before_exit_full_screen()
   {

      return true;

   }


   bool element::on_before_exit_appearance()
   {

      return true;

   }


   void element::on_after_exit_iconic()
   {

   }


   void element::on_after_exit_normal()
   {

   }


   void element::on_after_exit_zoomed()
   {

   }


   void element::on_after_exit_full_screen()
   {

   }


   void element::_001OnAfterExitAppearance()
   {

   }


   double element::get_dpi()
   {

      return 96.0;

   }


   double element::get_density()
   {

      return 1.0;

   }


   void element::set_need_redraw(const ::rectangle_i32 * prectangle, long long iCount)
   {

   }


   void element::post_layout_and_redraw()
   {

   }


   void element::post_layout()
   {

   }


   void element::post_redraw()
   {

   }


   ::user::element * element::get_parent_element()
   {

      return nullptr;

   }


   bool element::is_keyboard_focusable()
   {

      return false;

   }


   bool element::keyboard_focus_OnKillFocus()
   {

      return true;

   }


   bool element::keyboard_focus_OnChildKillFocus()
   {

      return true;

   }


   bool element::takes_focus_on_click()
   {

      return false;

   }


   ::user::element * element::find_next_in_tree(::user::element * pelementStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent)
   {

      return nullptr;

   }


   ::user::element * element::get_host_window_of_thread()
   {

      return nullptr;

   }


   ::user::element * element::on_top_down_layout_child()
   {

      return nullptr;

   }


   void element::stamp_time_now()
   {

   }


   void element::set_text_composition(const ::string & strComposition)
   {

   }


   ::string element::get_text_composition()
   {

      return {};

   }


   void element::on_text_composition_message(int iMessage)
   {

   }


   void element::clear_text_composition(const ::string & strComposition)
   {

   }


   bool element::update_sequence_prepare()
   {

      return true;

   }


   bool element::update_sequence_allowed()
   {

      return true;

   }


   void element::update_sequence_run()
   {

   }


   bool element::has_scroll_bar_x()
   {

      return false;

   }


   bool element::has_scroll_bar_y()
   {

      return false;

   }


   ::user::check & element::check_part()
   {

      return m_checkPart;

   }


   ::user::text & element::text_part()
   {

      return m_textPart;

   }


   ::windowing::window * element::windowing_window()
   {

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow))
      {

         return nullptr;

      }

      return pwindow->windowing_window();

   }


   ::user::element * element::get_host()
   {

      return get_host_or_self();

   }


   void element::get_window_display(::enum_display & edisplay)
   {

      if (!is_window_visible())
      {

         edisplay = ::e_display_hide;

      }
      else if (is_window_full_screen())
      {

         edisplay = ::e_display_full_screen;

      }
      else if (is_window_zoomed())
      {

         edisplay = ::e_display_zoomed;

      }
      else
      {

         edisplay = is_window_normal() ? ::e_display_normal : ::e_display_iconic;

      }

   }


   bool element::defer_release_mouse_capture()
   {

      if (!has_mouse_capture())
      {

         trace_debug() << "::user::element::defer_release_mouse_capture !has_mouse_capture";

         return false;

      }

      trace_debug() << "::user::element::defer_release_mouse_capture has_mouse_capture going to release_mouse_capture";

      release_mouse_capture();

      return true;

   }


   ::string & element::get_window_text(::string & str)
   {

      return get_window_text_ex(str, 0);

   }


   bool element::is_this_visible()
   {

      return m_bThisVisible;

   }


   long long element::send_message(::message::message * pmessage)
   {

      return message_handler_entry(pmessage);

   }


   long long element::send_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point)
   {

      return route_message(emessage, wparam, lparam, point);

   }


   void element::post_message_0x880F(int iCode, long long lparam)
   {

      post_message(::e_message_simple_command, (unsigned long long) (long long) iCode, lparam);

   }


   bool element::is_descendant_of(::user::element * pelement)
   {

      return ::is_set(pelement) && pelement->is_ascendant_of(this);

   }


   bool element::is_child_of(::user::element * pelement)
   {

      return ::is_set(pelement) && pelement->is_parent_of(this);

   }


   void element::get_rectangle(::rectangle_i32 & rectangle)
   {

      auto pinteraction = veru_user_interaction();

      // An interaction that keeps this default would otherwise ask itself for ever.
      if (::is_null(pinteraction) || static_cast < ::user::element * >(pinteraction) == this)
      {

         rectangle = {};

         return;

      }

      pinteraction->get_rectangle(rectangle);

   }


   void element::get_window_rectangle(::rectangle_i32 & rectangle)
   {

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow) || static_cast < ::user::element * >(pwindow) == this)
      {

         rectangle = {};

         return;

      }

      pwindow->get_window_rectangle(rectangle);

   }


   void element::hide()
   {

      display(::e_display_hide);

   }


   void element::set_keyboard_focus()
   {

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow))
      {

         return;

      }

      auto pinteraction = dynamic_cast < ::veru::user::interaction * >(this);

      if (!pinteraction)
      {

         throw ::exception(::e_status(-2), "element should be at least a veru::user::interaction to get focus");

      }

      pwindow->set_focus_interaction(pinteraction);

   }


   bool element::run_update_sequence()
   {

      try
      {

         if (!update_sequence_allowed() || !update_sequence_prepare())
         {

            return false;

         }

         update_sequence_run();

         return true;

      }
      catch (...)
      {

         return false;

      }

   }


   ::string_stream & element::describe(::string_stream & stream)
   {

      stream << type_name();

      return stream;

   }


   ::trace_statement element::prepare_trace_statement(::trace_statement && statement)
   {

      statement << "usrintr ";

      describe(statement);

      return std::move(statement);

   }


} // namespace user
