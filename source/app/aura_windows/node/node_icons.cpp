#include "aura_windows/node/node.h"

#include "veru/image/image.h"
#include "veru/string/string.h"

#include <windows.h>
#include <gdiplus.h>


namespace aura_windows
{


   namespace
   {


      // A group icon directory: three 16-bit words (the count last), then its entries.
      constexpr DWORD GROUP_HEADER_SIZE = 6;
      constexpr DWORD GROUP_ENTRY_SIZE = 14;
      constexpr int GROUP_NUMBER_SELECTOR_LIMIT = -0x40000000;
      constexpr int PIXEL_FORMAT_32BPP_ARGB = 0x26200A;


      struct icon_search
      {

         int m_iSelector;
         int m_iWidth;
         int m_iHeight;
         HICON m_hicon = nullptr;

      };


      struct group_entry
      {

         int m_iWidth;
         int m_iHeight;
         int m_iBitCount;
         int m_iIconId;

      };


      unsigned short read_word(const BYTE * p)
      {

         return (unsigned short) (p[0] | (p[1] << 8));

      }


      // The entries of a group resource, when it is as long as its count says.
      bool read_group(HMODULE hmodule, const wchar_t * pwszName, ::array < group_entry > & entrya)
      {

         auto hresource = ::FindResourceW(hmodule, pwszName, MAKEINTRESOURCEW(14));

         if (!hresource)
         {

            return false;

         }

         auto dwSize = ::SizeofResource(hmodule, hresource);

         auto hglobal = ::LoadResource(hmodule, hresource);

         auto pdata = hglobal ? (const BYTE *) ::LockResource(hglobal) : nullptr;

         if (!pdata || dwSize < GROUP_HEADER_SIZE)
         {

            return false;

         }

         DWORD dwCount = read_word(pdata + 4);

         // The file is outside input: its count is believed only as far as its size holds it.
         if (dwSize < GROUP_HEADER_SIZE + dwCount * GROUP_ENTRY_SIZE)
         {

            return false;

         }

         for (DWORD i = 0; i < dwCount; i++)
         {

            auto pentry = pdata + GROUP_HEADER_SIZE + i * GROUP_ENTRY_SIZE;

            group_entry entry;

            entry.m_iWidth = pentry[0] ? pentry[0] : 256;
            entry.m_iHeight = pentry[1] ? pentry[1] : 256;
            entry.m_iBitCount = read_word(pentry + 6);
            entry.m_iIconId = read_word(pentry + 12);

            entrya.add(entry);

         }

         return true;

      }


      HICON create_entry_icon(HMODULE hmodule, const group_entry & entry)
      {

         auto hresource = ::FindResourceW(hmodule, MAKEINTRESOURCEW(entry.m_iIconId), MAKEINTRESOURCEW(3));

         if (!hresource)
         {

            return nullptr;

         }

         auto dwSize = ::SizeofResource(hmodule, hresource);

         auto hglobal = ::LoadResource(hmodule, hresource);

         auto pdata = hglobal ? (BYTE *) ::LockResource(hglobal) : nullptr;

         if (!pdata || dwSize == 0)
         {

            return nullptr;

         }

         return ::CreateIconFromResourceEx(pdata, dwSize, TRUE, 0x30000, entry.m_iWidth, entry.m_iHeight, LR_DEFAULTCOLOR);

      }


      // Entries of the requested size: 32 bits per pixel first, then 24, 16, 8, then any.
      HICON create_group_icon(HMODULE hmodule, const ::array < group_entry > & entrya, int iWidth, int iHeight)
      {

         const int iaBitCount[] = { 32, 24, 16, 8, -1 };

         for (auto iBitCount : iaBitCount)
         {

            for (auto & entry : entrya)
            {

               if (entry.m_iWidth != iWidth || entry.m_iHeight != iHeight)
               {

                  continue;

               }

               if (iBitCount >= 0 && entry.m_iBitCount != iBitCount)
               {

                  continue;

               }

               if (auto hicon = create_entry_icon(hmodule, entry))
               {

                  return hicon;

               }

            }

         }

         return nullptr;

      }


      BOOL CALLBACK enumerate_icon_group(HMODULE hmodule, LPCWSTR, LPWSTR pwszName, LONG_PTR lparam)
      {

         auto psearch = (icon_search *) lparam;

         // An operating-system callback: nothing may be thrown through it.
         try
         {

            bool bByNumber = psearch->m_iSelector < 0 && psearch->m_iSelector >= GROUP_NUMBER_SELECTOR_LIMIT;

            if (bByNumber)
            {

               if (!IS_INTRESOURCE(pwszName) || (int) (ULONG_PTR) pwszName != -psearch->m_iSelector)
               {

                  return TRUE;

               }

            }
            else if (psearch->m_iSelector != 0)
            {

               psearch->m_iSelector = (int) ((unsigned int) psearch->m_iSelector - 1u);

               return TRUE;

            }

            ::array < group_entry > entrya;

            if (!read_group(hmodule, pwszName, entrya) || entrya.is_empty())
            {

               // Counted groups go on to the next one; a named group ends the search.
               return bByNumber ? FALSE : TRUE;

            }

            psearch->m_hicon = create_group_icon(hmodule, entrya, psearch->m_iWidth, psearch->m_iHeight);

         }
         catch (...)
         {

         }

         return FALSE;

      }


      HICON search_icon(HMODULE hmodule, int iSelector, int iWidth, int iHeight)
      {

         icon_search search{ iSelector, iWidth, iHeight };

         ::EnumResourceNamesW(hmodule, MAKEINTRESOURCEW(14), &enumerate_icon_group, (LONG_PTR) &search);

         return search.m_hicon;

      }


   } // namespace


   void * node::load_resource_icon(const ::scoped_string & scopedstrModule, int & iWidth, int & iHeight, int iSelector)
   {

      auto strModule = expand_environment_variables(scopedstrModule);

      ::wstring wstrModule(strModule.c_str(), strModule.length());

      // As data only: the module's code is never mapped for running.
      auto hmodule = ::LoadLibraryExW(wstrModule.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);

      if (!hmodule)
      {

         return nullptr;

      }

      auto hicon = search_icon(hmodule, iSelector, iWidth, iHeight);

      for (int iSize : { 32, 24, 16 })
      {

         if (hicon)
         {

            break;

         }

         iWidth = iSize;

         iHeight = iSize;

         hicon = search_icon(hmodule, iSelector, iWidth, iHeight);

      }

      if (!hicon)
      {

         iWidth = -1;

         iHeight = -1;

      }

      ::FreeLibrary(hmodule);

      return hicon;

   }


   void * node::create_icon_from_image(::image::image * pimage)
   {

      if (!pimage)
      {

         return nullptr;

      }

      pimage->map();

      if (!pimage->m_pimage32 || pimage->m_size.cx <= 0 || pimage->m_size.cy <= 0)
      {

         return nullptr;

      }

      Gdiplus::GpBitmap * pbitmap = nullptr;

      if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(pimage->m_size.cx, pimage->m_size.cy, pimage->m_iScan, PIXEL_FORMAT_32BPP_ARGB, (BYTE *) pimage->m_pimage32, &pbitmap) != Gdiplus::Ok || !pbitmap)
      {

         return nullptr;

      }

      HICON hicon = nullptr;

      if (Gdiplus::DllExports::GdipCreateHICONFromBitmap(pbitmap, &hicon) != Gdiplus::Ok)
      {

         hicon = nullptr;

      }

      Gdiplus::DllExports::GdipDisposeImage(pbitmap);

      return hicon;

   }


} // namespace aura_windows
