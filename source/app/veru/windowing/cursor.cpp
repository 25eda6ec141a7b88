#include "veru/windowing/cursor.h"

#include "veru/exception/interface_only.h"
#include "veru/image/image.h"


namespace windowing
{


   cursor::cursor() = default;


   cursor::~cursor() = default;


   void cursor::set_cursor_kind(::enum_cursor ecursor)
   {

      m_ecursor = ecursor;

   }


   void cursor::set_image(::image::image * pimage, int iHotspotX, int iHotspotY)
   {

      m_pimage = pimage;

      m_pointHotspot = { iHotspotX, iHotspotY };

   }


   void cursor::set_file(const ::file::path & path)
   {

      if (path == m_pathFile)
      {

         return;

      }

      m_pathFile = path;

   }


   ::file::path cursor::get_file_path()
   {

      return {};

   }


   void * cursor::get_os_cursor()
   {

      throw ::interface_only();

   }


   long long cursor::finalize()
   {

      m_pimage.release();

      m_pathFile = ::file::path();

      m_pcursormanager = nullptr;

      return ::particle::finalize();

   }


} // namespace windowing
