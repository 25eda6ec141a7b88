#include "veru/factory/factory.h"
#include "veru/payload/payload_array.h"
#include "veru/user/control/button.h"
#include "veru/user/control/check_box.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/control/list_box.h"
#include "veru/user/shell/notify_icon.h"
#include "veru/user/control/scroll_bar.h"
#include "veru/user/control/still.h"


// Registers this component's implementations with the factory it is given.
void veru_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::payload_array, ::payload_array >();

   pfactory->add_factory_item < ::user::scroll_bar, ::user::scroll_bar >();

   pfactory->add_factory_item < ::user::still, ::user::still >();

   pfactory->add_factory_item < ::user::button, ::user::button >();

   pfactory->add_factory_item < ::user::check_box, ::user::check_box >();

   pfactory->add_factory_item < ::user::combo_box, ::user::combo_box >();

   pfactory->add_factory_item < ::user::list_box, ::user::list_box >();

   // A platform's icon, registered first, stays.
   if (!pfactory->has_factory_item(::factory::key_of < ::user::notify_icon >()))
   {

      pfactory->add_factory_item < ::user::notify_icon, ::user::notify_icon >();

   }

}
