#include "windowing_win32/image/image_from_hbitmap.h"

#include "veru/collection/array.h"
#include "veru/function/pixel_rows.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/platform/system.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>


namespace windowing_win32
{


   namespace
   {


      ::image::image_context * bitmap_image_context()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->image_context() : nullptr;

      }


      bool is_packed_32_bit_section(const DIBSECTION & section)
      {

         const auto & header = section.dsBmih;

         return header.biBitCount == 32 && header.biPlanes == 1 && header.biCompression == BI_RGB && section.dsBm.bmBits;

      }


      enum enum_row_order { e_row_order_unknown, e_row_order_top_down, e_row_order_bottom_up };


      // Some systems report a top-down section with a positive height: the picture's bottom
      // row, as the system reads it, tells which end of the memory it is stored at.
      enum_row_order section_row_order(HBITMAP hbitmap, const DIBSECTION & section)
      {

         const auto & header = section.dsBmih;

         if (header.biHeight < 0)
         {

            return e_row_order_top_down;

         }

         const int cx = (int) header.biWidth;

         const int cy = (int) header.biHeight;

         const size_t iStride = header.biSizeImage ? header.biSizeImage / (DWORD) cy : (size_t) cx * 4;

         ::array_non_particle < unsigned int > rowBottom;

         rowBottom.set_size(cx);

         BITMAPINFO info{};

         info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         info.bmiHeader.biWidth = cx;
         info.bmiHeader.biHeight = cy;
         info.bmiHeader.biPlanes = 1;
         info.bmiHeader.biBitCount = 32;
         info.bmiHeader.biCompression = BI_RGB;

         auto hdc = ::CreateCompatibleDC(nullptr);

         auto iLines = ::GetDIBits(hdc, hbitmap, 0, 1, rowBottom.data(), &info, DIB_RGB_COLORS);

         ::DeleteDC(hdc);

         auto pFirst = (const unsigned char *) section.dsBm.bmBits;

         auto pLast = pFirst + iStride * (size_t) (cy - 1);

         const size_t iRowBytes = (size_t) cx * 4;

         if (iLines != 1 || ::memcmp(pFirst, pLast, iRowBytes) == 0)
         {

            return e_row_order_unknown;

         }

         return ::memcmp(rowBottom.data(), pLast, iRowBytes) == 0 ? e_row_order_top_down : e_row_order_bottom_up;

      }


      // Null for a size no image can have (a bitmap of more than 2 GiB at 32 bits): the
      // conversion fails as it does for a bitmap that cannot be read.
      ::pointer < ::image::image > new_bitmap_image(::image::image_context * pimagecontext, const ::size_type < int > & size)
      {

         if (!::image::image::is_creatable_size(size))
         {

            return {};

         }

         return pimagecontext->create_image(size, nullptr, 0);

      }


      // Top-down rows are copied in order, bottom-up ones flipped: the image is upright.
      ::pointer < ::image::image > image_from_section(::image::image_context * pimagecontext, const DIBSECTION & section, enum_row_order erowOrder)
      {

         const auto & header = section.dsBmih;

         const int cy = std::abs((int) header.biHeight);

         auto pimage = new_bitmap_image(pimagecontext, { (int) header.biWidth, cy });

         if (!pimage)
         {

            return {};

         }

         const int iSourceStride = cy > 0 ? (int) (header.biSizeImage / (DWORD) cy) : 0;

         auto pSource = (const unsigned int *) section.dsBm.bmBits;

         if (erowOrder == e_row_order_top_down)
         {

            copy_pixel_rows(pimage->m_pimage32, pimage->m_size.cx, pimage->m_size.cy, pimage->m_iScan, pSource, iSourceStride);

         }
         else
         {

            copy_pixel_rows_bottom_up(pimage->m_pimage32, pimage->m_size.cx, pimage->m_size.cy, pimage->m_iScan, pSource, iSourceStride);

         }

         return pimage;

      }


      ::pointer < ::image::image > image_from_dibits(::image::image_context * pimagecontext, HBITMAP hbitmap)
      {

         BITMAP bitmap{};

         ::GetObjectW(hbitmap, sizeof(bitmap), &bitmap);

         if (bitmap.bmWidth < 1 || bitmap.bmHeight < 1)
         {

            return {};

         }

         auto pimage = new_bitmap_image(pimagecontext, { (int) bitmap.bmWidth, (int) bitmap.bmHeight });

         if (!pimage)
         {

            return {};

         }

         BITMAPINFO info{};

         info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         info.bmiHeader.biWidth = pimage->m_size.cx;
         info.bmiHeader.biHeight = -pimage->m_size.cy;
         info.bmiHeader.biPlanes = 1;
         info.bmiHeader.biBitCount = 32;
         info.bmiHeader.biCompression = BI_RGB;
         info.bmiHeader.biSizeImage = (DWORD) (4 * pimage->m_size.cx * pimage->m_size.cy);

         auto hdc = ::CreateCompatibleDC(nullptr);

         auto iLines = ::GetDIBits(hdc, hbitmap, 0, (UINT) bitmap.bmHeight, pimage->m_pimage32, &info, DIB_RGB_COLORS);

         ::DeleteDC(hdc);

         if (iLines == 0)
         {

            return {};

         }

         return pimage;

      }


   } // namespace


   ::pointer < ::image::image > image_from_hbitmap(::HBITMAP__ * hbitmap)
   {

      DIBSECTION section{};

      if (!::GetObjectW(hbitmap, sizeof(section), &section))
      {

         section = {};

      }

      return image_from_described_hbitmap(hbitmap, section);

   }


   ::pointer < ::image::image > image_from_described_hbitmap(::HBITMAP__ * hbitmap, const ::tagDIBSECTION & section)
   {

      auto pimagecontext = bitmap_image_context();

      if (!pimagecontext)
      {

         return {};

      }

      if (section.dsBmih.biSize != 0 && is_packed_32_bit_section(section))
      {

         auto erowOrder = section_row_order(hbitmap, section);

         if (erowOrder != e_row_order_unknown)
         {

            return image_from_section(pimagecontext, section, erowOrder);

         }

      }

      return image_from_dibits(pimagecontext, hbitmap);

   }


} // namespace windowing_win32
