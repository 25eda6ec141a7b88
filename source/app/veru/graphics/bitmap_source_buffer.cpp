#include "veru/graphics/bitmap_source_buffer.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/memory_map.h"
#include "veru/file/path.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/platform/application.h"
#include "veru/platform/context.h"
#include "veru/platform/node.h"
#include "veru/platform/platform.h"
#include "veru/synchronization/mutex.h"
#include "veru/factory/factory.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <cstring>
#include <mutex>


namespace graphics
{


   namespace
   {


      void write_int64_le(unsigned char * p, long long i)
      {

         for (int iByte = 0; iByte < 8; iByte++)
         {

            p[iByte] = (unsigned char) (((unsigned long long) i >> (iByte * 8)) & 0xFF);

         }

      }


      // Held for the length of a scope; no mutex (a platform without named mutexes) locks nothing.
      class bitmap_source_lock
      {
      public:


         ::mutex * m_pmutex;


         explicit bitmap_source_lock(::mutex * pmutex) :
            m_pmutex(pmutex)
         {

            if (m_pmutex)
            {

               m_pmutex->lock();

            }

         }


         ~bitmap_source_lock()
         {

            if (m_pmutex)
            {

               m_pmutex->unlock();

            }

         }


         bitmap_source_lock(const bitmap_source_lock &) = delete;
         bitmap_source_lock & operator = (const bitmap_source_lock &) = delete;


      };


   } // namespace


   bitmap_source_buffer::bitmap_source_buffer() = default;


   bitmap_source_buffer::~bitmap_source_buffer()
   {

      release_bitmap_source();

   }


   bool bitmap_source_buffer::is_valid_bitmap_source_name(const ::string & strName)
   {

      if (strName.is_empty() || strName == "." || strName == "..")
      {

         return false;

      }

      for (auto p = strName.c_str(); *p; p++)
      {

         const char ch = *p;

         const bool bAllowed = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.';

         if (!bAllowed)
         {

            return false;

         }

      }

      return true;

   }


   void bitmap_source_buffer::initialize_graphics_graphics(::windowing::window * pwindow)
   {

      ::graphics::graphics::initialize_graphics_graphics(pwindow);

      if (pwindow && !pwindow->m_strBitmapSource.is_empty())
      {

         set_bitmap_source(pwindow->m_strBitmapSource);

      }

   }


   bool bitmap_source_buffer::has_open_mapping()
   {

      std::lock_guard lockState(m_mutexBitmapSourceState);

      return m_pmemorymap && m_pmemorymap->is_mapped();

   }


   ::string bitmap_source_buffer::get_bitmap_source()
   {

      std::lock_guard lockState(m_mutexBitmapSourceState);

      return has_open_mapping() ? m_strBitmapSource : ::string();

   }


   void bitmap_source_buffer::set_bitmap_source(const ::string & strName)
   {

      std::lock_guard lockState(m_mutexBitmapSourceState);

      if (strName == m_strBitmapSource)
      {

         return;

      }

      close_bitmap_source();

      if (!is_valid_bitmap_source_name(strName))
      {

         throw ::exception(::error_bad_argument, "bitmap source name: letters, digits, \"_\", \"-\" and \".\" only");

      }

      m_strBitmapSource = strName;

      try
      {

         // "Local\bitmap-source:<name>": the node puts it in the session's namespace.
         m_pmutexBitmapSource = create_bitmap_source_mutex("bitmap-source:" + strName);

         bitmap_source_lock lock(m_pmutexBitmapSource);

         auto path = bitmap_source_folder() / "bitmap-source" / strName;

         prepare_bitmap_source_file(path);

         ::factory::__øconstruct(this, factory_map(), m_pmemorymap);

         if (!m_pmemorymap->open_path(path, false, true, true, MAPPING_SIZE) || !m_pmemorymap->is_mapped())
         {

            throw ::exception(::error_failed, "bitmap source file could not be mapped");

         }

      }
      catch (...)
      {

         // A name left set would make a retry with the same name do nothing.
         release_bitmap_source();

         throw;

      }

   }


   void bitmap_source_buffer::release_bitmap_source()
   {

      std::lock_guard lockState(m_mutexBitmapSourceState);

      m_strBitmapSource.clear();

      if (m_pmemorymap)
      {

         bitmap_source_lock lock(m_pmutexBitmapSource);

         m_pmemorymap.release();

      }

      m_pmutexBitmapSource.release();

   }


   void bitmap_source_buffer::close_bitmap_source()
   {

      release_bitmap_source();

   }


   bool bitmap_source_buffer::update_bitmap_source(const ::graphics::pixel_block & block)
   {

      // A close on another thread waits until the picture is written.
      std::lock_guard lockState(m_mutexBitmapSourceState);

      if (!has_open_mapping())
      {

         return false;

      }

      auto pdata = (unsigned char *) m_pmemorymap->get_data();

      if (!pdata || block.m_iWidth < 0 || block.m_iHeight < 0 || (block.m_iHeight > 0 && !block.m_pimage32))
      {

         return false;

      }

      const long long iLine = (long long) block.m_iWidth * 4;

      // The mapping has a fixed size: a picture that does not fit is not written at all.
      if (HEADER_SIZE + iLine * block.m_iHeight > MAPPING_SIZE)
      {

         return false;

      }

      bitmap_source_lock lock(m_pmutexBitmapSource);

      try
      {

         write_int64_le(pdata, block.m_iWidth);
         write_int64_le(pdata + 8, block.m_iHeight);
         write_int64_le(pdata + 16, iLine);

         auto pbSource = (const unsigned char *) block.m_pimage32;

         const long long iScan = block.m_iScan > 0 ? block.m_iScan : iLine;

         for (int y = 0; y < block.m_iHeight; y++)
         {

            std::memcpy(pdata + HEADER_SIZE + iLine * y, pbSource + iScan * y, (size_t) iLine);

         }

      }
      catch (...)
      {

         return false;

      }

      return true;

   }


   bool bitmap_source_buffer::swap_buffers()
   {

      if (!m_pwindow || !m_pwindow->host_interaction())
      {

         return false;

      }

      if (!has_open_mapping())
      {

         return true;

      }

      auto pitem = get_screen_item();

      if (!pitem || !pitem->m_pimage)
      {

         return false;

      }

      auto pimage = pitem->m_pimage;

      pimage->map();

      ::graphics::pixel_block block;

      block.m_iWidth = pimage->m_size.cx;
      block.m_iHeight = pimage->m_size.cy;
      block.m_iScan = pimage->m_iScan;
      block.m_pimage32 = pimage->m_pimage32 ? pimage->m_pimage32 : pimage->m_pimage32Raw;

      return update_bitmap_source(block);

   }


   ::file::path bitmap_source_buffer::bitmap_source_folder()
   {

      if (m_pcontext)
      {

         return m_pcontext->get_directory_system()->common_app_data();

      }

      return {};

   }


   ::pointer < ::mutex > bitmap_source_buffer::create_bitmap_source_mutex(const ::string & strMutexName)
   {

      auto pnode = ::platform::system_node();

      if (!pnode)
      {

         return {};

      }

      return pnode->create_local_named_mutex(this, false, strMutexName, nullptr);

   }


   void bitmap_source_buffer::prepare_bitmap_source_file(const ::file::path &)
   {

   }


} // namespace graphics
