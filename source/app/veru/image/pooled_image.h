#pragma once


#include "veru/object/pointer.h"


namespace image
{


   class image;
   class image_context;


   // A scratch image lent by the context's pool; destruction gives it back.
   class pooled_image
   {
   public:


      ::pointer < ::image::image > m_pimage;
      ::pointer < ::image::image_context > m_pimagecontext;


      pooled_image() = default;
      pooled_image(::image::image * pimage, ::image::image_context * pimagecontext);
      pooled_image(pooled_image && pooledimage) noexcept = default;
      pooled_image(const pooled_image &) = delete;
      ~pooled_image();


      pooled_image & operator = (const pooled_image &) = delete;


      ::image::image * operator ->() const { return m_pimage.get(); }
      ::image::image * get() const { return m_pimage.get(); }


   };


} // namespace image
