#pragma once


#include "veru/message/enum_scroll_command.h"
#include "veru/user/interaction/interaction.h"


namespace user
{


   class scroll_bar;


   // One axis's scrolling record of one layout state, in client pixels.
   struct scroll_state
   {

      double m_dStart = 0.0;
      double m_dEnd = 0.0;
      double m_dPosition = 0.0;
      double m_dSpare = 0.0;
      // The client extent of the design state.
      double m_dPage = 0.0;
      double m_dLine = 0.0;
      double m_dWheel = 0.0;
      double m_dThickness = 0.0;
      bool m_bNeeded = false;
      // A scroll bar may be made for the axis.
      bool m_bEnabled = false;

   };


   // An axis's records for every layout state; shared with the axis's scroll bar.
   class scroll_layout :
      virtual public ::particle
   {
   public:


      ::user::scroll_state m_scrollstatea[::user::e_layout_count];


      scroll_layout();
      ~scroll_layout() override;


      ::user::scroll_state & state(::user::enum_layout elayout) { return m_scrollstatea[elayout]; }

      // The states from the sketch up to the given one.
      void set_position(double dPosition, ::user::enum_layout elayout);
      void set_spare(double dSpare, ::user::enum_layout elayout);
      void set_extent(int iSize, ::user::enum_layout elayout);
      // Alike in every state: a recompute copies a state's record into those below it, so a
      // flag set in one state alone is lost to the first recompute of a higher one.
      void set_enabled(bool bEnabled);
      // The record into the given state and every one below it.
      void store(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout);
      // Between the start and the end less the page; the start when the content is shorter
      // than the page.
      void constrain_position(double & dPosition, ::user::enum_layout elayout) const;
      void copy_state(::user::enum_layout elayoutTarget, ::user::enum_layout elayoutSource);


   };


   class scroll_base_x :
      virtual public ::user::interaction
   {
   public:


      ::pointer < ::user::scroll_bar > m_pscrollbarX;
      ::pointer < ::user::scroll_layout > m_pscrolllayoutX;


      scroll_base_x();
      ~scroll_base_x() override;


      virtual double get_scroll_offset_x(::user::enum_layout elayout);
      virtual void set_scroll_offset_x(double dx, ::user::enum_layout elayout);
      virtual void set_scroll_spare_x(double dx, ::user::enum_layout elayout);
      virtual void constrain_scroll_position_x(double & dx, ::user::enum_layout elayout);
      virtual int get_scroll_bar_thickness_x(::user::enum_layout elayout);
      virtual ::user::scroll_state get_horizontal_scroll_state(::user::enum_layout elayout);
      virtual void set_horizontal_scroll_state(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout);

      // Sent at once to the element itself; the position is left out when it is none.
      virtual void send_scroll_message_x(::enum_scroll_command ecommand, double dPosition);
      virtual void scroll_line_back_x();
      virtual void scroll_line_forward_x();
      virtual void scroll_page_back_x();
      virtual void scroll_page_forward_x();
      virtual void scroll_to_position_x(int iPosition);
      // The bar through the factory, once; throws when no bar is registered.
      virtual bool create_scroll_bar_x();
      virtual void defer_create_scroll_bar_x(::user::enum_layout elayout);
      // Along the bottom, short of the corner, while the axis is needed; hidden otherwise.
      virtual void layout_scroll_bar_x(::user::enum_layout elayout);
      void on_scroll_message_x(::message::message * pmessage);


   };


