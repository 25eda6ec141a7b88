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


   ::rectangle_i32 style::get_margin_rectangle(::user::interaction *)
   {

      return {};

   }


   unsigned int style::get_style_flags(::user::interaction *)
   {

      return 0;

   }


   int style::get_translucency(::user::interaction *)
   {

      return 0;

   }


} // namespace user
