#pragma once


#include "veru/task/time.h"
#include "veru/user/interaction/interaction.h"


namespace aura { class draw_context; }
namespace message { class message; }
namespace data { struct check_change; }


namespace user
{


   enum enum_check_box_style : int
   {

      // A square box at the left, the label to its right; any other value draws so too.
      e_check_box_style_box = 0,
      // A filled circle whose colour tells the value.
      e_check_box_style_dot = 1,
      // An on/off switch animated after each toggle.
      e_check_box_style_switch = 2,

   };


   // The switch's track: a and c the even-trimmed sizes, W the track width, T its rectangle.
   struct check_box_switch_geometry
   {

      int a = 0;
      int c = 0;
      int W = 0;
      ::rectangle_i32 T;

   };


   // The framework-drawn check control: a click toggles its check value and starts the switch's
   // animation; a change is published to its listeners. An id "application://name" binds the
   // value to the application's property of that name.
   class check_box :
      virtual public ::user::interaction
   {
   public:


      int m_estyle = e_check_box_style_box;
      ::veru::time m_timeToggle;
      double m_dSwitchPosition = 0.0;
      ::veru::time m_timeAnimation{ 0, 300'000'000 };


      check_box();
      ~check_box() override;


      void install_message_routing(::channel * pchannel) override;

      virtual void draw_style_box(::draw2d::graphics * pgraphics);
      virtual void draw_style_dot(::draw2d::graphics * pgraphics);
      virtual void draw_style_switch(::draw2d::graphics * pgraphics);

      void _001OnDraw(::draw2d::graphics * pgraphics) override;
      bool on_click(::item * pitem, ::message::mouse * pmouse) override;
      void on_timer(::timer * ptimer) override;
      void on_check_change(::data::check_change & change) override;
      ::enum_element get_padding_element() override;

      void on_message_create(::message::message * pmessage);
      void on_message_left_button_double_click(::message::message * pmessage);

      // Another check box in this one's context.
      ::pointer < ::subparticle > clone() override;

      // The rest of an id that begins with "application://" in any case; false for another id.
      static bool application_property_name(const ::string & strId, ::string & strName);
      // Empty (a and c zero) when nothing is drawn.
      static check_box_switch_geometry switch_geometry(int w, int h);


   protected:


      void request_redraw();
      // The start of the box and switch looks: null when the style drew the box; else the
      // context, filled, that the look makes current.
      ::aura::draw_context * begin_look(::draw2d::graphics * pgraphics, ::aura::draw_context & drawcontext);
      // Binds the check to the application's property container under the name.
      void bind_to_application(const ::string & strName);


   };


   // A check box initialised with the context; null when it cannot be allocated.
   ::pointer < ::user::interaction > new_check_box(::particle * pparticleContext);


} // namespace user
