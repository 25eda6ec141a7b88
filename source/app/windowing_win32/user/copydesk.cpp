#include "windowing_win32/user/copydesk.h"

#include "veru/diagnostic/output_error_message.h"
#include "veru/exception/exception.h"
#include "veru/exception/last_error.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/message/dispatcher.h"
#include "veru/string_array/path_array.h"
#include "veru/text/utf16_to_utf8.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <utility>
#include <vector>


namespace windowing_win32
{


   namespace
   {


      constexpr unsigned int MESSAGE_CLIPBOARD_UPDATE = 0x031D;

      constexpr ::size_t DROPFILES_HEADER_SIZE = 20;


      ::std::vector < wchar_t > wide_of(const ::string & str)
      {

         const int iLength = (int) str.length();

         const int iUnits = iLength > 0 ? ::MultiByteToWideChar(CP_UTF8, 0, str.c_str(), iLength, nullptr, 0) : 0;

         ::std::vector < wchar_t > wide((::size_t) iUnits + 1, L'\0');

         if (iUnits > 0)
         {

            ::MultiByteToWideChar(CP_UTF8, 0, str.c_str(), iLength, wide.data(), iUnits);

         }

         return wide;

      }


      // A negative count reads up to the NUL.
      ::string utf8_of(const wchar_t * pwsz, long long iUnits = -1)
      {

         auto p = (const wd16_character *) pwsz;

         const long long iLength = utf16_to_utf8_length(p, iUnits);

         if (iLength <= 0)
         {

            return {};

         }

         ::std::vector < char > bytes((::size_t) iLength + 1);

         utf16_to_utf8(bytes.data(), p, iUnits);

         return ::string(bytes.data(), iLength);

      }


      // The text up to its first NUL.
      ::string up_to_nul(const ::string & str)
      {

         return ::string(str.c_str(), (long long) ::strlen(str.c_str()));

      }


      HGLOBAL new_block(const void * p, ::size_t iSize)
      {

         HGLOBAL hglobal = ::GlobalAlloc(GMEM_MOVEABLE, iSize);

         if (!hglobal)
         {

            return nullptr;

         }

         if (iSize > 0)
         {

            ::memcpy(::GlobalLock(hglobal), p, iSize);

            ::GlobalUnlock(hglobal);

         }

         return hglobal;

      }


      // The blocks of one write, by format, in the order they go to the clipboard. Blocks the
      // system did not take are freed.
      class clipboard_blocks
      {
      public:


         ::std::vector < ::std::pair < unsigned int, HGLOBAL > > m_blocka;


         ~clipboard_blocks()
         {

            for (auto & block : m_blocka)
            {

               if (block.second)
               {

                  ::GlobalFree(block.second);

               }

            }

         }


         void add(unsigned int uFormat, void * hglobal) { m_blocka.emplace_back(uFormat, (HGLOBAL) hglobal); }


         // A null block is never announced: a delayed-rendering promise nobody would keep.
         bool put_all()
         {

            bool bAll = true;

            for (auto & block : m_blocka)
            {

               if (!block.second)
               {

                  bAll = false;

                  continue;

               }

               if (::SetClipboardData(block.first, block.second))
               {

                  block.second = nullptr;

                  continue;

               }

               bAll = false;

            }

            return bAll;

         }


      };


      void close_clipboard()
      {

         if (!::CloseClipboard())
         {

            throw ::exception(::error_failed);

         }

      }


      // The clipboard's content replaced by the blocks; false when it could not be opened or
      // a block was not taken.
      bool write_blocks(::std::recursive_mutex & mutex, HWND hwnd, clipboard_blocks & blocks)
      {

         ::std::lock_guard lock(mutex);

         if (!::OpenClipboard(hwnd))
         {

            return false;

         }

         ::EmptyClipboard();

         const bool bAll = blocks.put_all();

         close_clipboard();

         return bAll;

      }


   } // namespace


   copydesk::copydesk() = default;


   copydesk::~copydesk() = default;


