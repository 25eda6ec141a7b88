#include "veru/nanoui/color_wheel.h"


namespace nanoui
{


   ColorWheel::ColorWheel(::nanoui::Widget * pwidgetParent, const ::color::hls & hls) :
      ::nanoui::Widget(pwidgetParent)
   {

      m_hls = hls;

   }


   ColorWheel::~ColorWheel() = default;


   bool ColorWheel::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool, long long)
   {

      if (!m_bEnabled || iButton != e_mouse_button_left)
      {

         return false;

      }

      return bDown ? on_mouse_down(point) : on_mouse_up(point);

   }


   bool ColorWheel::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      if (on_mouse_drag(point))
      {

         return true;

      }

      return ::nanoui::Widget::mouse_motion_event(point, sizeRelative, bButton, iModifiers);

   }


   ::size_type < int > ColorWheel::preferred_size(::nano2d::context *, bool)
   {

      return { 100, 100 };

   }


   void ColorWheel::draw(::nano2d::context * pcontext)
   {

      ::nanoui::Widget::draw(pcontext);

      if (!visible())
      {

         return;

      }

      m_rectangle = { (float) m_point.x, (float) m_point.y, (float) (m_point.x + m_size.cx), (float) (m_point.y + m_size.cy) };

      draw_wheel(pcontext);

   }


   void ColorWheel::capture_mouse()
   {

      set_mouse_capture();

   }


   void ColorWheel::release_mouse()
   {

      release_mouse_capture();

   }


   void ColorWheel::request_redraw()
   {

      set_need_redraw();

      post_redraw();

   }


} // namespace nanoui
