#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/message/check.h"
#include "veru/message/command_update_target.h"
#include "veru/message/enum_message.h"
#include "veru/message/text.h"
#include "veru/object/object.h"
#include "veru/payload/payload.h"
#include "veru/timer/timer_callback.h"
#include "veru/user/interaction/enum_display.h"


class string_stream;
class trace_statement;
enum enum_cursor : int;
namespace message { class message; }
namespace veru::user { class interaction; }
namespace veru::windowing { class window; }
namespace windowing { class window; }


namespace user
{


   class activation_token;
   class interaction_base;


   // The interface of every interface element: most operations do nothing, answer null or
   // false, or raise interface_only until an element or window class supplies them. The
   // element keeps no link of its own to a window, parent or child; lookups answer elements.
   class element :
      virtual public ::object,
      virtual public ::user::command_update_target,
      virtual public ::timer_callback
   {
   public:


      // Answered by is_this_visible; only the implementing classes write it.
      bool m_bThisVisible = false;
      // With e_style_data_own_style the element brings its own style: no default one is made for it.
      unsigned int m_uStyleData = 0;
      static constexpr unsigned int e_style_data_own_style = 1u << 1;
      // Every element can carry a check state and a text.
      ::user::check m_checkPart;
      ::user::text m_textPart;


      element();
      ~element() override;


      // Creation and casts.
      virtual void create_window();
      virtual void create_child(::user::element * pelementParent);
      virtual ::user::check & check_part();
      virtual ::user::text & text_part();
      virtual ::platform::application * get_context_application();
      virtual ::veru::user::interaction * veru_user_interaction();
      virtual ::veru::windowing::window * veru_windowing_window();
      virtual ::user::interaction_base * as_interaction_base();
      // A window answers its root interaction.
      virtual ::user::element * user_interaction();
      virtual ::windowing::window * windowing_window();
      virtual ::user::element * get_host();

      // The small dialogs keep a result.
      virtual bool is_dialog_result_pending();
      virtual ::payload wait_dialog_result();
      virtual void set_dialog_result(const ::payload & payloadResult);
      virtual ::payload get_dialog_result();

      // Window state.
      virtual bool is_window_visible();
      virtual bool is_window_normal();
      virtual bool is_window_zoomed();
      virtual bool is_window_full_screen();
      virtual void window_minimize();
      virtual void window_maximize();
      virtual void window_restore();
      virtual void window_close();
      virtual void get_window_display(::enum_display & edisplay);
      virtual void handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken);
      virtual void on_close_request();
      virtual void set_cursor(::enum_cursor ecursor);

      // Mouse capture.
      virtual void set_mouse_capture();
      virtual bool windowing_query();
      virtual bool has_mouse_capture();
      virtual void release_mouse_capture();
      // Releases the capture only when this very element holds it.
      virtual bool defer_release_mouse_capture();

      // Coordinates, display and text.
      virtual void client_to_host(::point_i32 & point);
      virtual void host_to_client(::point_i32 & point);
      virtual bool window_point_conversion(::point_i32 & point);
      virtual void display(::enum_display edisplay, ::user::activation_token * pactivationtoken = nullptr);
      virtual ::string & get_window_text(::string & str);
      virtual void * get_default_window_procedure();

      virtual void message_handler(::message::message * pmessage);
      virtual bool is_this_visible();

      // The tree.
      virtual ::user::element * first_child();
      virtual ::user::element * last_child();
      virtual ::user::element * last_sibling();
      virtual ::user::element * next_sibling(::user::element * pelementChild);
      virtual ::user::element * next_sibling();
      virtual ::user::element * previous_sibling(::user::element * pelementChild);
      virtual ::user::element * previous_sibling();
      virtual ::user::element * first_sibling();

      virtual void track_mouse_leave();
      virtual void on_reposition();
      virtual void on_element_destroyed();

      virtual void destroy_window();
      virtual void on_set_finish_task();

