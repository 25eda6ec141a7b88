#include "veru/user/interaction/display_name.h"

#include <gtest/gtest.h>


TEST(DisplayName, NamedValuesAndTheUnknownForm)
{

   struct display_name_case { ::enum_display edisplay; const char * pszName; };

   const display_name_case casea[] =
   {
      { ::e_display_hide, "e_display_hide" },
      { ::e_display_undefined, "e_display_undefined" },
      { ::e_display_default, "e_display_default" },
      { ::e_display_full_right, "e_display_full_right" },
      { (::enum_display) 0x50000, "unknown e_display 327680" },
      { (::enum_display) -5, "unknown e_display -5" },
   };

   for (auto & displaynamecase : casea)
   {

      EXPECT_STREQ(displaynamecase.pszName, ::display_name(displaynamecase.edisplay).c_str());

   }

}
