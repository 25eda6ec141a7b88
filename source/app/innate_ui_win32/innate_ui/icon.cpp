#include "innate_ui_win32/innate_ui/icon.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>


namespace innate_ui_win32
{


   namespace
   {


      // CreateIconFromResourceEx's format version for icons.
      constexpr DWORD ICON_FORMAT_VERSION = 0x00030000;
      constexpr size_t ICON_DIRECTORY_SIZE = 6;
      constexpr size_t ICON_ENTRY_SIZE = 16;


      unsigned int read_u16(const unsigned char * p)
      {

         return p[0] | (p[1] << 8);

      }


      unsigned int read_u32(const unsigned char * p)
      {

         return read_u16(p) | (read_u16(p + 2) << 16);

      }


      struct icon_image
      {

         const unsigned char * m_p = nullptr;
         size_t m_iSize = 0;

      };


      // The image of an icon file nearest in width to the wanted one; a file that is no
      // icon file (a PNG) is one image as it is.
      icon_image choose_image(const unsigned char * p, size_t iSize, int iWidth)
      {

         if (iSize < ICON_DIRECTORY_SIZE || read_u16(p) != 0 || read_u16(p + 2) != 1)
         {

            return { p, iSize };

         }

         auto iCount = read_u16(p + 4);

         icon_image image;

         int iBestDistance = -1;

         for (unsigned int i = 0; i < iCount; i++)
         {

            auto pEntry = p + ICON_DIRECTORY_SIZE + i * ICON_ENTRY_SIZE;

            if (pEntry + ICON_ENTRY_SIZE > p + iSize)
            {

               break;

            }

            // A width byte of 0 stands for 256.
            auto iEntryWidth = pEntry[0] ? (int) pEntry[0] : 256;

            auto iBytes = (size_t) read_u32(pEntry + 8);

            auto iOffset = (size_t) read_u32(pEntry + 12);

            if (iOffset > iSize || iBytes > iSize - iOffset)
            {

               continue;

            }

            auto iDistance = std::abs(iEntryWidth - iWidth);

            if (iBestDistance < 0 || iDistance < iBestDistance)
            {

               iBestDistance = iDistance;

               image = { p + iOffset, iBytes };

            }

         }

         return image;

      }


   } // namespace


   icon::icon() = default;


   icon::~icon()
   {

      destroy_native_icon();

   }


   void icon::destroy_native_icon()
   {

      if (m_hicon)
      {

         ::DestroyIcon(m_hicon);

         m_hicon = nullptr;

      }

   }


   void icon::create_native_icon()
   {

      destroy_native_icon();

      auto image = choose_image(m_memory.data(), (size_t) m_memory.size(), m_size.cx);

      if (!image.m_p || image.m_iSize == 0)
      {

         return;

      }

      m_hicon = ::CreateIconFromResourceEx((PBYTE) image.m_p, (DWORD) image.m_iSize, TRUE, ICON_FORMAT_VERSION, m_size.cx, m_size.cy, LR_DEFAULTCOLOR);

   }


} // namespace innate_ui_win32
