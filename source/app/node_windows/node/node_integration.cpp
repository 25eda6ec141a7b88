#include "node_windows/node/node.h"

#include "node_windows/integration/context.h"
#include "veru/factory/factory.h"


namespace node_windows
{


   void node::register_integration_factory(::factory::factory * pfactory)
   {

      if (!pfactory || pfactory->has_factory_item(::factory::key_of < ::integration::context >()))
      {

         return;

      }

      pfactory->enter_lock();

      pfactory->add_factory_item < ::veru_windows::integration::context, ::integration::context >();

      pfactory->leave_lock();

   }


} // namespace node_windows
