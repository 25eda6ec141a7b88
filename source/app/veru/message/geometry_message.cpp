#include "veru/message/geometry_message.h"


namespace message
{


   size::size() = default;


   size::~size() = default;


   reposition::reposition() = default;


   reposition::~reposition() = default;


   nc_hit_test::nc_hit_test() = default;


   nc_hit_test::~nc_hit_test() = default;


   window_pos::window_pos() = default;


   window_pos::~window_pos() = default;


   nc_calc_size::nc_calc_size() = default;


   nc_calc_size::~nc_calc_size() = default;


   scroll::scroll() = default;


   scroll::~scroll() = default;


} // namespace message
