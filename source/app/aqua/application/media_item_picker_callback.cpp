#include "aqua/application/media_item_picker_callback.h"


namespace aqua
{


   media_item_picker_callback::media_item_picker_callback() = default;


   media_item_picker_callback::~media_item_picker_callback() = default;


   void media_item_picker_callback::on_media_item_pick(::particle *)
   {

   }


} // namespace aqua
