#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/user/enum_display.h"
#include "veru/windowing/window_base.h"

#include <memory>


namespace image { class image; }
namespace user { class interaction; }


namespace windowing
{


   class graphics_thread;


   // The native window behind one top-level interaction: its graphics thread draws the
   // interaction's frame into a buffer picture that the windowing back-end shows in the
   // native window; the back-end hands the window's input to the interaction.
   class window :
      virtual public ::windowing::window_base
   {
   public:


      // The interaction owns its window; the pointer goes before the interaction does.
      ::user::interaction * m_pinteractionHost = nullptr;
      ::pointer < ::image::image > m_pimageBuffer;
      ::enum_display m_edisplay = ::e_display_none;
      std::unique_ptr < ::windowing::graphics_thread > m_pgraphicsthread;


      window();
      ~window() override;


      // A state in which the window is on the screen.
      static bool is_shown_display(::enum_display edisplay);


      // The native window on the rectangle (screen pixels), not shown yet, drawing on request.
      virtual void create_host_window(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle);
      // One frame: the interaction draws into the buffer under its lock, then the screen shows it.
      virtual void do_graphics();
      // Shows the finished buffer in the native window; nothing without one.
      virtual void update_screen(::image::image * pimage);
      // Ends the drawing; the back-end then lets go of the native window.
      virtual void destroy_host_window();

      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken = nullptr) override;
      bool is_window_visible() override;
      // Wakes the graphics thread for one frame.
      void post_redraw() override;


   };


} // namespace windowing
