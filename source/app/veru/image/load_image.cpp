#include "veru/image/load_image.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"


namespace image
{


   load_image::load_image(::image::image_context * pimagecontext) :
      m_pimagecontext(pimagecontext)
   {

   }


   load_image::~load_image() = default;


   bool load_image::run()
   {

      // A null image has nothing to load into; the callback still hears of the end.
      if (m_pimage && m_pimagecontext)
      {

         try
         {

            m_pimagecontext->_load_image_payload(m_pimage, ::payload(m_payload), true);

         }
         catch (...)
         {

         }

         if (!m_pimage->is_ok())
         {

            try
            {

               m_pimagecontext->_load_image_payload(m_pimage, ::payload(m_payload), false);

            }
            catch (...)
            {

            }

         }

      }

      m_callback(m_pimage);

      return true;

   }


   void load_image::call(long long iA, long long iB, long long iC)
   {

      run();

   }


} // namespace image
