#include "wine_window_management.h"


namespace hand
{


   namespace
   {


      constexpr const wchar_t * DRIVER_KEY = L"Software\\Wine\\AppDefaults\\vestrel_led_pro.exe\\X11 Driver";
      constexpr const wchar_t * MANAGED_VALUE = L"Managed";


      std::optional < std::wstring > managed_setting()
      {

         wchar_t wsz[16]{};

         DWORD dwSize = sizeof(wsz);

         if (::RegGetValueW(HKEY_CURRENT_USER, DRIVER_KEY, MANAGED_VALUE, RRF_RT_REG_SZ, nullptr, wsz, &dwSize) != ERROR_SUCCESS)
         {

            return std::nullopt;

         }

         return std::wstring(wsz);

      }


      bool write_managed_setting(const std::wstring & wstr)
      {

         const auto dwBytes = (DWORD) ((wstr.size() + 1) * sizeof(wchar_t));

         return ::RegSetKeyValueW(HKEY_CURRENT_USER, DRIVER_KEY, MANAGED_VALUE, REG_SZ, wstr.c_str(), dwBytes) == ERROR_SUCCESS;

      }


   } // namespace


   wine_window_management::wine_window_management() :
      m_owstrBefore(managed_setting())
   {

      for (const auto * pwszKey : { L"Software\\Wine\\AppDefaults", L"Software\\Wine\\AppDefaults\\vestrel_led_pro.exe", DRIVER_KEY })
      {

         HKEY hkey = nullptr;

         if (::RegOpenKeyExW(HKEY_CURRENT_USER, pwszKey, 0, KEY_READ, &hkey) != ERROR_SUCCESS)
         {

            m_wstrKeyMade = pwszKey;

            return;

         }

         ::RegCloseKey(hkey);

      }

   }


   wine_window_management::~wine_window_management()
   {

      if (m_owstrBefore)
      {

         write_managed_setting(*m_owstrBefore);

         return;

      }

      if (!m_wstrKeyMade.empty())
      {

         ::RegDeleteTreeW(HKEY_CURRENT_USER, m_wstrKeyMade.c_str());

         return;

      }

      ::RegDeleteKeyValueW(HKEY_CURRENT_USER, DRIVER_KEY, MANAGED_VALUE);

   }


   bool wine_window_management::set_managed(bool bManaged)
   {

      return write_managed_setting(bManaged ? L"Y" : L"N");

   }


} // namespace hand
