#pragma once


#include "veru/function/function.h"


class particle;


enum enum_image_format : int
{
   e_image_format_none = 0,
   e_image_format_png = 1,
   e_image_format_bmp = 2,
   e_image_format_gif = 3,
   e_image_format_jpeg = 4,
   e_image_format_tga = 5,
};


namespace image
{


   class image;


   using load_callback = ::function < void(::image::image *) >;


   // How one load runs.
   class load_options
   {
   public:


      bool sync = true;
      bool cache = true;
      bool create_helper_maps = false;
      bool m_bReserved = true;
      ::pointer < ::particle > adopted;
      // Called with the image when a background load ends; may be null.
      ::image::load_callback callback;


   };


   // What a save writes: quality and dpi are -1 when not set.
   class save_options
   {
   public:


      int format = e_image_format_png;
      int quality = -1;
      int dpi = -1;
      // The premultiplied colours as they are, with no alpha: the picture over opaque black,
      // encoded without composing a copy of it (PNG and JPEG).
      bool over_black = false;


   };


   // The load-state flags an image carries (bit 0 ready, bit 1 the second flag, bit 2 pending).
   void mark_pending(::image::image * pimage);
   // Flags only: the status is the caller's.
   void mark_loaded(::image::image * pimage);
   void mark_loaded_with_success(::image::image * pimage);
   void mark_failed(::image::image * pimage);


} // namespace image
