#pragma once


#include "veru/user/interaction/veru_interaction.h"


class payload;
namespace nano { namespace graphics { class device; } }
namespace user { class mouse; }


namespace micro
{


   class button;
   class main_window;
   class theme;


   // What every control and window of the built-in interface shares: a text, a rectangle in
   // its parent's coordinates, self-drawing with the theme, children drawn into the same
   // native window, and mouse buttons that make a press and a release on one child a click.
   class elemental :
      virtual public ::veru::user::interaction
   {
   public:


      ::string m_strText;
      ::rectangle_i32 m_rectangle;
      // 0 takes the theme's kind.
      int m_iFontKind = 3;


      elemental();
      ~elemental() override;


      virtual ::micro::theme * get_theme();
      virtual int get_font_kind();
      virtual ::micro::main_window * get_main_window();
      virtual void on_draw(::nano::graphics::device * pdevice);
      virtual void draw_background(::nano::graphics::device * pdevice);
      virtual void draw_foreground(::nano::graphics::device * pdevice);
      // The hovered child is drawn last, on top of its siblings.
      virtual void draw_children(::nano::graphics::device * pdevice);
      virtual void draw_child(::nano::graphics::device * pdevice, ::micro::elemental * pelementalChild);
      virtual void on_char(int iCharacter);
      // The child is appended: drawn last and hit first.
      virtual void add_element(::micro::elemental * pelementalChild);
      virtual ::micro::elemental * find_child(const ::atom & atom);
      virtual void fit_to_text();
      virtual long long get_button_count();
      virtual ::micro::button * get_button(long long iIndex);
      virtual void add_button(const ::string & strText, long long iResult, char chLetter);
      virtual void on_left_button_down_unhandled(::user::mouse * pmouse);
      virtual void on_left_button_up_unhandled(::user::mouse * pmouse);
      virtual void on_left_button_down(::user::mouse * pmouse);
      virtual void on_left_button_up(::user::mouse * pmouse);
      // The item payload holds the id of the clicked child; no mouse message for a key.
      virtual void on_click(const ::payload & payloadItem, ::user::mouse * pmouse);
      virtual void on_right_button_down_unhandled(::user::mouse * pmouse);
      virtual void on_right_button_up_unhandled(::user::mouse * pmouse);
      virtual void on_right_button_down(::user::mouse * pmouse);
      virtual void on_right_button_up(::user::mouse * pmouse);
      virtual void on_right_click(const ::payload & payloadItem, ::user::mouse * pmouse);
      virtual void on_context_menu(::user::mouse * pmouse);
      virtual void on_mouse_move(::user::mouse * pmouse);
      // Once, when the native window has been made.
      virtual void on_create();

      void draw(::nano::graphics::device * pdevice) override;
      ::rectangle_i32 get_client_rectangle() override;
      ::point_i32 element_to_window_offset() override;
      bool is_focusable() override;
      bool is_message_window() override;

      void set_rectangle(const ::rectangle_i32 & rectangle) override;
      void get_rectangle(::rectangle_i32 & rectangle) override;
      void redraw() override;

      long long finalize() override;


   protected:


      enum enum_press : int
      {

         e_press_focus_child,
         // A press on the bare background moves the window.
         e_press_drag_window,

      };


      // Enter and Space: the element that owns the window gets a click with this id.
      void click_by_key();
      void finalize_children();
      ::micro::elemental * elemental_child_at_mouse(::user::mouse * pmouse, int iHitKind);
      void left_button_press(::user::mouse * pmouse, int iHitKind, enum_press epress);
      void left_button_release(::user::mouse * pmouse, int iHitKind);
      void right_button_press(::user::mouse * pmouse, int iHitKind);
      void right_button_release(::user::mouse * pmouse, int iHitKind);


   };


} // namespace micro
