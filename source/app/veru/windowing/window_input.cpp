#include "veru/windowing/window.h"


namespace windowing
{


   bool window::hands_input_to_appearance()
   {

      return false;

   }


   void window::on_top_band_right_click(::message::mouse *)
   {

   }


} // namespace windowing