   void copydesk::initialize(::particle * pparticleOwner)
   {


      ::user::copydesk::initialize(pparticleOwner);

      try
      {

         create_with_listener("::windows::copydesk", nullptr);

      }
      catch (...)
      {

      }

      if (!get_window_handle())
      {

         // Without the framework's windowing no message window of ours can be made: a plain
         // one still owns what is put on the clipboard, but no change notice reaches the
         // service, so it keeps no answer.
         m_hwndFallback = ::CreateWindowExW(0, L"STATIC", L"::windows::copydesk", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

         on_message_clipboard_update(nullptr);

         return;

      }

      if (!::AddClipboardFormatListener((HWND) get_window_handle()))
      {

         finalize();

         throw ::exception(::error_failed);

      }

      m_bListening = true;

      on_message_clipboard_update(nullptr);

   }


   void copydesk::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      pchannel->add_message_handler((::enum_message) MESSAGE_CLIPBOARD_UPDATE, ::message::dispatcher(this, &copydesk::on_message_clipboard_update));

   }


   long long copydesk::finalize()
   {

      destroy_host_window();

      if (m_hwndFallback)
      {

         ::DestroyWindow((HWND) m_hwndFallback);

         m_hwndFallback = nullptr;

      }

      return ::windowing_win32::message_window::finalize();

   }


   void * copydesk::clipboard_window()
   {

      auto hwnd = get_window_handle();

      return hwnd ? hwnd : m_hwndFallback;

   }


   void copydesk::forget_answers_unless_listening()
   {

      if (!m_bListening)
      {

         on_message_clipboard_update(nullptr);

      }

   }


   void copydesk::on_message_clipboard_update(::message::message *)
   {

      ::std::lock_guard lock(m_mutexClipboard);

      m_iFileCount = -1;

      m_iPriorityTextFormat = -2;

      m_iHasPlainText = -1;

      m_iHasImage = -1;

   }


   long long copydesk::get_file_count()
   {

      forget_answers_unless_listening();

      const long long iCached = m_iFileCount;

      if (iCached >= 0)
      {

         return iCached;

      }

      if (!::IsClipboardFormatAvailable(CF_HDROP))
      {

         m_iFileCount = 0;

         return 0;

      }

      ::std::lock_guard lock(m_mutexClipboard);

      // Another program holds the clipboard: no answer to keep.
      if (!::OpenClipboard((HWND) clipboard_window()))
      {

         return 0;

      }

      long long iCount = 0;

      if (auto hdrop = (HDROP) ::GetClipboardData(CF_HDROP))
      {

         iCount = ::DragQueryFileW(hdrop, 0xFFFFFFFF, nullptr, 0);

      }

      close_clipboard();

      m_iFileCount = iCount;

      return iCount;

   }


   int copydesk::get_priority_text_format()
   {

      forget_answers_unless_listening();

      const int iCached = m_iPriorityTextFormat;

      if (iCached != -2)
      {

         return iCached;

      }

      UINT uaFormat[] = { ::RegisterClipboardFormatW(L"UniformResourceLocatorW"), CF_UNICODETEXT, CF_TEXT };

      const int iFormat = ::GetPriorityClipboardFormat(uaFormat, 3);

      m_iPriorityTextFormat = iFormat;

      return iFormat;

   }


   void * copydesk::create_hdrop_hglobal(const ::file::path_array & patha)
   {

      ::std::vector < wchar_t > wide;

      for (auto & path : patha)
      {

         auto widePath = wide_of(up_to_nul(path));

         wide.insert(wide.end(), widePath.begin(), widePath.end());

      }

      wide.push_back(L'\0');

      const ::size_t iSize = DROPFILES_HEADER_SIZE + wide.size() * sizeof(wchar_t);

      HGLOBAL hglobal = ::GlobalAlloc(GMEM_MOVEABLE, iSize);

      if (!hglobal)
      {

         return nullptr;

      }

      auto p = (unsigned char *) ::GlobalLock(hglobal);

      DROPFILES dropfiles{};

      dropfiles.pFiles = (DWORD) DROPFILES_HEADER_SIZE;

      dropfiles.fNC = TRUE;

      dropfiles.fWide = TRUE;

      ::memcpy(p, &dropfiles, DROPFILES_HEADER_SIZE);

      ::memcpy(p + DROPFILES_HEADER_SIZE, wide.data(), wide.size() * sizeof(wchar_t));

      ::GlobalUnlock(hglobal);

      return hglobal;

   }


   void * copydesk::create_unicode_text_hglobal(const ::string & str)
   {

      auto wide = wide_of(up_to_nul(str));

      return new_block(wide.data(), wide.size() * sizeof(wchar_t));

   }


   // Other programs read this format in the ANSI code page, so the text is converted to it
   // (characters it lacks become its default character).
   void * copydesk::create_text_hglobal(const ::string & str)
   {

      auto wide = wide_of(up_to_nul(str));

      const int iBytes = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);

