#include "apex_windows/node/file_version.h"

#include <windows.h>

#include <cwchar>
#include <vector>


namespace apex_windows
{


   namespace
   {


      // The path buffer first tried; a path that fills it is asked again in a larger one.
      constexpr DWORD MODULE_PATH_START_UNITS = 261;

      constexpr DWORD MODULE_PATH_LIMIT_UNITS = 32768;


      struct translation
      {

         WORD m_wLanguage;
         WORD m_wCodePage;

      };


   } // namespace


   ::string module_path_text(::HINSTANCE__ * hmodule)
   {

      for (DWORD dwUnits = MODULE_PATH_START_UNITS; dwUnits <= MODULE_PATH_LIMIT_UNITS; dwUnits *= 2)
      {

         std::vector < wchar_t > wcha(dwUnits + 1, L'\0');

         auto dwLength = ::GetModuleFileNameW(hmodule, wcha.data(), dwUnits);

         if (dwLength == 0)
         {

            return {};

         }

         // A cut path fills the whole buffer.
         if (dwLength < dwUnits)
         {

            return ::string(wcha.data());

         }

      }

      return {};

   }


   ::string file_version_text(const ::scoped_string & scopedstrPath)
   {

      ::string strPath(scopedstrPath);

      ::wstring wstrPath(strPath.c_str(), strPath.length());

      DWORD dwHandle = 0;

      auto dwSize = ::GetFileVersionInfoSizeW(wstrPath.c_str(), &dwHandle);

      if (dwSize == 0)
      {

         return {};

      }

      std::vector < unsigned char > bytes(dwSize);

      if (!::GetFileVersionInfoW(wstrPath.c_str(), 0, dwSize, bytes.data()))
      {

         return {};

      }

      translation * ptranslation = nullptr;

      UINT uTranslationSize = 0;

      if (!::VerQueryValueW(bytes.data(), L"\\VarFileInfo\\Translation", (void **) &ptranslation, &uTranslationSize) || uTranslationSize < sizeof(translation))
      {

         return {};

      }

      for (UINT i = 0; i < uTranslationSize / sizeof(translation); i++)
      {

         wchar_t wszQuery[64];

         swprintf(wszQuery, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", ptranslation[i].m_wLanguage, ptranslation[i].m_wCodePage);

         wchar_t * pwszVersion = nullptr;

         UINT uVersionUnits = 0;

         if (::VerQueryValueW(bytes.data(), wszQuery, (void **) &pwszVersion, &uVersionUnits) && pwszVersion)
         {

            // The text up to its NUL, and never past the units the resource holds.
            UINT uLength = 0;

            while (uLength < uVersionUnits && pwszVersion[uLength])
            {

               uLength++;

            }

            ::string str;

            str.assign_from_wide(pwszVersion, uLength);

            return str;

         }

      }

      return {};

   }


} // namespace apex_windows
