#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/function/function.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"
#include "veru/string/string.h"


namespace user { class activation_token; class mouse; }


namespace innate_ui
{


   class icon;


   // A native window of the operating system: a back-end implements the operations, which do
   // nothing at this level. Its work goes through the innate interface to the windowing.
   class window :
      virtual public ::particle
   {
   public:


      // The child windows, in creation order.
      ::pointer_array < ::innate_ui::window > m_windowa;


      window();
      ~window() override;


      virtual void create();
      virtual void create_child(::innate_ui::window * pwindowParent);
      // The native window and its children go. Not named destroy: that is the object model's
      // last step of a released object.
      virtual void destroy_window();
      virtual void center();
      virtual void show();
      // Before the window is closed for good; a back-end that destroys at once has nothing to do.
      virtual void hide();
      virtual void show_front(::user::activation_token * pactivationtoken);
      virtual void set_text(const ::string & str);
      virtual void set_position(const ::point_i32 & point);
      virtual void set_size(const ::size_i32 & size);
      // Sizes the window so that its client area gets the size.
      virtual void adjust_for_client_size(const ::size_i32 & size);
      virtual void set_icon(::innate_ui::icon * picon);
      // The window's system menu at the event's screen position.
      virtual void popup_system_menu(::user::mouse * pmouse);

      // Handed on to the system's innate interface.
      virtual void _main_send(const ::function < void() > & procedure);
      virtual void _main_post(const ::function < void() > & procedure);

      void post_to_self(const ::function < void() > & procedure) override;
      void post_to_self_b(const ::function < void() > & procedure) override;


   };


} // namespace innate_ui
