#include "veru/appearance/appearance.h"


namespace appearance
{


   appearance::appearance() = default;
   appearance::~appearance() = default;
   void appearance::set_window(::user::interaction * puserinteraction) { m_puserinteractionWindow = puserinteraction; }
   void appearance::set_interaction(::user::interaction *) {}
   ::size_type < int > appearance::get_preferred_size(::draw2d::graphics *) { return {}; }
   void appearance::on_layout(::draw2d::graphics *) {}
   void appearance::on_draw(::draw2d::graphics *) {}
   bool appearance::on_mouse_enter(const ::point_type < int > &, long long) { return false; }
   bool appearance::on_mouse_leave() { return false; }
   bool appearance::on_button_down(long long, const ::point_type < int > &, long long, bool) { return false; }
   bool appearance::on_button_up(long long, const ::point_type < int > &, long long) { return false; }
   bool appearance::on_mouse_move(const ::point_type < int > &, bool, long long) { return false; }
   bool appearance::on_mouse_wheel(const ::point_type < int > &, double, double) { return false; }
   bool appearance::on_key_down(long long, long long, long long, const ::string &) { return false; }
   bool appearance::on_key_up(long long, long long, long long) { return false; }
   bool appearance::on_character(unsigned int) { return false; }
   bool appearance::consumes_click() { return false; }
   long long appearance::get_schema_style(int) { return 0; }
   bool appearance::keeps_last_frame(::draw2d::graphics *) { return false; }


} // namespace appearance
