#pragma once


#include "veru/message/enum_scroll_command.h"
#include "veru/user/interaction/interaction.h"


namespace user
{


   class scroll_layout;


   // The bar of one axis of a scrolling element: a track with a thumb that shows the page
   // within the content. It reads the owner's records through the shared scroll layout and
   // asks the owner to move through scroll messages.
   class scroll_bar :
      virtual public ::user::interaction
   {
   public:


      // 0 horizontal, 1 vertical.
      int m_eorientation = 0;
      ::pointer < ::user::scroll_layout > m_pscrolllayout;
      ::pointer < ::user::interaction > m_puserinteractionOwner;
      // While the thumb is dragged: how far from the thumb's start it was taken.
      bool m_bThumbDrag = false;
      int m_iThumbGrip = 0;
      double m_dThumbPosition = 0.0;


      scroll_bar();
      ~scroll_bar() override;


      void install_message_routing(::channel * pchannel) override;

      // A scroll message of the id, with the position unless it is none, sent at once.
      static void send_scroll_message(::user::interaction * pinteraction, ::enum_message emessage, ::enum_scroll_command ecommand, double dPosition);

      // The owner receives the axis's scroll message with the command and the position.
      virtual void scroll_command(::enum_scroll_command ecommand, double dPosition);
      // The style's bar thickness metric for the element; 0 when its style has none.
      static int style_thickness(::user::interaction * pinteraction);
      // The thickness the owner leaves for the bar in a layout state.
      virtual double get_thickness(::user::enum_layout elayout);

      // Along the bar: the track's length, the thumb's start and length, in client pixels.
      virtual int track_length();
      virtual void get_thumb(int & iStart, int & iLength);
      virtual ::rectangle_i32 get_thumb_rectangle();
      // The content position whose thumb starts at the given pixel of the track.
      virtual double position_at_thumb_start(int iStart);

      void _001OnDraw(::draw2d::graphics * pgraphics) override;

      void on_message_left_button_down(::message::message * pmessage);
      void on_message_mouse_move(::message::message * pmessage);
      void on_message_left_button_up(::message::message * pmessage);

      long long finalize() override;


   protected:


      int along(const ::point_i32 & point) const { return m_eorientation == 0 ? point.x : point.y; }


   };


} // namespace user
