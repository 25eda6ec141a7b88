#pragma once


#include "veru/nanoui/in_place_edit_mapper.h"


namespace led_design_test
{


   // Item coordinates are widget pixels, as the toolkit's own mapper copies them.
   class identity_mapper :
      public ::nanoui::in_place_edit_mapper
   {
   };


} // namespace led_design_test
