#include "veru/user/style.h"


namespace user
{


   bool style::get_int(::user::interaction *, int, int, int &)
   {

      return false;

   }


   bool style::get_double(::user::interaction *, int, int, double &)
   {

      return false;

   }


   bool style::get_color(::user::interaction *, long long, int, unsigned int &)
   {

      return false;

   }


} // namespace user
