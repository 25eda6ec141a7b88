#include "aura/node/node.h"


namespace aura
{


   node::node() = default;


   node::~node() = default;


   void * node::create_icon_from_image(::image::image *)
   {

      return nullptr;

   }


} // namespace aura