   class scroll_base_y :
      virtual public ::user::interaction
   {
   public:


      ::pointer < ::user::scroll_bar > m_pscrollbarY;
      ::pointer < ::user::scroll_layout > m_pscrolllayoutY;


      scroll_base_y();
      ~scroll_base_y() override;


      virtual double get_scroll_offset_y(::user::enum_layout elayout);
      virtual void set_scroll_offset_y(double dy, ::user::enum_layout elayout);
      virtual void set_scroll_spare_y(double dy, ::user::enum_layout elayout);
      virtual void constrain_scroll_position_y(double & dy, ::user::enum_layout elayout);
      virtual int get_scroll_bar_thickness_y(::user::enum_layout elayout);
      virtual ::user::scroll_state get_vertical_scroll_state(::user::enum_layout elayout);
      virtual void set_vertical_scroll_state(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout);

      virtual void send_scroll_message_y(::enum_scroll_command ecommand, double dPosition);
      virtual void scroll_line_back_y();
      virtual void scroll_line_forward_y();
      virtual void scroll_page_back_y();
      virtual void scroll_page_forward_y();
      virtual void scroll_to_position_y(int iPosition);
      virtual bool create_scroll_bar_y();
      virtual void defer_create_scroll_bar_y(::user::enum_layout elayout);
      // Along the right edge, short of the corner, while the axis is needed; hidden otherwise.
      virtual void layout_scroll_bar_y(::user::enum_layout elayout);
      void on_scroll_message_y(::message::message * pmessage);
      // Wheel notches and Page Up/Down go through the bar while the axis has one to show.
      void on_scroll_mouse_wheel(::message::message * pmessage);
      void on_scroll_key_down(::message::message * pmessage);
      // The line step and the wheel step, alike in every state.
      virtual void set_scroll_steps(double dLine, double dWheel);
      virtual int get_wheel_step();


   };


   // Both axes of an element whose content may exceed its client area, their bars, the corner
   // between them and, when switched on, scrolling by dragging the content.
   class scroll_base :
      virtual public ::user::scroll_base_x,
      virtual public ::user::scroll_base_y
   {
   public:


      // Dragging the content scrolls it; read when the element is created.
      bool m_bDragScroll = false;


      scroll_base();
      ~scroll_base() override;


      void install_message_routing(::channel * pchannel) override;
      long long finalize() override;

      void get_scroll_offset(::user::enum_layout elayout, double & dx, double & dy) override;
      // Both axes of the state and those below it, then the interaction's bookkeeping.
      void set_scroll_offset(double dx, double dy, ::user::enum_layout elayout) override;
      virtual void constrain_scroll_offset(double & dx, double & dy, ::user::enum_layout elayout);
      virtual ::size_type < double > get_total_size(::user::enum_layout elayout);
      virtual void set_total_size(const ::size_i32 & size, ::user::enum_layout elayout);
      // Truncated toward zero to whole pixels.
      virtual void set_total_size(const ::size_type < double > & size, ::user::enum_layout elayout);
      // Whether each axis is needed, its page and its bar thickness, into the state and those
      // below it.
      void update_scroll_layout(::user::enum_layout elayout) override;
      virtual bool has_horizontal_scroll_bar(::user::enum_layout elayout);
      virtual bool has_vertical_scroll_bar(::user::enum_layout elayout);
      virtual void on_update_scroll_bars(::user::enum_layout elayout);
      // The bars are laid out again whenever the offset changes.
      void on_scroll_offset_change(::user::enum_layout elayout) override;
      // The client rectangle where the element's own scroll offset puts it: its children and
      // its drawing are in scrolled content coordinates, so the bars and the corner are placed
      // in it to stay at the visible edges.
      virtual ::rectangle_i32 get_scrolled_client_rectangle(::user::enum_layout elayout);
      // The client rectangle less both bars' thickness, shown or not.
      virtual ::rectangle_i32 get_scroll_client_rectangle(::user::enum_layout elayout);
      // The client area less the shown bars, and the whole content.
      ::rectangle_type < double > & get_item_rectangle(::rectangle_type < double > & rectangle, ::item * pitem, int iLayoutState) override;
      virtual bool get_offset_rectangle(::rectangle_i32 & rectangle);
      // The square between two shown bars.
      virtual void draw_scroll_corner(::draw2d::graphics * pgraphics);
      void on_scroll_create(::message::message * pmessage);
      // The content item: its drag starts at the scroll offset and moves it, within the content.
      bool drag_start(::point_i32 & point, ::user::mouse * pmouse, ::item * pitem) override;
      bool drag_shift(::item * pitem, ::user::mouse * pmouse) override;
      // The layout pass carries both axes' records down the states with the element's own.
      void sketch_to_lading() override;
      void lading_to_layout(bool & bPositionChanged, bool & bVisualChanged) override;
      void layout_to_design() override;


   };


} // namespace user
