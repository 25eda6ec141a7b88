#include "windowing_win32/windowing/window_class.h"

#include "veru/exception/exception.h"
#include "veru/user/interaction/interaction.h"
#include "veru_windowing_win32/windowing/window_procedure.h"

#include <windows.h>

#include "veru/file/path.h"

#include <cwchar>
#include <map>
#include <mutex>
#include <string>


namespace windowing_win32
{


   namespace
   {


      constexpr const wchar_t * FRAME_CLASS_NAME = L"zv8_frame";
      constexpr UINT FRAME_CLASS_STYLE = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
      constexpr int CLASS_EXTRA_BYTES = 40;
      constexpr int GENERATED_CLASS_NAME_LENGTH = 4096;


      WNDCLASSEXW framework_class(UINT uStyle)
      {

         WNDCLASSEXW wndclass{};

         wndclass.cbSize = sizeof(wndclass);

         wndclass.style = uStyle;

         wndclass.lpfnWndProc = &::windows::window_procedure;

         wndclass.cbClsExtra = CLASS_EXTRA_BYTES;

         wndclass.cbWndExtra = CLASS_EXTRA_BYTES;

         wndclass.hInstance = ::windows::framework_window_module();

         return wndclass;

      }


      ::wstring generated_class_name(UINT uStyle, void * hcursor, void * hbrush, void * hicon)
      {

         wchar_t wsz[GENERATED_CLASS_NAME_LENGTH]{};

         const auto hmodule = (void *) ::GetModuleHandleW(nullptr);

         if (!hcursor && !hbrush && !hicon)
         {

            std::swprintf(wsz, GENERATED_CLASS_NAME_LENGTH, L"windows_interaction_impl:%p,%x", hmodule, uStyle);

         }
         else
         {

            std::swprintf(wsz, GENERATED_CLASS_NAME_LENGTH, L"windows_interaction_impl:%p,%x,%p,%p,%p", hmodule, uStyle, hcursor, hbrush, hicon);

         }

         return wsz;

      }


      constexpr int CLASS_ICON_SIZE = 256;


      // Each folder's icon is loaded once: a handle per call would never be freed, and would
      // give every window a class of its own.
      HICON folder_icon(const ::string & strFolder)
      {

         static std::mutex s_mutex;

         static std::map < std::string, HICON > s_mapIcon;

         std::lock_guard lock(s_mutex);

         const std::string strKey(strFolder.c_str());

         if (auto it = s_mapIcon.find(strKey); it != s_mapIcon.end())
         {

            return it->second;

         }

         auto path = ::file::path(strFolder) / "icon.ico";

         ::wstring wstrPath(path.c_str(), path.length());

         auto hicon = (HICON) ::LoadImageW(nullptr, wstrPath.c_str(), IMAGE_ICON, CLASS_ICON_SIZE, CLASS_ICON_SIZE, LR_LOADFROMFILE);

         s_mapIcon[strKey] = hicon;

         return hicon;

      }


   } // namespace


   bool register_window_class(::tagWNDCLASSEXW & wndclass)
   {

      ::SetLastError(0);

      WNDCLASSEXW wndclassExisting{};

      wndclassExisting.cbSize = sizeof(wndclassExisting);

      if (::GetClassInfoExW(wndclass.hInstance, wndclass.lpszClassName, &wndclassExisting))
      {

         return true;

      }

      const auto dwError = ::GetLastError();

      if (dwError == ERROR_CLASS_DOES_NOT_EXIST)
      {

         ::SetLastError(0);

      }
      else
      {

         ::string strError;

         strError.format("GetClassInfoExW failed with error number '%lu'", (unsigned long) dwError);

         ::OutputDebugStringA(strError.c_str());

      }

      wndclass.cbSize = sizeof(wndclass);

      return ::RegisterClassExW(&wndclass) != 0;

   }


   bool register_window_class_with_application_icon(::tagWNDCLASSEXW & wndclass, const wchar_t * pwszClassName)
   {

      wndclass.lpszClassName = pwszClassName;

      wndclass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);

      return register_window_class(wndclass);

   }


   ::wstring register_interaction_window_class(unsigned int uClassStyle, const ::wstring & wstrClassName, void * hcursor, void * hbrush, void * hicon)
   {

      auto wstrName = wstrClassName.is_empty() ? generated_class_name(uClassStyle, hcursor, hbrush, hicon) : wstrClassName;

      auto wndclass = framework_class(uClassStyle);

      // Looked up in the module it is registered with, so a second window finds it.
      WNDCLASSEXW wndclassExisting{};

      wndclassExisting.cbSize = sizeof(wndclassExisting);

      if (::GetClassInfoExW(wndclass.hInstance, wstrName.c_str(), &wndclassExisting))
      {

         return wstrName;

      }

      wndclass.hIcon = (HICON) hicon;

      wndclass.hCursor = (HCURSOR) hcursor;

      wndclass.hbrBackground = (HBRUSH) hbrush;

      wndclass.lpszClassName = wstrName.c_str();

      if (!register_window_class(wndclass))
      {

         throw ::exception(::error_failed);

      }

      return wstrName;

   }


   ::wstring window_class_of(::user::interaction * pinteraction)
   {

      ::string strClassName = ::is_set(pinteraction) ? pinteraction->property_text("class_name", "") : ::string();

      ::wstring wstrClassName(strClassName.c_str(), strClassName.length());

      if (::is_set(pinteraction) && pinteraction->m_bFrameWindow)
      {

         auto wndclass = framework_class(FRAME_CLASS_STYLE);

         wndclass.hbrBackground = (HBRUSH) (COLOR_WINDOW + 1);

         ::wstring wstrFrame = wstrClassName.is_empty() ? ::wstring(FRAME_CLASS_NAME) : wstrClassName;

         if (register_window_class_with_application_icon(wndclass, wstrFrame.c_str()))
         {

            return wstrFrame;

         }

      }

      return register_interaction_window_class(0, wstrClassName, nullptr, nullptr, nullptr);

   }


   ::wstring window_class_with_icon_of(::user::interaction * pinteraction, const ::string & strFolder)
   {

      auto hicon = folder_icon(strFolder);

      auto wstrClassName = window_class_of(pinteraction);

      WNDCLASSEXW wndclass{};

      wndclass.cbSize = sizeof(wndclass);

      if (!hicon || wstrClassName.is_empty() || !::GetClassInfoExW(::windows::framework_window_module(), wstrClassName.c_str(), &wndclass) || wndclass.hIcon == hicon)
      {

         return wstrClassName;

      }

      return register_interaction_window_class(wndclass.style, ::wstring(), wndclass.hCursor, wndclass.hbrBackground, hicon);

   }


} // namespace windowing_win32
