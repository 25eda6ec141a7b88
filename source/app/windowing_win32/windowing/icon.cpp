#include "windowing_win32/windowing/icon.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/image/ico_file_sizes.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"
#include "windowing_win32/windowing/cursor.h"

#include <windows.h>

#include <cstring>


namespace windowing_win32
{


   namespace
   {


      ::image::image_context * icon_image_context()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->image_context() : nullptr;

      }


      // An icon file's directory: reserved 0, then type 1. The image service decodes icon
      // files too, which would keep only one of their sizes.
      bool is_icon_directory(const ::memory & memory)
      {

         auto p = (const unsigned char *) memory.data();

         return memory.size() >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 1 && p[3] == 0;

      }


      ::pointer < ::image::image > decode_picture(const ::memory & memory)
      {

         auto pimagecontext = icon_image_context();

         if (!pimagecontext)
         {

            return {};

         }

         auto pimage = pimagecontext->new_image();

         ::memory memoryCopy(memory);

         pimagecontext->_decode_image(pimage, memoryCopy);

         if (!pimage->is_ok())
         {

            return {};

         }

         return pimage;

      }


      // Memory DCs and the DIB that get_image draws into, released on every road out.
      class icon_drawing_surface
      {
      public:


         HDC m_hdc = ::CreateCompatibleDC(nullptr);
         HDC m_hdcMask = nullptr;
         HBITMAP m_hbitmap = nullptr;
         HGDIOBJ m_hbitmapOld = nullptr;
         HGDIOBJ m_hbitmapMaskOld = nullptr;
         unsigned int * m_pPixels = nullptr;


         explicit icon_drawing_surface(const ::size_type < int > & size)
         {

            BITMAPINFO info{};

            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = size.cx;
            info.bmiHeader.biHeight = -size.cy;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            info.bmiHeader.biSizeImage = (DWORD) size.cx * 4 * (DWORD) size.cy;

            auto hdcScreen = ::GetDC(nullptr);

            m_hbitmap = ::CreateDIBSection(hdcScreen, &info, DIB_RGB_COLORS, (void **) &m_pPixels, nullptr, 0);

            ::ReleaseDC(nullptr, hdcScreen);

            if (m_hbitmap && m_hdc)
            {

               m_hbitmapOld = ::SelectObject(m_hdc, m_hbitmap);

            }

         }


         ~icon_drawing_surface()
         {

            if (m_hdcMask)
            {

               ::SelectObject(m_hdcMask, m_hbitmapMaskOld);

               ::DeleteDC(m_hdcMask);

            }

            if (m_hdc)
            {

               if (m_hbitmapOld)
               {

                  ::SelectObject(m_hdc, m_hbitmapOld);

               }

               ::DeleteDC(m_hdc);

            }

            if (m_hbitmap)
            {

               ::DeleteObject(m_hbitmap);

            }

         }


         bool is_ok() const { return m_hdc && m_hbitmap && m_pPixels; }


         bool has_alpha(const ::size_type < int > & size) const
         {

            const size_t c = (size_t) size.cx * (size_t) size.cy;

            for (size_t i = 0; i < c; i++)
            {

               if (m_pPixels[i] & 0xFF000000u)
               {

                  return true;

               }

            }

            return false;

         }


         // Below 32 bits an icon's colour bitmap has no alpha: the mask gives it.
         void apply_mask(HBITMAP hbitmapMask, const ::size_type < int > & size)
         {

            m_hdcMask = ::CreateCompatibleDC(nullptr);

            m_hbitmapMaskOld = ::SelectObject(m_hdcMask, hbitmapMask);

            for (int y = 0; y < size.cy; y++)
            {

               for (int x = 0; x < size.cx; x++)
               {

                  auto & pixel = m_pPixels[(size_t) y * (size_t) size.cx + (size_t) x];

                  pixel = ::GetPixel(m_hdcMask, x, y) == 0xFFFFFF ? 0u : (pixel | 0xFF000000u);

               }

            }

         }


      };


      // The bitmaps GetIconInfo hands out are the caller's to delete.
      class icon_bitmaps
      {
      public:


         ICONINFO m_iconinfo{};
         bool m_bOk;


         explicit icon_bitmaps(HICON hicon) : m_bOk(::GetIconInfo(hicon, &m_iconinfo) != FALSE) {}


