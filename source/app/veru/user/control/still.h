#pragma once


#include "veru/user/interaction/interaction.h"


namespace image { class image; }
namespace message { class message; }
namespace write_text { class text_out_array; }


namespace user
{


   enum enum_still_type : int
   {

      // Becomes text when the window is created.
      e_still_type_none = 0,
      e_still_type_text = 1,
      // Drawn like a text; holds the icon.
      e_still_type_icon = 2,
      e_still_type_image = 3,

   };


   // A label drawn by the framework: a text laid out once per text and font, a picture
   // enlarged to fit, or one of the drawing layer's stock icons. Focused, Return and Space raise
   // the click topic, so that a label can act as a link.
   class still :
      virtual public ::user::interaction
   {
   public:


      ::pointer < ::write_text::font > m_pfont;
      ::pointer < ::image::image > m_pimage;
      int m_ealign = 0x30;
      int m_estilltype = e_still_type_none;
      int m_estockicon = 0;
      ::pointer < ::windowing::icon > m_picon;
      ::pointer < ::write_text::text_out_array > m_ptextoutarray;
      ::string m_strLink;


      still();
      ~still() override;


      void install_message_routing(::channel * pchannel) override;

      virtual void set_alignment(int ealign);
      virtual void draw_image(::draw2d::graphics * pgraphics);
      // A frame look of its own: state colours, the picture at its size and the text after it.
      // The control's own drawing does not use it.
      virtual void draw_framed(::draw2d::graphics * pgraphics);
      virtual void set_text_color(unsigned int uColor, long long iState);
      virtual void layout_text(::draw2d::graphics * pgraphics);
      virtual void set_still_type(int estilltype);
      virtual int get_still_type();
      virtual void on_enter_still_type(int estilltype);
      virtual void on_exit_still_type(int estilltype);
      virtual ::windowing::icon * get_still_icon();
      virtual void get_client_rectangle(::rectangle_i32 & rectangle);
      virtual int get_numeric_id();
      // The border for the style; negative sides (the default) mean none.
      virtual ::rectangle_type < double > get_border(::user::style_base * pstyle);

      void set_image(::image::image * pimage);
      void set_text_font(::write_text::font * pfont);
      void set_link_text(const ::string & strLink);

      // The font: the control's own, else the style's.
      virtual ::pointer < ::write_text::font > get_font(::user::style_base * pstyle, ::enum_element eelement, int iState);
      ::pointer < ::write_text::font > get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState) override;

      void set_stock_icon(int estockicon) override;
      int get_stock_icon() override;
      bool has_link_text() override;
      void _001OnDraw(::draw2d::graphics * pgraphics) override;
      void on_layout_content(::draw2d::graphics * pgraphics) override;
      // Only points over the text's runs hit the control.
      ::pointer < ::item > hit_test_element(const ::point_i32 & point) override;
      void size_to_content(::draw2d::graphics * pgraphics) override;
      bool fit_to_text(::draw2d::graphics * pgraphics) override;
      void on_text_changed() override;
      void pre_translate_hook(::message::message * pmessage) override;

      void on_message_create(::message::message * pmessage);
      void on_message_key_down(::message::message * pmessage);


   protected:


      // The target of a picture drawn into the client: enlarged to fit, never shrunk, centred.
      static ::rectangle_i32 image_target(const ::size_i32 & sizeImage, const ::rectangle_i32 & rectangleClient);
      ::string element_text();


   };


   ::rectangle_type < double > to_double_rectangle(const ::rectangle_i32 & rectangle);


   // Places a rectangle inside another by alignment bits: 0x20 centre, 1 left, 8 right across;
   // 0x10 centre, 2 top, 4 bottom down; other bits leave that axis.
   ::rectangle_i32 align_rectangle(const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleOuter, int ealign);


   // The style's mode for the element: 2 or more makes the flat and framed looks half
   // transparent; 0 without a style.
   int style_mode(::user::style_base * pstyle, ::user::interaction * pinteraction);


   // The picture at its own size from the point, cut at the limit's right and bottom edges;
   // answers the picture's width, 0 when there is no picture to draw.
   int draw_image_cut(::draw2d::graphics * pgraphics, ::image::image * pimage, const ::point_i32 & point, const ::rectangle_i32 & rectangleLimit);


   // The keyboard click of a focused label or button: the click topic with the key message,
   // marked as the user's; true when a listener handled it.
   bool send_key_click_topic(::user::interaction * pinteraction, ::message::message * pmessage);


} // namespace user
