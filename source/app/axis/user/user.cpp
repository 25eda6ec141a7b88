#include "axis/user/user.h"


namespace axis
{


   user::user()
   {

      print_line("axis::user::user");

   }


   user::~user() = default;


} // namespace axis
