#include "led_design/screen/font_size.h"


int bound_font_size_or_auto(int iValue)
{

   if (iValue == 0)
   {

      return 0;

   }

   return iValue < 5 ? 5 : iValue;

}


int bound_font_size(int iValue)
{

   return iValue < 5 ? 5 : iValue;

}
