#include "windowing_win32/windowing/icon.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/platform/system.h"
#include "windowing_win32/windowing/cursor.h"

#include <windows.h>


namespace windowing_win32
{


   icon::icon() = default;


   icon::~icon()
   {

      destroy_os_icon();

   }


   void icon::load_os_file(const ::file::path & path)
   {

      destroy_os_icon();

      m_pimage.release();

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext)
      {

         return;

      }

      try
      {

         m_pimage = pimagecontext->get_image_file(path.c_str());

      }
      catch (const ::exception &)
      {

         m_pimage.release();

      }

   }


   void * icon::get_os_icon(int)
   {

      if (!m_hicon)
      {

         m_hicon = create_icon_from_image(m_pimage, true, 0, 0);

      }

      return m_hicon;

   }


   void icon::destroy_os_icon()
   {

      if (m_hicon)
      {

         ::DestroyIcon((HICON) m_hicon);

      }

      m_hicon = nullptr;

   }


   long long icon::finalize()
   {

      destroy_os_icon();

      return ::windowing::icon::finalize();

   }


} // namespace windowing_win32
