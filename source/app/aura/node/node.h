#pragma once


#include "apex/node/node.h"


namespace image { class image; }


namespace aura
{


   // The aura layer's node: what the aura layer asks of the operating system.
   class node :
      virtual public ::apex::node
   {
   public:


      node();
      ~node() override;


      // An icon of the operating system made from the image (its handle); null here.
      virtual void * create_icon_from_image(::image::image * pimage);


   };


} // namespace aura
