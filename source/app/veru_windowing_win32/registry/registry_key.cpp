#include "veru_windowing_win32/registry/registry_key.h"

#include "veru/exception/exception.h"

#include <windows.h>


namespace veru_windows
{


   namespace registry
   {


      key::~key()
      {

         close();

      }


      bool key::open(::HKEY__ * hkeyRoot, const ::scoped_string & scopedstrPath, bool bCreate)
      {

         close();

         ::wstring wstrPath(scopedstrPath.m_begin, scopedstrPath.length());

         auto lStatus = bCreate ?
            ::RegCreateKeyW(hkeyRoot, wstrPath.c_str(), &m_hkey) :
            ::RegOpenKeyW(hkeyRoot, wstrPath.c_str(), &m_hkey);

         if (lStatus != ERROR_SUCCESS)
         {

            m_hkey = nullptr;

            return false;

         }

         return true;

      }


      bool key::get(const ::scoped_string & scopedstrName, unsigned int & uValue)
      {

         ::wstring wstrName(scopedstrName.m_begin, scopedstrName.length());

         DWORD dwType = 0;

         DWORD dwValue = 0;

         DWORD dwSize = sizeof(dwValue);

         if (::RegQueryValueExW(m_hkey, wstrName.c_str(), nullptr, &dwType, (BYTE *) &dwValue, &dwSize) != ERROR_SUCCESS)
         {

            return false;

         }

         if (dwType != REG_DWORD || dwSize != sizeof(dwValue))
         {

            return false;

         }

         uValue = dwValue;

         return true;

      }


      void key::set(const ::scoped_string & scopedstrName, unsigned int uValue)
      {

         ::wstring wstrName(scopedstrName.m_begin, scopedstrName.length());

         DWORD dwValue = uValue;

         auto lStatus = ::RegSetValueExW(m_hkey, wstrName.c_str(), 0, REG_DWORD, (const BYTE *) &dwValue, sizeof(dwValue));

         if (lStatus != ERROR_SUCCESS)
         {

            throw ::exception(::error_failed, "registry: the value could not be written");

         }

      }


      void key::close()
      {

         if (!m_hkey)
         {

            return;

         }

         ::RegCloseKey(m_hkey);

         m_hkey = nullptr;

      }


   } // namespace registry


} // namespace veru_windows
