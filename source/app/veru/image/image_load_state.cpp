#include "veru/image/image_options.h"
#include "veru/image/image.h"


namespace image
{


   void mark_pending(::image::image * pimage)
   {

      pimage->clear_flag(::e_flag_success);

      pimage->set_flag(::e_flag_failure);

   }


   void mark_loaded(::image::image * pimage)
   {

      pimage->set_flag(::e_flag_success);

      pimage->clear_flag(::e_flag_timed_out | ::e_flag_failure);

   }


   void mark_loaded_with_success(::image::image * pimage)
   {

      mark_loaded(pimage);

      pimage->m_estatus = ::success;

   }


   void mark_failed(::image::image * pimage)
   {

      mark_pending(pimage);

      pimage->m_estatus = ::error_failed;

   }


} // namespace image
