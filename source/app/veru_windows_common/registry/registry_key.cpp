#include "veru_windows_common/registry/registry_key.h"

#include "veru/exception/exception.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_kind.h"
#include "veru/string_array/string_array.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>


namespace veru_windows
{


   namespace registry
   {


      namespace
      {


         ::wstring wide_text(const ::scoped_string & scopedstr)
         {

            return ::wstring(::string(scopedstr).c_str());

         }


         // The data read up to its first NUL, as UTF-8.
         ::string text_of_units(const std::vector < wchar_t > & wcha)
         {

            std::wstring wstr(wcha.data(), wcha.size());

            auto iEnd = wstr.find(L'\0');

            if (iEnd != std::wstring::npos)
            {

               wstr.resize(iEnd);

            }

            return ::string(wstr.c_str());

         }


         constexpr long long UNCONVERTED_VALUE_STATUS = (long long) 0xFFFFFFFF8000001Bull;

         constexpr int STATUS_ATOM_KIND = 15;


      } // namespace


      key::key() = default;


      key::key(::HKEY__ * hkeyParent, const ::scoped_string & scopedstrPath, bool bCreate)
      {

         open(hkeyParent, scopedstrPath, bCreate);

      }


      key::~key()
      {

         close();

      }


      void key::close()
      {

         if (m_hkey && ::RegCloseKey(m_hkey) == ERROR_SUCCESS)
         {

            m_hkey = nullptr;

         }

         m_hkeyParent = nullptr;

      }


      bool key::open(::HKEY__ * hkeyParent, const ::scoped_string & scopedstrPath, bool bCreate)
      {

         auto wstrPath = wide_text(scopedstrPath);

         HKEY hkey = nullptr;

         // Opened before the old handle goes: the parent may be this very key.
         auto lResult = bCreate
            ? ::RegCreateKeyW(hkeyParent, (const wchar_t *) wstrPath.c_str(), &hkey)
            : ::RegOpenKeyW(hkeyParent, (const wchar_t *) wstrPath.c_str(), &hkey);

         close();

         if (lResult != ERROR_SUCCESS)
         {

            return false;

         }

         m_hkey = hkey;

         m_hkeyParent = hkeyParent;

         m_strPath = scopedstrPath;

         return true;

      }


      bool key::query_value(void * pData, const ::scoped_string & scopedstrName, unsigned int & uType, unsigned int & uSize)
      {

         auto wstrName = wide_text(scopedstrName);

         DWORD dwType = 0;

         DWORD dwSize = uSize;

         auto lResult = ::RegQueryValueExW(m_hkey, (const wchar_t *) wstrName.c_str(), nullptr, &dwType, (BYTE *) pData, &dwSize);

         uType = dwType;

         uSize = dwSize;

         return lResult == ERROR_SUCCESS;

      }


      bool key::get_dword(const ::scoped_string & scopedstrName, unsigned int & u)
      {

         unsigned int uType = 0;

         unsigned int uSize = 0;

         if (!query_value(nullptr, scopedstrName, uType, uSize) || uType != REG_DWORD)
         {

            return false;

         }

         DWORD dw = 0;

         uSize = sizeof(dw);

         if (!query_value(&dw, scopedstrName, uType, uSize) || uSize != sizeof(dw))
         {

            return false;

         }

         u = dw;

         return true;

      }


      bool key::get_string(const ::scoped_string & scopedstrName, ::string & str)
      {

         unsigned int uType = 0;

         unsigned int uSize = 0;

         if (!query_value(nullptr, scopedstrName, uType, uSize) || (uType != REG_SZ && uType != REG_EXPAND_SZ))
         {

            return false;

         }

         std::vector < wchar_t > wcha((uSize + sizeof(wchar_t) - 1) / sizeof(wchar_t) + 1, L'\0');

         uSize = (unsigned int) ((wcha.size() - 1) * sizeof(wchar_t));

         if (!query_value(wcha.data(), scopedstrName, uType, uSize))
         {

            return false;

         }

         str = text_of_units(wcha);

         return true;

      }


