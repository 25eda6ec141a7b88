#pragma once

#include "../../node_windows/registry/registry_scratch.h"

#include <windows.h>


namespace registry_test
{


   // The class root of this process is a key of the test's own for the object's life.
   class classes_root_scratch
   {
   public:


      registry_scratch m_scratch;
      HKEY m_hkeyClasses = nullptr;


      classes_root_scratch()
      {

         ::RegCreateKeyW(m_scratch.m_hkeyMachine, L"classes_root", &m_hkeyClasses);

         ::RegOverridePredefKey(HKEY_CLASSES_ROOT, m_hkeyClasses);

      }


      ~classes_root_scratch()
      {

         ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);

         ::RegCloseKey(m_hkeyClasses);

      }


      bool redirected() const { return m_scratch.redirected() && m_hkeyClasses; }


   };



   // A text value as the shell's keys hold it (the NUL counted).
   inline void store_text(HKEY hkeyRoot, const wchar_t * pwszKey, const wchar_t * pwszName, const std::wstring & wstr, DWORD dwType = REG_SZ)
   {

      store_value(hkeyRoot, pwszKey, pwszName, dwType, wstr.c_str(), (DWORD) ((wstr.size() + 1) * sizeof(wchar_t)));

   }


} // namespace registry_test
