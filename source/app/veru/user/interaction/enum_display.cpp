#include "veru/user/interaction/enum_display.h"


::enum_display normal_display(::enum_display edisplay)
{

   const int iValue = (int) edisplay;

   if (iValue <= 0)
   {

      return ::e_display_none;

   }

   if (iValue <= (int) ::e_display_down)
   {

      return edisplay;

   }

   if (iValue < (int) ::e_display_default)
   {

      return ::e_display_normal;

   }

   if (iValue < (int) ::e_display_last_command)
   {

      return edisplay;

   }

   if (iValue < (int) ::e_display_left)
   {

      return ::e_display_default;

   }

   return (edisplay & ::e_display_docking_mask) ? edisplay : ::e_display_normal;

}


bool is_equivalent_display(::enum_display edisplayA, ::enum_display edisplayB)
{

   return normal_display(edisplayA) == normal_display(edisplayB);

}
