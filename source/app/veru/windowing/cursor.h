#pragma once


#include "veru/file/path.h"
#include "veru/geometry/point_type.h"
#include "veru/object/particle.h"
#include "veru/user/interaction/enum_cursor.h"


namespace image { class image; }


namespace windowing
{


   class cursor_manager;


   // One cursor kind: the system's own cursor for it, or a picture with a hot spot. The
   // platform makes the native cursor.
   class cursor :
      virtual public ::particle
   {
   public:


      ::enum_cursor m_ecursor = ::e_cursor_unmodified;
      ::point_i32 m_pointHotspot;
      ::pointer < ::image::image > m_pimage;
      ::file::path m_pathFile;
      ::windowing::cursor_manager * m_pcursormanager = nullptr;


      cursor();
      ~cursor() override;


      virtual void set_cursor_kind(::enum_cursor ecursor);
      virtual void set_image(::image::image * pimage, int iHotspotX, int iHotspotY);
      virtual void set_file(const ::file::path & path);
      virtual ::file::path get_file_path();
      // The native cursor; the platform's.
      virtual void * get_os_cursor();


      long long finalize() override;


   };


} // namespace windowing
