#include "veru/windowing/keyboard.h"


namespace windowing
{


   keyboard::keyboard() = default;


   keyboard::~keyboard() = default;


   long long keyboard::translate_key(long long)
   {

      return 0;

   }


} // namespace windowing
