#pragma once


#include "veru/image/image_options.h"
#include "veru/object/particle.h"
#include "veru/payload/payload.h"


namespace image
{


   class image_context;


   // One background load: loads the image through the context, once more without the file
   // layer's cache when that failed, then tells the callback.
   class load_image :
      virtual public ::particle
   {
   public:


      ::payload m_payload;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::image::image_context > m_pimagecontext;
      ::image::load_callback m_callback;


      explicit load_image(::image::image_context * pimagecontext);
      ~load_image() override;


      bool run() override;
      void call(long long iA, long long iB, long long iC) override;


   };


} // namespace image
