#pragma once


#include "veru/user/interaction/interaction.h"


namespace image { class image; class image_list; }
namespace message { class message; }
namespace data { struct check_change; }


namespace user
{


   enum enum_button_style : int
   {

      // Becomes normal when the window is created.
      e_button_style_none = 0,
      e_button_style_normal = 1,
      // As normal; its preferred size ignores a stock icon.
      e_button_style_plain = 2,
      e_button_style_bitmap = 3,
      e_button_style_image_and_text = 4,
      e_button_style_check = 5,
      e_button_style_radio = 6,
      e_button_style_image_list = 7,

   };


   // The framework-drawn push button; by its style also a picture, check, radio or image-list
   // button. Return and Space raise the click topic; check and radio buttons change their check
   // on a click and on the release of Space.
   class button :
      virtual public ::user::interaction
   {
   public:


      // Pictures for the states, the normal one first.
      class bitmap :
         virtual public ::particle
      {
      public:


         ::pointer < ::image::image > m_pimage;
         ::pointer < ::image::image > m_pimageChecked;
         ::pointer < ::image::image > m_pimageFocus;
         ::pointer < ::image::image > m_pimageDisabled;
         ::pointer < ::image::image > m_pimageHover;


         bitmap();
         ~bitmap() override;


      };


      // Image lists and indices: normal, hover, pressed.
      class list :
         virtual public ::particle
      {
      public:


         ::pointer < ::image::image_list > m_pimagelistNormal;
         ::pointer < ::image::image_list > m_pimagelistHover;
         ::pointer < ::image::image_list > m_pimagelistPressed;
         int m_iIndexNormal = 0;
         int m_iIndexHover = 0;
         int m_iIndexPressed = 0;


         list();
         ~list() override;


      };


      // 0: the style's default alignment.
      int m_ealign = 0;
      int m_estyle = e_button_style_none;
      int m_estockicon = 0;
      ::pointer < ::user::button::bitmap > m_pbitmap;
      ::pointer < ::user::button::list > m_plist;


      button();
      ~button() override;


      void install_message_routing(::channel * pchannel) override;

      virtual void draw_check_face(::draw2d::graphics * pgraphics);
      virtual void draw_image_list(::draw2d::graphics * pgraphics);
      virtual void draw_bitmap(::draw2d::graphics * pgraphics);
      virtual void draw_image_and_content(::draw2d::graphics * pgraphics, bool bFace);
      virtual void draw_face(::draw2d::graphics * pgraphics);
      virtual void draw_content(::draw2d::graphics * pgraphics, const ::rectangle_i32 & rectangle);
      virtual void draw_normal(::draw2d::graphics * pgraphics);
      virtual ::color::color get_text_color();
      // A complete flat look: state fill and frame, the text centred with the picture before
      // it. No style selects it.
      virtual void draw_flat(::draw2d::graphics * pgraphics);
      virtual void set_style(int estyle);
      virtual void on_enter_style(int estyle);
      virtual void on_exit_style(int estyle);
      virtual int get_numeric_id();

      void _001OnDraw(::draw2d::graphics * pgraphics) override;
      void draw_background(::draw2d::graphics * pgraphics) override;
      bool on_click_generation(::item * pitem, ::message::mouse * pmouse) override;
      // A form's record hears the new check value before the redraw.
      void on_check_change(::data::check_change & change) override;
      bool has_image_list() override;
      ::pointer < ::write_text::font > get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState) override;
      ::size_type < double > get_preferred_size(::draw2d::graphics * pgraphics) override;
      void on_text_changed() override;
      bool fit_to_text(::draw2d::graphics * pgraphics) override;
      void set_stock_icon(int estockicon) override;
      int get_stock_icon() override;
      // 2 hovered, 4 disabled, 0x20 focused.
      int get_user_state() override;
      // The button refuses the focus where the windowing draws its own look.
      bool can_take_keyboard_focus() override;

      void on_message_create(::message::message * pmessage);
      void on_message_left_button_double_click(::message::message * pmessage);
      void on_message_key_down(::message::message * pmessage);
      void on_message_key_up(::message::message * pmessage);

      // Another button in this one's context.
      ::pointer < ::subparticle > clone() override;


   protected:


      bool m_bKeyUpHandler = false;


      bool is_checked();
      // A check button toggles, a radio button becomes checked, as the user's change.
      void change_check_by_style();
      // The windowing's flag: the flat checked look; false on Windows.
      bool windowing_flag();
      // The state's picture of the record, else the normal one; null without one.
      ::image::image * current_picture();
      // Shrunk to fit, never enlarged.
      static double picture_scale(const ::size_type < int > & sizeImage, const ::size_i32 & sizeTarget);


   };


   // A button initialised with the context.
   ::pointer < ::user::interaction > new_button(::particle * pparticleContext);


} // namespace user