      // Messages.
      virtual long long send_message(::message::message * pmessage);
      virtual long long send_message(::enum_message emessage, unsigned long long wparam = 0, long long lparam = 0, const ::point_i32 & point = {});
      virtual long long message_handler_entry(::message::message * pmessage);
      virtual long long route_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point);
      virtual void pre_translate_message(::message::message * pmessage);
      virtual void post_message(::enum_message emessage, unsigned long long wparam, long long lparam);
      virtual void post_message_0x880F(int iCode, long long lparam);
      virtual bool has_window();

      // Tree relations: the questions asked of the other element, and the forms that ask them.
      virtual bool is_ascendant_of(::user::element * pelement);
      virtual bool is_parent_of(::user::element * pelement);
      virtual bool is_descendant_of(::user::element * pelement);
      virtual bool is_child_of(::user::element * pelement);

      // Identity and geometry.
      virtual bool has_id();
      virtual ::atom get_id();
      virtual void set_rectangle(const ::rectangle_i32 & rectangle);
      virtual void set_position(const ::point_i32 & point);
      virtual void set_size(const ::size_i32 & size);
      virtual void redraw();
      virtual void get_rectangle(::rectangle_i32 & rectangle);
      virtual void get_window_rectangle(::rectangle_i32 & rectangle);

      virtual ::string & get_window_text_ex(::string & str, long long iOption);

      // Children.
      virtual bool is_visible_in_layout_state();
      virtual bool is_point_inside(const ::point_i32 & point);
      virtual ::user::element * get_child_at(const ::point_i32 & point);
      virtual void open_link(const ::string & strLink, const ::string & strTarget);
      virtual void add_child(::veru::user::interaction * pinteractionChild);
      virtual void erase_child(::veru::user::interaction * pinteractionChild);
      virtual void erase_child(::user::element * pelementChild);
      virtual ::user::element * get_host_or_self();

      // Parents and owners.
      virtual ::user::element * get_parent();
      virtual ::user::element * get_top_level();
      virtual bool is_top_level();
      virtual void set_visibility_flag(bool bVisible);
      virtual ::user::element * window();
      virtual ::string get_main_name();
      // The context's text for the first style integer; none here.
      virtual ::string get_style_integer_1_text();

      // Appearance transitions: the before hooks may refuse.
      virtual bool on_before_enter_iconic();
      virtual bool on_before_enter_normal();
      virtual bool on_before_enter_zoomed();
      virtual bool on_before_enter_full_screen();
      virtual bool on_before_enter_appearance();
      virtual void on_after_enter_iconic();
      virtual void on_after_enter_normal();
      virtual void on_after_enter_zoomed();
      virtual void on_after_enter_full_screen();
      virtual void on_after_enter_appearance();
      virtual bool on_before_exit_iconic();
      virtual bool on_before_exit_normal();
      virtual bool on_before_exit_zoomed();
      virtual bool on_before_exit_full_screen();
      virtual bool on_before_exit_appearance();
      virtual void on_after_exit_iconic();
      virtual void on_after_exit_normal();
      virtual void on_after_exit_zoomed();
      virtual void on_after_exit_full_screen();
      virtual void _001OnAfterExitAppearance();

      // Scale, redraw and layout.
      virtual double get_dpi();
      virtual double get_density();
      virtual void set_need_redraw(const ::rectangle_i32 * prectangle, long long iCount);
      virtual void post_layout_and_redraw();
      virtual void post_layout();
      virtual void post_redraw();
      virtual void hide();
      virtual ::user::element * get_parent_element();

      // Keyboard focus.
      virtual bool is_keyboard_focusable();
      virtual bool keyboard_focus_OnKillFocus();
      virtual bool keyboard_focus_OnChildKillFocus();
      // The selection test of find_next_in_tree.
      virtual bool takes_focus_on_click();
      virtual ::user::element * find_next_in_tree(::user::element * pelementStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent);
      virtual void set_keyboard_focus();
      virtual ::user::element * get_host_window_of_thread();
      virtual ::user::element * on_top_down_layout_child();
      virtual void stamp_time_now();

      // Text composition of the input method.
      virtual void set_text_composition(const ::string & strComposition);
      virtual ::string get_text_composition();
      virtual void on_text_composition_message(int iMessage);
      virtual void clear_text_composition(const ::string & strComposition);

      // The update sequence: allowed, then prepared, then run.
      virtual bool run_update_sequence();
      virtual bool update_sequence_prepare();
      virtual bool update_sequence_allowed();
      virtual void update_sequence_run();
      virtual bool has_scroll_bar_x();
      virtual bool has_scroll_bar_y();

      // The element's part of a trace line: its type name.
      virtual ::string_stream & describe(::string_stream & stream);
      // Every trace line of an element starts with "usrintr " and its description.
      ::trace_statement prepare_trace_statement(::trace_statement && statement) override;


   };


} // namespace user
