#pragma once


#include "veru/windowing/icon.h"


namespace image { class image; }


namespace windowing_win32
{


   // A window icon made from a picture file: one native icon of the picture's pixels, which
   // the system scales to the sizes it shows.
   class icon :
      public ::windowing::icon
   {
   public:


      ::pointer < ::image::image > m_pimage;
      void * m_hicon = nullptr;


      icon();
      ~icon() override;


      // A file that holds no picture leaves the icon empty; nothing is reported.
      void load_os_file(const ::file::path & path) override;
      // Null while no picture is loaded.
      void * get_os_icon(int iSize) override;


      long long finalize() override;


   protected:


      void destroy_os_icon();


   };


} // namespace windowing_win32
