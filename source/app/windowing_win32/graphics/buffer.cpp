#include "windowing_win32/graphics/buffer.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/windowing/window.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>
#include <aclapi.h>
#include <shlobj.h>

#include <memory>
#include <mutex>


namespace windowing_win32
{


   namespace
   {


      struct local_free_deleter { void operator()(void * p) const { ::LocalFree(p); } };


      // Another user's file: its owner is known and is not the current user.
      bool is_owned_by_another_user(HANDLE hFile, PSID psidUser)
      {

         PSID psidOwner = nullptr;

         PSECURITY_DESCRIPTOR psd = nullptr;

         if (::GetSecurityInfo(hFile, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &psidOwner, nullptr, nullptr, nullptr, &psd) != ERROR_SUCCESS)
         {

            return false;

         }

         std::unique_ptr < void, local_free_deleter > pfree(psd);

         return psidOwner && !::EqualSid(psidOwner, psidUser);

      }


   } // namespace


   buffer::buffer() = default;


   buffer::~buffer() = default;


   void buffer::initialize_graphics_graphics(::windowing::window * pwindow)
   {

      ::graphics::double_buffer::initialize_graphics_graphics(pwindow);

      ::graphics::bitmap_source_buffer::initialize_graphics_graphics(pwindow);

   }


   void buffer::destroy_buffer()
   {

      for (auto & pitem : m_bufferitema)
      {

         if (pitem)
         {

            pitem->m_pparticleOsBuffer.release();

         }

      }

      release_window_dc();

      ::graphics::double_buffer::destroy_buffer();

   }


   bool buffer::is_single_buffer_mode()
   {

      return m_bSingleBufferMode;

   }


   bool buffer::swap_buffers()
   {

      const bool bSwapped = ::graphics::double_buffer::swap_buffers();

      if (!window_runs_graphics_thread())
      {

         return bSwapped;

      }

      const bool bPublished = ::graphics::bitmap_source_buffer::swap_buffers();

      return bSwapped && bPublished;

   }


   bool buffer::window_runs_graphics_thread()
   {

      if (!m_pwindow)
      {

         return false;

      }

      // The window's thread ends either graphics thread while frames swap: each is read under
      // the lock its writer takes, and without a counted copy that could be the last one.
      {

         std::lock_guard lock(m_pwindow->m_mutexUserGraphicsThread);

         if (m_pwindow->m_pusergraphicsthread)
         {

            return true;

         }

      }

      std::lock_guard lock(m_pwindow->m_mutexGraphicsThread);

      return (bool) m_pwindow->m_pgraphicsthread;

   }


   bool buffer::_on_begin_draw(::graphics::buffer_item * pitem)
   {

      if (!is_layered_window())
      {

         return ::graphics::double_buffer::_on_begin_draw(pitem);

      }

      if (pitem->m_pimage && pitem->m_pimage->m_size != pitem->m_size)
      {

         if (!update_buffer(pitem))
         {

            return false;

         }

         pitem->m_bHoldsLastFrame = false;

      }

      // The picture lies over the DIB at the window's size, which the presentation compares:
      // the double buffer's larger picture would take its place.
      return pitem->m_pimage && pitem->m_pimage->is_ok() && pitem->m_pimage->m_size == pitem->m_size;

   }


   bool buffer::update_bitmap_source(const ::graphics::pixel_block & block)
   {

      return ::graphics::bitmap_source_buffer::update_bitmap_source(block);

   }


   void buffer::set_bitmap_source(const ::string & strName)
   {

      ::graphics::bitmap_source_buffer::set_bitmap_source(strName);

   }


   void buffer::close_bitmap_source()
   {

      ::graphics::bitmap_source_buffer::close_bitmap_source();

   }


   ::string buffer::get_bitmap_source()
   {

      return ::graphics::bitmap_source_buffer::get_bitmap_source();

   }


   ::graphics::buffer_item * buffer::get_buffer_item()
   {

      return ::graphics::double_buffer::get_buffer_item();

   }


   ::graphics::buffer_item * buffer::get_screen_item()
   {

      return ::graphics::double_buffer::get_screen_item();

   }


   ::file::path buffer::bitmap_source_folder()
   {

      PWSTR pwsz = nullptr;

      auto hresult = ::SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &pwsz);

      ::string str(SUCCEEDED(hresult) && pwsz ? ::string(pwsz) : ::string());

      ::CoTaskMemFree(pwsz);

      if (str.is_empty())
      {

         throw ::exception(::error_failed, "the machine's program-data folder is unknown");

      }

      return ::file::path(str);

   }


   ::pointer < ::mutex > buffer::create_bitmap_source_mutex(const ::string & strMutexName)
   {

      return ::pointer < ::mutex >::adopt(new ::veru_windows_common::mutex(this, false, ("Local\\" + strMutexName).c_str(), nullptr));

   }


   void buffer::prepare_bitmap_source_file(const ::file::path & path)
   {

      ::memory memorySidUser;

      if (!::veru_windows_common::current_user_sid(memorySidUser))
      {

         throw ::exception(::error_failed, "the current user is unknown");

      }

      ::wstring wstrFolder(path.folder().c_str());

      ::SHCreateDirectoryExW(nullptr, (LPCWSTR) wstrFolder.c_str(), nullptr);

      // The pixels of the window are no one else's to read: the current user and the system.
      ::veru_windows_common::security_attributes securityattributes;

      if (!securityattributes.create_for_current_user(GENERIC_ALL))
      {

         throw ::exception(::error_failed, "bitmap source access list");

      }

      ::wstring wstrPath(path.c_str());

      HANDLE hFile = ::CreateFileW((LPCWSTR) wstrPath.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE, (LPSECURITY_ATTRIBUTES) securityattributes.os_security_attributes(), OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (hFile == INVALID_HANDLE_VALUE)
      {

         throw ::exception(::error_failed, "bitmap source file could not be created");

      }

      const bool bExisted = ::GetLastError() == ERROR_ALREADY_EXISTS;

      const bool bForeign = bExisted && is_owned_by_another_user(hFile, memorySidUser.data());

      ::CloseHandle(hFile);

      if (bForeign)
      {

         throw ::exception(::error_failed, "bitmap source file belongs to another user");

      }

   }


} // namespace windowing_win32
