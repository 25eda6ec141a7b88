#pragma once


#include "veru/atom/atom.h"
#include "veru/micro/elemental.h"
#include "veru/user/frame/frame_interaction.h"


namespace micro
{


   // The top-level window of the built-in interface: an element tree in a frame with its own
   // native window. Position, size and visibility belong to the native window; drawing, children
   // and clicks to the tree. It pairs the presses and releases of the mouse buttons on its
   // children into clicks.
   class main_window :
      virtual public ::micro::elemental,
      virtual public ::veru::user::frame_interaction
   {
   public:


      ::atom m_atomLeftPress;
      ::atom m_atomLeftRelease;
      ::atom m_atomRightPress;
      ::atom m_atomRightRelease;


      main_window();
      ~main_window() override;


      ::micro::main_window * get_main_window() override;

      bool run() override;
      // Shown inside another element's tree, it has no native window of its own to show.
      void defer_show_window() override;
      void hide() override;
      // The title is the window's "main_window.title" property.
      ::string & get_window_text(::string & str) override;
      // The move and size entries of the system menu start here; the rest is the interaction's.
      void handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken) override;
      ::point_i32 element_to_window_offset() override;
      void set_position(const ::point_i32 & point) override;
      void get_window_rectangle(::rectangle_i32 & rectangle) override;


   };


} // namespace micro
