#pragma once

#include <windows.h>

#include <string>
#include <vector>


namespace registry_test
{


   // For the object's life HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of this process are keys
   // of the test's own (Software\vestrel_scratch_… below each), so the operations under test
   // write where they always do while the prefix's own values stay as they are.
   class registry_scratch
   {
   public:


      std::wstring m_wstrPath;
      HKEY m_hkeyUser = nullptr;
      HKEY m_hkeyMachine = nullptr;


      registry_scratch() :
         m_wstrPath(L"Software\\vestrel_scratch_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount64()))
      {

         ::RegCreateKeyW(HKEY_CURRENT_USER, m_wstrPath.c_str(), &m_hkeyUser);

         ::RegCreateKeyW(HKEY_LOCAL_MACHINE, m_wstrPath.c_str(), &m_hkeyMachine);

         ::RegOverridePredefKey(HKEY_CURRENT_USER, m_hkeyUser);

         ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_hkeyMachine);

      }


      ~registry_scratch()
      {

         ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);

         ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);

         ::RegCloseKey(m_hkeyUser);

         ::RegCloseKey(m_hkeyMachine);

         ::RegDeleteTreeW(HKEY_CURRENT_USER, m_wstrPath.c_str());

         ::RegDeleteKeyW(HKEY_CURRENT_USER, m_wstrPath.c_str());

         ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, m_wstrPath.c_str());

         ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, m_wstrPath.c_str());

      }


      bool redirected() const { return m_hkeyUser && m_hkeyMachine; }

      std::string path_text() const { return std::string(m_wstrPath.begin(), m_wstrPath.end()); }


   };


   // A value as stored: its type and its bytes; false when it is not there.
   inline bool stored_value(HKEY hkeyRoot, const wchar_t * pwszKey, const wchar_t * pwszName, DWORD & dwType, std::vector < unsigned char > & bytes)
   {

      HKEY hkey = nullptr;

      if (::RegOpenKeyExW(hkeyRoot, pwszKey, 0, KEY_READ, &hkey) != ERROR_SUCCESS)
      {

         return false;

      }

      DWORD dwSize = 0;

      bool bFound = ::RegQueryValueExW(hkey, pwszName, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS;

      bytes.assign(dwSize, 0);

      bFound = bFound && ::RegQueryValueExW(hkey, pwszName, nullptr, &dwType, bytes.data(), &dwSize) == ERROR_SUCCESS;

      ::RegCloseKey(hkey);

      return bFound;

   }


   // Writes the value as given. The registry counts a NUL that follows a text's bytes as part
   // of it: to store a text without one, the data must not be followed by a NUL.
   inline void store_value(HKEY hkeyRoot, const wchar_t * pwszKey, const wchar_t * pwszName, DWORD dwType, const void * pData, DWORD dwSize)
   {

      HKEY hkey = nullptr;

      ::RegCreateKeyW(hkeyRoot, pwszKey, &hkey);

      ::RegSetValueExW(hkey, pwszName, 0, dwType, (const BYTE *) pData, dwSize);

      ::RegCloseKey(hkey);

   }


   // The UTF-16 text of the bytes, a terminating NUL not included.
   inline std::wstring text_of(const std::vector < unsigned char > & bytes)
   {

      std::wstring wstr((const wchar_t *) bytes.data(), bytes.size() / sizeof(wchar_t));

      while (!wstr.empty() && wstr.back() == L'\0')
      {

         wstr.pop_back();

      }

      return wstr;

   }


} // namespace registry_test