      ::payload key::get_payload(const ::scoped_string & scopedstrName)
      {

         unsigned int uType = 0;

         unsigned int uSize = 0;

         if (!query_value(nullptr, scopedstrName, uType, uSize))
         {

            return ::payload(false);

         }

         if (uType == REG_DWORD)
         {

            unsigned int u = 0;

            return get_dword(scopedstrName, u) ? ::payload(u) : ::payload(false);

         }

         if (uType == REG_SZ)
         {

            ::string str;

            return get_string(scopedstrName, str) ? ::payload(str) : ::payload(false);

         }

         if (uType == REG_BINARY)
         {

            // Held by the payload before reading, so a failure on the way frees it.
            ::payload payload;

            payload.m_pmemory = new ::memory();

            payload.m_etype = e_payload_memory;

            payload.m_pmemory->set_size(uSize);

            if (!query_value(payload.m_pmemory->data(), scopedstrName, uType, uSize))
            {

               return ::payload(false);

            }

            return payload;

         }

         return ::payload(::atom(STATUS_ATOM_KIND, UNCONVERTED_VALUE_STATUS));

      }


      void key::sub_key_names(::string_array & stra)
      {

         DWORD dwMaxLength = 0;

         ::RegQueryInfoKeyW(m_hkey, nullptr, nullptr, nullptr, nullptr, &dwMaxLength, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

         std::vector < wchar_t > wcha(dwMaxLength + 1 > 1024 ? dwMaxLength + 1 : 1024);

         for (DWORD dwIndex = 0; ::RegEnumKeyW(m_hkey, dwIndex, wcha.data(), (DWORD) wcha.size()) == ERROR_SUCCESS; dwIndex++)
         {

            stra.add(::string(wcha.data()));

         }

      }


      void key::set_value(const void * pData, const ::scoped_string & scopedstrName, unsigned int uType, unsigned int uSize)
      {

         auto wstrName = wide_text(scopedstrName);

         if (::RegSetValueExW(m_hkey, (const wchar_t *) wstrName.c_str(), 0, uType, (const BYTE *) pData, uSize) != ERROR_SUCCESS)
         {

            throw ::exception(::error_failed);

         }

      }


      void key::set_string(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue, unsigned int uType)
      {

         auto wstrValue = wide_text(scopedstrValue);

         auto iLength = wstrValue.length();

         // The registry counts a NUL that follows the data as part of it; a unit after the
         // text that is not NUL keeps the stored size at exactly the text's bytes.
         std::vector < wchar_t > wcha((size_t) iLength + 1, L' ');

         std::copy(wstrValue.c_str(), wstrValue.c_str() + iLength, wcha.data());

         set_value(wcha.data(), scopedstrName, uType, (unsigned int) (iLength * sizeof(wchar_t)));

      }


      void key::set_dword(const ::scoped_string & scopedstrName, unsigned int u)
      {

         DWORD dw = u;

         set_value(&dw, scopedstrName, REG_DWORD, sizeof(dw));

      }


      void key::delete_value(const ::scoped_string & scopedstrName)
      {

         if (!delete_value_if_found(scopedstrName))
         {

            throw ::exception(::error_failed);

         }

      }


      bool key::delete_value_if_found(const ::scoped_string & scopedstrName)
      {

         auto wstrName = wide_text(scopedstrName);

         auto lResult = ::RegDeleteValueW(m_hkey, (const wchar_t *) wstrName.c_str());

         if (lResult == ERROR_FILE_NOT_FOUND)
         {

            return false;

         }

         if (lResult != ERROR_SUCCESS)
         {

            throw ::exception(::error_failed);

         }

         return true;

      }


   } // namespace registry


} // namespace veru_windows
