#include "veru/image/pooled_image.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"


namespace image
{


   pooled_image::pooled_image(::image::image * pimage, ::image::image_context * pimagecontext) :
      m_pimage(pimage),
      m_pimagecontext(pimagecontext)
   {

   }


   pooled_image::~pooled_image()
   {

      if (m_pimage && m_pimagecontext)
      {

         m_pimagecontext->release_pooled_image(m_pimage);

      }

   }


} // namespace image