         ~icon_bitmaps()
         {

            if (m_iconinfo.hbmColor)
            {

               ::DeleteObject(m_iconinfo.hbmColor);

            }

            if (m_iconinfo.hbmMask)
            {

               ::DeleteObject(m_iconinfo.hbmMask);

            }

         }


      };


   } // namespace


   ::size_type < int > icon_size(::HICON__ * hicon)
   {

      icon_bitmaps bitmaps(hicon);

      if (!bitmaps.m_bOk)
      {

         return { 0, 0 };

      }

      BITMAP bitmap{};

      if (bitmaps.m_iconinfo.hbmColor)
      {

         ::GetObjectW(bitmaps.m_iconinfo.hbmColor, sizeof(bitmap), &bitmap);

         return { (int) bitmap.bmWidth, (int) bitmap.bmHeight };

      }

      ::GetObjectW(bitmaps.m_iconinfo.hbmMask, sizeof(bitmap), &bitmap);

      return { (int) bitmap.bmWidth, (int) bitmap.bmHeight / 2 };

   }


   icon::icon() = default;


   icon::~icon()
   {

      destroy_owned_icons();

   }


   bool icon::attach(::HICON__ * hicon)
   {

      if (!hicon)
      {

         return false;

      }

      auto & item = this->item(icon_size(hicon));

      if (item.m_bOwned && item.m_hicon)
      {

         m_hiconaReplaced.add(item.m_hicon);

      }

      item.m_hicon = hicon;

      item.m_bTried = true;

      item.m_bOwned = false;

      return true;

   }


   bool icon::attach_os_icon(void * pOsIcon)
   {

      return attach((::HICON__ *) pOsIcon);

   }


   void icon::get_sizes(::array < ::size_type < int > > & sizea)
   {

      sizea.set_size(0);

      for (auto & item : m_itema)
      {

         sizea.add(item.m_size);

      }

   }


   icon::icon_item & icon::item(const ::size_type < int > & size)
   {

      for (auto & item : m_itema)
      {

         if (item.m_size == size)
         {

            return item;

         }

      }

      icon_item item;

      item.m_size = size;

      m_itema.add(item);

      return m_itema.last();

   }


   void * icon::get_hicon(const ::size_type < int > & size)
   {

      auto & item = this->item(size);

      if (!item.m_bTried)
      {

         item.m_bTried = true;

         item.m_hicon = load_hicon(size);

         item.m_bOwned = item.m_hicon != nullptr;

      }

      if (item.m_hicon)
      {

         return item.m_hicon;

      }

      auto hicon = borrow_hicon(size);

      if (!hicon)
      {

         hicon = borrow_hicon({ 0, 0 });

      }

      // Insertions may have moved the entry: find it again.
      this->item(size).m_hicon = hicon;

      return hicon;

   }


   ::HICON__ * icon::load_hicon(const ::size_type < int > & size)
   {

      if (m_pathFile.is_empty())
      {

         return nullptr;

      }

      ::string strPath(m_pathFile);

      if (::string::begins_ci(strPath, ::string("zipresource://")))
      {

         return hicon_from_resource(size);

      }

      ::wstring wstrPath(strPath.c_str(), strPath.length());

      return (HICON) ::LoadImageW(nullptr, wstrPath.c_str(), IMAGE_ICON, size.cx, size.cy, LR_LOADFROMFILE);

   }


   // The largest handle beyond the start size in both directions; the borrower does not own it.
   ::HICON__ * icon::borrow_hicon(const ::size_type < int > & sizeStart)
   {

      ::HICON__ * hiconBest = nullptr;

      auto sizeBest = sizeStart;

      for (auto & item : m_itema)
      {

         if (!item.m_hicon)
         {

            continue;

         }

         auto size = icon_size(item.m_hicon);

         if (size.cx > sizeBest.cx && size.cy > sizeBest.cy)
         {

            sizeBest = size;

            hiconBest = item.m_hicon;

         }

      }

      return hiconBest;

   }


   ::HICON__ * icon::hicon_from_resource(const ::size_type < int > & size)
   {

      auto pfilecontext = ::is_set(m_pcontext) ? m_pcontext->get_file_context() : nullptr;

      auto pimagecontext = icon_image_context();

      if (!pfilecontext || !pimagecontext)
      {

         return nullptr;

      }

      try
      {

         ::string strPath(m_pathFile);

         auto pimagePicture = decode_picture(pfilecontext->resource_memory(::string(strPath.c_str() + 14)));

         if (!pimagePicture)
         {

            return nullptr;

         }

         auto pimage = pimagecontext->create_image(size, nullptr, 0);

         ::image::image_drawing imagedrawing;

         imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimagePicture.get());

         imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) size.cx, (double) size.cy };

         pimage->draw(imagedrawing);

         pimage->map();

         return (HICON) create_icon_from_image(pimage);

      }
      catch (...)
      {

         return nullptr;

      }

   }


   void icon::load_file(const ::file::path & path)
   {

      m_pathFile = ::is_set(m_pcontext) ? m_pcontext->resolve_path(path) : path;

      auto pfilecontext = ::is_set(m_pcontext) ? m_pcontext->get_file_context() : nullptr;

      ::memory memory;

      if (pfilecontext)
      {

         memory = pfilecontext->as_memory(::payload(m_pathFile));

      }

      if (memory.is_empty())
      {

         throw ::exception(::error_failed);

      }

      if (!is_icon_directory(memory))
      {

         if (auto pimage = decode_picture(memory))
         {

            m_imageaCache.add(pimage);

            return;

         }

      }

      for (auto & size : ::image::ico_file_sizes((const unsigned char *) memory.data(), (long long) memory.size()))
      {

         item(size);

      }

   }


   ::pointer < ::image::image > icon::get_image(const ::size_type < int > & size)
   {

      auto hicon = (HICON) get_hicon(size);

      auto pimagecontext = icon_image_context();

      if (!hicon || !pimagecontext)
      {

         return {};

      }

      auto pimage = pimagecontext->new_image();

      try
      {

         icon_drawing_surface surface(size);

         if (!surface.is_ok() || !::DrawIconEx(surface.m_hdc, 0, 0, hicon, size.cx, size.cy, 0, nullptr, DI_NORMAL))
         {

            return {};

         }

         icon_bitmaps bitmaps(hicon);

         if (!bitmaps.m_bOk)
         {

            return {};

         }

         BITMAP bitmapColor{};

         const bool bColour32 = bitmaps.m_iconinfo.hbmColor && ::GetObjectW(bitmaps.m_iconinfo.hbmColor, sizeof(bitmapColor), &bitmapColor) && bitmapColor.bmBitsPixel >= 32;

         // A system may hand out an icon without alpha as 32 bits with every alpha byte 0:
         // taken as it is, the whole icon would be transparent.
         if (!bColour32 || !surface.has_alpha(size))
         {

            surface.apply_mask(bitmaps.m_iconinfo.hbmMask, size);

         }

         ::GdiFlush();

         pimage->create(size);

         pimage->map();

         for (int y = 0; y < size.cy; y++)
         {

            ::memcpy(pimage->pixel_address(0, y), surface.m_pPixels + (size_t) y * (size_t) size.cx, (size_t) size.cx * 4);

         }

      }
      catch (...)
      {

         ::output_debug_string("!");

      }

      return pimage;

   }


   ::pointer < ::image::image > icon::cached_image(const ::size_type < int > & size)
   {

      for (auto & pimage : m_imageaCache)
      {

         if (pimage && pimage->m_size == size)
         {

            return pimage;

         }

      }

      return {};

   }


   ::pointer < ::image::image > icon::get_image_of_size(const ::size_type < int > & size)
   {

      if (auto pimage = cached_image(size))
      {

         return pimage;

      }

      auto pimage = get_image(size);

      if (pimage)
      {

         m_imageaCache.add(pimage);

      }

      return pimage;

   }


   void * icon::get_os_icon(int iSize)
   {

      return get_hicon({ iSize, iSize });

   }


   void icon::destroy_owned_icons()
   {

      for (auto & item : m_itema)
      {

         if (item.m_bOwned && item.m_hicon)
         {

            ::DestroyIcon(item.m_hicon);

         }

      }

      m_itema.set_size(0);

      for (auto hicon : m_hiconaReplaced)
      {

         ::DestroyIcon(hicon);

      }

      m_hiconaReplaced.set_size(0);

   }


   long long icon::finalize()
   {

      destroy_owned_icons();

      m_imageaCache.set_size(0);

      return ::windowing::icon::finalize();

   }


} // namespace windowing_win32
