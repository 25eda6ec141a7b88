#include "veru/graphics/color_selector.h"


namespace graphics
{


   color_selector::color_selector() = default;


   color_selector::~color_selector() = default;


   void color_selector::set_hls(const ::color::hls & hls)
   {

      m_hls = hls;

   }


   ::color::hls color_selector::get_hls()
   {

      return m_hls;

   }


   void color_selector::on_hls_changed()
   {

   }


} // namespace graphics
