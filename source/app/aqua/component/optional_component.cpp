#include "aqua/component/optional_component.h"


namespace aqua
{


   ::particle * optional_component::component_object()
   {

      return nullptr;

   }


} // namespace aqua
