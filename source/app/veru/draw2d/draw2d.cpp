#include "veru/draw2d/draw2d.h"


namespace draw2d
{


   draw2d::draw2d() = default;


   draw2d::~draw2d() = default;


   ::string draw2d::write_text_implementation_name()
   {

      return "write_text";

   }


   void draw2d::adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

   }


   bool draw2d::enter_os_data_lock(::draw2d::graphics * pgraphics)
   {

      return false;

   }


   void draw2d::leave_os_data_lock(::draw2d::graphics * pgraphics)
   {

   }


} // namespace draw2d