      if (iBytes <= 0)
      {

         return new_block("", 1);

      }

      ::std::vector < char > bytes((::size_t) iBytes);

      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, bytes.data(), iBytes, nullptr, nullptr);

      return new_block(bytes.data(), bytes.size());

   }


   void * copydesk::create_dib_hglobal(::image::image * pimage)
   {

      const int iWidth = pimage ? ::std::max(pimage->m_size.cx, 0) : 0;

      const int iHeight = pimage ? ::std::max(pimage->m_size.cy, 0) : 0;

      const ::size_t iRowBytes = (::size_t) iWidth * 4;

      BITMAPINFOHEADER header{};

      header.biSize = sizeof(BITMAPINFOHEADER);

      header.biWidth = iWidth;

      header.biHeight = -iHeight;

      header.biPlanes = 1;

      header.biBitCount = 32;

      header.biCompression = BI_RGB;

      header.biSizeImage = (DWORD) (iRowBytes * (::size_t) iHeight);

      HGLOBAL hglobal = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + header.biSizeImage);

      if (!hglobal)
      {

         return nullptr;

      }

      auto p = (unsigned char *) ::GlobalLock(hglobal);

      ::memcpy(p, &header, sizeof(header));

      if (header.biSizeImage > 0)
      {

         pimage->map();

         // Rows as the header declares them, however wide the image's own rows are.
         for (int y = 0; y < iHeight; y++)
         {

            ::memcpy(p + sizeof(header) + iRowBytes * (::size_t) y, (const unsigned char *) pimage->m_pimage32 + (::size_t) pimage->m_iScan * (::size_t) y, iRowBytes);

         }

      }

      ::GlobalUnlock(hglobal);

      return hglobal;

   }


   bool copydesk::_set_file_list(const ::file::path_array & patha)
   {

      const auto strText = patha.join("\r\n");

      clipboard_blocks blocks;

      blocks.add(CF_HDROP, create_hdrop_hglobal(patha));

      blocks.add(CF_UNICODETEXT, create_unicode_text_hglobal(strText));

      blocks.add(CF_TEXT, create_text_hglobal(strText));

      return write_blocks(m_mutexClipboard, (HWND) clipboard_window(), blocks);

   }


   bool copydesk::_set_plain_text(const ::string & str)
   {

      clipboard_blocks blocks;

      blocks.add(CF_UNICODETEXT, create_unicode_text_hglobal(str));

      blocks.add(CF_TEXT, create_text_hglobal(str));

      // A text naming paths is offered as a file list too; failing that, text alone.
      try
      {

         ::file::path_array patha;

         if (text_to_file_list(&patha, str))
         {

            blocks.add(CF_HDROP, create_hdrop_hglobal(patha));

         }

      }
      catch (...)
      {

      }

      return write_blocks(m_mutexClipboard, (HWND) clipboard_window(), blocks);

   }


   bool copydesk::_set_image(::image::image * pimage)
   {

      clipboard_blocks blocks;

      blocks.add(CF_DIB, create_dib_hglobal(pimage));

      return write_blocks(m_mutexClipboard, (HWND) clipboard_window(), blocks);

   }


   bool copydesk::_has_file_list()
   {

      return get_file_count() != 0;

   }


   bool copydesk::_has_plain_text()
   {

      forget_answers_unless_listening();

      const int iCached = m_iHasPlainText;

      if (iCached == 0 || iCached == 1)
      {

         return iCached == 1;

      }

      const int iFormat = get_priority_text_format();

      const int iHas = iFormat == -1 || iFormat == 0 ? 0 : 1;

      m_iHasPlainText = iHas;

      return iHas == 1;

   }


   bool copydesk::_has_image()
   {

      forget_answers_unless_listening();

      const int iCached = m_iHasImage;

      if (iCached == 0 || iCached == 1)
      {

         return iCached == 1;

      }

      const int iHas = ::IsClipboardFormatAvailable(CF_BITMAP) ? 1 : 0;

      m_iHasImage = iHas;

      return iHas == 1;

   }


   bool copydesk::_get_file_list(::file::path_array & patha, int *)
   {

      const long long iCount = get_file_count();

      if (iCount < 1)
      {

         return false;

      }

      ::std::lock_guard lock(m_mutexClipboard);

      if (!::OpenClipboard((HWND) clipboard_window()))
      {

         return false;

      }

      if (auto hdrop = (HDROP) ::GetClipboardData(CF_HDROP))
      {

         for (UINT u = 0; u < (UINT) iCount; u++)
         {

            const UINT uLength = ::DragQueryFileW(hdrop, u, nullptr, 0);

            ::std::vector < wchar_t > wide((::size_t) uLength + 1, L'\0');

            ::DragQueryFileW(hdrop, u, wide.data(), uLength + 1);

            patha.add(::file::path(utf8_of(wide.data())));

         }

      }

      close_clipboard();

      return true;

   }


   bool copydesk::_get_plain_text(::string & str)
   {

      const int iFormat = get_priority_text_format();

      if (iFormat == -1 || iFormat == 0)
      {

         return false;

      }

      ::std::lock_guard lock(m_mutexClipboard);

      if (!::OpenClipboard((HWND) clipboard_window()))
      {

         return false;

      }

      str.clear();

      if (HANDLE hdata = ::GetClipboardData((UINT) iFormat))
      {

         if (auto p = ::GlobalLock(hdata))
         {

            // Another program's text need not end in a NUL: read no further than its block.
            const ::size_t iSize = ::GlobalSize(hdata);

            if (iFormat == CF_TEXT)
            {

               str = ::string((const char *) p, (long long) ::strnlen((const char *) p, iSize));

            }
            else
            {

               str = utf8_of((const wchar_t *) p, (long long) (iSize / sizeof(wchar_t)));

            }

            ::GlobalUnlock(hdata);

         }

      }

      close_clipboard();

      return true;

   }


   bool copydesk::_get_image(::image::image * pimage)
   {

      if (!pimage || !_has_image())
      {

         return false;

      }

      ::std::lock_guard lock(m_mutexClipboard);

      if (!::OpenClipboard((HWND) clipboard_window()))
      {

         if (const unsigned int uError = ::operating_system::last_error())
         {

            output_debug_string_format("\nError Message:\n%s\n\n", ::operating_system::last_error_message(uError).c_str());

         }

         return false;

      }

      auto hbitmap = (HBITMAP) ::GetClipboardData(CF_BITMAP);

      if (!hbitmap)
      {

         close_clipboard();

         return false;

      }

      bool bResult = false;

      // Only a reference for the conversion: GetDIBits must not find the bitmap selected.
      HDC hdc = ::CreateCompatibleDC(nullptr);

      try
      {

         BITMAP bitmap{};

         ::GetObjectW(hbitmap, sizeof(bitmap), &bitmap);

         const int iWidth = bitmap.bmWidth;

         const int iHeight = bitmap.bmHeight;

         if (::image::image_context::is_acceptable_size(iWidth, iHeight) && pimage->create({ iWidth, iHeight }) && pimage->m_size.cx >= 1 && pimage->m_size.cy >= 1)
         {

            BITMAPINFO bitmapinfo{};

            bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);

            bitmapinfo.bmiHeader.biWidth = iWidth;

            bitmapinfo.bmiHeader.biHeight = -iHeight;

            bitmapinfo.bmiHeader.biPlanes = 1;

            bitmapinfo.bmiHeader.biBitCount = 32;

            bitmapinfo.bmiHeader.biCompression = BI_RGB;

            ::std::vector < unsigned int > pixels((::size_t) iWidth * (::size_t) iHeight, 0);

            bResult = ::GetDIBits(hdc, hbitmap, 0, (UINT) iHeight, pixels.data(), &bitmapinfo, DIB_RGB_COLORS) != 0;

            if (bResult)
            {

               // A bitmap without alpha comes back with every alpha byte 0: it is opaque.
               bool bAnyAlpha = false;

               for (auto u : pixels)
               {

                  bAnyAlpha |= (u & 0xff000000u) != 0;

               }

               pimage->map();

               for (int y = 0; y < iHeight; y++)
               {

                  auto prow = (unsigned int *) ((unsigned char *) pimage->m_pimage32 + (::size_t) pimage->m_iScan * (::size_t) y);

                  for (int x = 0; x < iWidth; x++)
                  {

                     const unsigned int u = pixels[(::size_t) y * (::size_t) iWidth + (::size_t) x];

                     prow[x] = bAnyAlpha ? u : (u | 0xff000000u);

                  }

               }

            }

         }

      }
      catch (...)
      {

         bResult = false;

      }

      ::DeleteDC(hdc);

      close_clipboard();

      return bResult;

   }


} // namespace windowing_win32
