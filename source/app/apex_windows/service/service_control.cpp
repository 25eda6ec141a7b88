#include "apex_windows/service/service_control.h"

#define SECURITY_WIN32
#include <security.h>
#include <objbase.h>


namespace apex_windows
{


   service_control::service_control() = default;


   service_control::~service_control() = default;


   SC_HANDLE service_control::open_manager(DWORD uAccess)
   {

      return ::OpenSCManagerW(nullptr, nullptr, uAccess);

   }


   SC_HANDLE service_control::create_service(SC_HANDLE hmanager, const wchar_t * pwszName, const wchar_t * pwszDisplayName, DWORD uAccess, DWORD uType,
      DWORD uStart, DWORD uErrorControl, const wchar_t * pwszBinaryPath, const wchar_t * pwszAccount, const wchar_t * pwszPassword)
   {

      return ::CreateServiceW(hmanager, pwszName, pwszDisplayName, uAccess, uType, uStart, uErrorControl, pwszBinaryPath, nullptr, nullptr, nullptr, pwszAccount, pwszPassword);

   }


   SC_HANDLE service_control::open_service(SC_HANDLE hmanager, const wchar_t * pwszName, DWORD uAccess)
   {

      return ::OpenServiceW(hmanager, pwszName, uAccess);

   }


   bool service_control::delete_service(SC_HANDLE hservice)
   {

      return ::DeleteService(hservice);

   }


   bool service_control::start_service(SC_HANDLE hservice)
   {

      return ::StartServiceW(hservice, 0, nullptr);

   }


   bool service_control::control_service(SC_HANDLE hservice, DWORD uControl, SERVICE_STATUS * pstatus)
   {

      return ::ControlService(hservice, uControl, pstatus);

   }


   void service_control::close_handle(SC_HANDLE hhandle)
   {

      ::CloseServiceHandle(hhandle);

   }


   DWORD service_control::last_error()
   {

      return ::GetLastError();

   }


   bool service_control::sam_compatible_user_name(wchar_t * pwszName, ULONG * pcchName)
   {

      return ::GetUserNameExW(NameSamCompatible, pwszName, pcchName);

   }


   bool service_control::pack_credentials(DWORD uFlags, wchar_t * pwszUser, wchar_t * pwszPassword, BYTE * pbuffer, DWORD * pcbBuffer)
   {

      return ::CredPackAuthenticationBufferW(uFlags, pwszUser, pwszPassword, pbuffer, pcbBuffer);

   }


   void * service_control::allocate_task_memory(SIZE_T iSize)
   {

      return ::CoTaskMemAlloc(iSize);

   }


   void service_control::free_task_memory(void * p)
   {

      ::CoTaskMemFree(p);

   }


   HBITMAP service_control::prompt_banner()
   {

      return module_banner(::GetModuleHandleW(nullptr));

   }


   HBITMAP service_control::module_banner(HMODULE hmodule)
   {

      auto hicon = (HICON) ::LoadImageW(hmodule, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR);

      if (!hicon)
      {

         return nullptr;

      }

      HBITMAP hbitmap = nullptr;

      ICONINFOEXW iconinfo{};

      iconinfo.cbSize = sizeof(iconinfo);

      if (::GetIconInfoExW(hicon, &iconinfo))
      {

         hbitmap = (HBITMAP) ::CopyImage(iconinfo.hbmColor, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);

         ::DeleteObject(iconinfo.hbmColor);

         ::DeleteObject(iconinfo.hbmMask);

      }

      ::DestroyIcon(hicon);

      return hbitmap;

   }


   DWORD service_control::prompt_for_credentials(CREDUI_INFOW * pinfo, DWORD uAuthError, ULONG * puPackage, const void * pIn, ULONG cbIn, void ** ppOut, ULONG * pcbOut, DWORD uFlags)
   {

      return ::CredUIPromptForWindowsCredentialsW(pinfo, uAuthError, puPackage, pIn, cbIn, ppOut, pcbOut, nullptr, uFlags);

   }


   bool service_control::unpack_credentials(DWORD uFlags, void * pBuffer, DWORD cbBuffer, wchar_t * pwszUser, DWORD * pcchUser, wchar_t * pwszDomain, DWORD * pcchDomain, wchar_t * pwszPassword, DWORD * pcchPassword)
   {

      return ::CredUnPackAuthenticationBufferW(uFlags, pBuffer, cbBuffer, pwszUser, pcchUser, pwszDomain, pcchDomain, pwszPassword, pcchPassword);

   }


   DWORD service_control::parse_user_name(const wchar_t * pwszUserName, wchar_t * pwszUser, ULONG cchUser, wchar_t * pwszDomain, ULONG cchDomain)
   {

      return ::CredUIParseUserNameW(pwszUserName, pwszUser, cchUser, pwszDomain, cchDomain);

   }


   bool service_control::logon_as_service(const wchar_t * pwszUser, const wchar_t * pwszDomain, const wchar_t * pwszPassword)
   {

      HANDLE htoken = nullptr;

      if (!::LogonUserW(pwszUser, pwszDomain, pwszPassword, LOGON32_LOGON_SERVICE, LOGON32_PROVIDER_DEFAULT, &htoken))
      {

         return false;

      }

      ::CloseHandle(htoken);

      return true;

   }


   bool service_control::start_dispatcher(const SERVICE_TABLE_ENTRYW * ptable)
   {

      return ::StartServiceCtrlDispatcherW(ptable);

   }


   SERVICE_STATUS_HANDLE service_control::register_control_handler(const wchar_t * pwszName, LPHANDLER_FUNCTION pfnHandler)
   {

      return ::RegisterServiceCtrlHandlerW(pwszName, pfnHandler);

   }


   bool service_control::set_service_status(SERVICE_STATUS_HANDLE hstatus, SERVICE_STATUS * pstatus)
   {

      return ::SetServiceStatus(hstatus, pstatus);

   }


   bool service_control::queue_work_item(LPTHREAD_START_ROUTINE pfnWork, void * pContext, ULONG uFlags)
   {

      return ::QueueUserWorkItem(pfnWork, pContext, uFlags);

   }


} // namespace apex_windows
