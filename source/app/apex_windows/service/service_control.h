#pragma once


#include "veru/object/particle.h"

#include <windows.h>
#include <wincred.h>


namespace apex_windows
{


   // The service control manager, the credential prompt and the service dispatcher, one Win32
   // call each: the node's service registration and the service handler reach Windows only
   // through here.
   class service_control :
      virtual public ::particle
   {
   public:


      service_control();
      ~service_control() override;


      // Service control manager.
      virtual SC_HANDLE open_manager(DWORD uAccess);
      virtual SC_HANDLE create_service(SC_HANDLE hmanager, const wchar_t * pwszName, const wchar_t * pwszDisplayName, DWORD uAccess, DWORD uType,
         DWORD uStart, DWORD uErrorControl, const wchar_t * pwszBinaryPath, const wchar_t * pwszAccount, const wchar_t * pwszPassword);
      virtual SC_HANDLE open_service(SC_HANDLE hmanager, const wchar_t * pwszName, DWORD uAccess);
      virtual bool delete_service(SC_HANDLE hservice);
      virtual bool start_service(SC_HANDLE hservice);
      virtual bool control_service(SC_HANDLE hservice, DWORD uControl, SERVICE_STATUS * pstatus);
      virtual void close_handle(SC_HANDLE hhandle);
      virtual DWORD last_error();

      // The credential prompt and the check of the password it returns.
      virtual bool sam_compatible_user_name(wchar_t * pwszName, ULONG * pcchName);
      virtual bool pack_credentials(DWORD uFlags, wchar_t * pwszUser, wchar_t * pwszPassword, BYTE * pbuffer, DWORD * pcbBuffer);
      virtual void * allocate_task_memory(SIZE_T iSize);
      // Wiped by the caller before it is freed.
      virtual void free_task_memory(void * p);
      // The program's own icon 1 (module_banner of the executable).
      virtual HBITMAP prompt_banner();
      // The module's icon 1 at 48 × 48 as a colour bitmap of its own; null without one.
      static HBITMAP module_banner(HMODULE hmodule);
      virtual DWORD prompt_for_credentials(CREDUI_INFOW * pinfo, DWORD uAuthError, ULONG * puPackage, const void * pIn, ULONG cbIn, void ** ppOut, ULONG * pcbOut, DWORD uFlags);
      virtual bool unpack_credentials(DWORD uFlags, void * pBuffer, DWORD cbBuffer, wchar_t * pwszUser, DWORD * pcchUser, wchar_t * pwszDomain, DWORD * pcchDomain, wchar_t * pwszPassword, DWORD * pcchPassword);
      virtual DWORD parse_user_name(const wchar_t * pwszUserName, wchar_t * pwszUser, ULONG cchUser, wchar_t * pwszDomain, ULONG cchDomain);
      virtual bool logon_as_service(const wchar_t * pwszUser, const wchar_t * pwszDomain, const wchar_t * pwszPassword);

      // The dispatcher and the status of the running service.
      virtual bool start_dispatcher(const SERVICE_TABLE_ENTRYW * ptable);
      virtual SERVICE_STATUS_HANDLE register_control_handler(const wchar_t * pwszName, LPHANDLER_FUNCTION pfnHandler);
      virtual bool set_service_status(SERVICE_STATUS_HANDLE hstatus, SERVICE_STATUS * pstatus);
      virtual bool queue_work_item(LPTHREAD_START_ROUTINE pfnWork, void * pContext, ULONG uFlags);


   };


} // namespace apex_windows
