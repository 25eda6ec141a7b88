#include "axis/user/user.h"

#include "veru/factory/factory.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/control/list_box.h"


namespace axis
{


   user::user()
   {

      print_line("axis::user::user");

   }


   user::~user() = default;


   void user::start_department()
   {

      ::user::user::start_department();

      factory_map()->add_factory_item < ::user::list_box, ::user::list_box >();

      factory_map()->add_factory_item < ::user::combo_box, ::user::combo_box >();

   }


} // namespace axis
