#pragma once


#include "veru/object/particle.h"


namespace aqua
{


   // Told about a media item the user picked.
   class media_item_picker_callback :
      virtual public ::particle
   {
   public:


      media_item_picker_callback();
      ~media_item_picker_callback() override;


      virtual void on_media_item_pick(::particle * pparticleItem);


   };


} // namespace aqua
