#pragma once


#include "apex_windows/service/service_control.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>


namespace apex_windows_test
{


   // One answer of the credential prompt: its result, then what unpacking, the name split and
   // the service logon answer.
   struct prompt_answer
   {

      DWORD m_uResult = ERROR_SUCCESS;
      std::wstring m_wstrPassword = L"s3cret";
      bool m_bUnpacks = true;
      bool m_bLogsOn = true;
      DWORD m_uLogonError = ERROR_LOGON_FAILURE;

   };


   // The service control manager, the prompt and the dispatcher as the test scripts them; every
   // call is logged, and no call reaches Windows.
   class fake_service_control :
      public ::apex_windows::service_control
   {
   public:


      static inline const SC_HANDLE MANAGER = (SC_HANDLE) 0x1001;
      static inline const SC_HANDLE SERVICE = (SC_HANDLE) 0x2001;
      static inline const SERVICE_STATUS_HANDLE STATUS = (SERVICE_STATUS_HANDLE) 0x3001;


      std::vector < std::string > m_straCall;
      int m_iOpenHandles = 0;
      DWORD m_uLastError = 0;

      bool m_bManagerOpens = true;
      DWORD m_uManagerError = ERROR_ACCESS_DENIED;
      bool m_bServiceOpens = true;
      DWORD m_uServiceError = ERROR_SERVICE_DOES_NOT_EXIST;
      bool m_bCreates = true;
      DWORD m_uCreateError = ERROR_SERVICE_EXISTS;
      bool m_bDeletes = true;

      // What create_service was given.
      std::wstring m_wstrName;
      std::wstring m_wstrDisplayName;
      std::wstring m_wstrBinaryPath;
      std::wstring m_wstrAccount;
      std::wstring m_wstrPassword;
      bool m_bAccountGiven = false;
      bool m_bPasswordGiven = false;
      std::vector < DWORD > m_uaCreateProperty;

      std::wstring m_wstrSamName = L"HALVERN\\tester";
      std::deque < prompt_answer > m_answera;
      prompt_answer m_answerCurrent;
      std::vector < DWORD > m_uaPromptError;
      std::wstring m_wstrCaption;
      std::wstring m_wstrMessage;
      DWORD m_uPromptFlags = 0;
      DWORD m_uPackFlags = 0xFFFFFFFF;
      std::vector < DWORD > m_uaUnpackCapacity;
      std::vector < std::wstring > m_wstraLogon;
      int m_iTaskBlocks = 0;
      int m_iTaskBlocksFreedWiped = 0;
      int m_iTaskBlocksFreedUnwiped = 0;

      // The dispatcher and the running service.
      bool m_bDispatcherConnects = true;
      std::vector < std::pair < DWORD, LPWSTR * > > m_entrya;
      std::vector < LPWSTR > m_pwsza;
      std::vector < LPWSTR * > m_ppwsza;
      LPHANDLER_FUNCTION m_pfnHandler = nullptr;
      bool m_bHandlerRegisters = true;
      std::vector < SERVICE_STATUS > m_statusa;
      bool m_bStatusReported = true;
      bool m_bWorkQueued = true;
      // As a pool thread would, at once; a test that looks at the queued item turns it off.
      bool m_bRunQueuedWork = true;
      LPTHREAD_START_ROUTINE m_pfnWork = nullptr;
      void * m_pWorkContext = nullptr;
      ULONG m_uWorkFlags = 0;


      ~fake_service_control() override
      {

         for (auto pwsz : m_pwsza)
         {

            delete [] pwsz;

         }

         for (auto ppwsz : m_ppwsza)
         {

            delete [] ppwsz;

         }

      }


      SC_HANDLE open_manager(DWORD uAccess) override
      {

         m_straCall.push_back("open manager " + std::to_string(uAccess));

         if (!m_bManagerOpens)
         {

            m_uLastError = m_uManagerError;

            return nullptr;

         }

         m_iOpenHandles++;

         return MANAGER;

      }


      SC_HANDLE create_service(SC_HANDLE hmanager, const wchar_t * pwszName, const wchar_t * pwszDisplayName, DWORD uAccess, DWORD uType,
         DWORD uStart, DWORD uErrorControl, const wchar_t * pwszBinaryPath, const wchar_t * pwszAccount, const wchar_t * pwszPassword) override
      {

         m_straCall.push_back(hmanager == MANAGER ? "create" : "create without manager");

         m_wstrName = pwszName;

         m_wstrDisplayName = pwszDisplayName;

         m_wstrBinaryPath = pwszBinaryPath;

         m_bAccountGiven = pwszAccount != nullptr;

         m_bPasswordGiven = pwszPassword != nullptr;

         m_wstrAccount = pwszAccount ? pwszAccount : L"";

         m_wstrPassword = pwszPassword ? pwszPassword : L"";

         m_uaCreateProperty = { uAccess, uType, uStart, uErrorControl };

         if (!m_bCreates)
         {

            m_uLastError = m_uCreateError;

            return nullptr;

         }

         m_iOpenHandles++;

         return SERVICE;

      }


      SC_HANDLE open_service(SC_HANDLE hmanager, const wchar_t * pwszName, DWORD uAccess) override
      {

         m_straCall.push_back("open service " + std::to_string(uAccess));

         m_wstrName = pwszName;

         if (!m_bServiceOpens)
         {

            m_uLastError = m_uServiceError;

            return nullptr;

         }

         m_iOpenHandles++;

         return SERVICE;

      }


      bool delete_service(SC_HANDLE hservice) override
      {

         m_straCall.push_back("delete");

         if (!m_bDeletes)
         {

            m_uLastError = ERROR_SERVICE_MARKED_FOR_DELETE;

         }

         return m_bDeletes;

      }


      bool start_service(SC_HANDLE hservice) override
      {

         m_straCall.push_back("start");

         return false;

      }


      bool control_service(SC_HANDLE hservice, DWORD uControl, SERVICE_STATUS * pstatus) override
      {

         SERVICE_STATUS statusZero{};

         m_straCall.push_back("control " + std::to_string(uControl) + (std::memcmp(pstatus, &statusZero, sizeof(statusZero)) ? " with a status" : " with a zeroed status"));

         return false;

      }


      void close_handle(SC_HANDLE hhandle) override
      {

         m_straCall.push_back(hhandle == MANAGER ? "close manager" : "close service");

         m_iOpenHandles--;

      }


      DWORD last_error() override
      {

         return m_uLastError;

      }


      bool sam_compatible_user_name(wchar_t * pwszName, ULONG * pcchName) override
      {

         if (m_wstrSamName.size() + 1 > *pcchName)
         {

            return false;

         }

         std::wmemcpy(pwszName, m_wstrSamName.c_str(), m_wstrSamName.size() + 1);

         return true;

      }


      bool pack_credentials(DWORD uFlags, wchar_t * pwszUser, wchar_t * pwszPassword, BYTE * pbuffer, DWORD * pcbBuffer) override
      {

         constexpr DWORD PACKED_SIZE = 64;

         m_uPackFlags = uFlags;

         if (!pbuffer || *pcbBuffer < PACKED_SIZE)
         {

            *pcbBuffer = PACKED_SIZE;

            m_uLastError = ERROR_INSUFFICIENT_BUFFER;

            return false;

         }

         std::memset(pbuffer, 'U', PACKED_SIZE);

         return true;

      }


      void * allocate_task_memory(SIZE_T iSize) override
      {

         m_iTaskBlocks++;

         return std::malloc(iSize + sizeof(SIZE_T));

      }


      void free_task_memory(void * p) override
      {

         m_iTaskBlocks--;

         // Every block the prompt code frees held credentials; its first bytes tell.
         auto pbyte = (const unsigned char *) p;

         bool bWiped = pbyte[0] == 0 && pbyte[1] == 0 && pbyte[2] == 0 && pbyte[3] == 0;

         (bWiped ? m_iTaskBlocksFreedWiped : m_iTaskBlocksFreedUnwiped)++;

         std::free(p);

      }


      HBITMAP prompt_banner() override
      {

         return nullptr;

      }


      DWORD prompt_for_credentials(CREDUI_INFOW * pinfo, DWORD uAuthError, ULONG * puPackage, const void * pIn, ULONG cbIn, void ** ppOut, ULONG * pcbOut, DWORD uFlags) override
      {

         m_straCall.push_back("prompt");

         m_uaPromptError.push_back(uAuthError);

         m_wstrCaption = pinfo->pszCaptionText;

         m_wstrMessage = pinfo->pszMessageText;

         m_uPromptFlags = uFlags;

         // The last answer stands for every later prompt.
         m_answerCurrent = m_answera.empty() ? prompt_answer{ ERROR_CANCELLED } : m_answera.front();

         if (m_answera.size() > 1)
         {

            m_answera.pop_front();

         }

         if (m_answerCurrent.m_uResult != ERROR_SUCCESS)
         {

            return m_answerCurrent.m_uResult;

         }

         *ppOut = allocate_task_memory(32);

         std::memset(*ppOut, 'P', 32);

         *pcbOut = 32;

         return ERROR_SUCCESS;

      }


      bool unpack_credentials(DWORD uFlags, void * pBuffer, DWORD cbBuffer, wchar_t * pwszUser, DWORD * pcchUser, wchar_t * pwszDomain, DWORD * pcchDomain, wchar_t * pwszPassword, DWORD * pcchPassword) override
      {

         auto & answer = m_answerCurrent;

         m_uaUnpackCapacity = { *pcchUser, *pcchDomain, *pcchPassword };

         if (!answer.m_bUnpacks || uFlags != 1)
         {

            m_uLastError = ERROR_INVALID_DATA;

            return false;

         }

         std::wmemcpy(pwszUser, L"typed", 6);

         pwszDomain[0] = 0;

         std::wmemcpy(pwszPassword, answer.m_wstrPassword.c_str(), answer.m_wstrPassword.size() + 1);

         return true;

      }


      DWORD parse_user_name(const wchar_t * pwszUserName, wchar_t * pwszUser, ULONG cchUser, wchar_t * pwszDomain, ULONG cchDomain) override
      {

         std::wstring wstr(pwszUserName);

         auto iSlash = wstr.find(L'\\');

         std::wstring wstrDomain = wstr.substr(0, iSlash);

         std::wstring wstrUser = wstr.substr(iSlash + 1);

         std::wmemcpy(pwszUser, wstrUser.c_str(), wstrUser.size() + 1);

         std::wmemcpy(pwszDomain, wstrDomain.c_str(), wstrDomain.size() + 1);

         return ERROR_SUCCESS;

      }


      bool logon_as_service(const wchar_t * pwszUser, const wchar_t * pwszDomain, const wchar_t * pwszPassword) override
      {

         m_wstraLogon.push_back(std::wstring(pwszDomain) + L"\\" + pwszUser + L":" + pwszPassword);

         auto & answer = m_answerCurrent;

         if (!answer.m_bLogsOn)
         {

            m_uLastError = answer.m_uLogonError;

         }

         return answer.m_bLogsOn;

      }


      bool start_dispatcher(const SERVICE_TABLE_ENTRYW * ptable) override
      {

         m_straCall.push_back("dispatcher");

         if (!m_bDispatcherConnects)
         {

            return false;

         }

         // The manager starts the one service of the table with the entries the test gave.
         for (auto & entry : m_entrya)
         {

            ptable[0].lpServiceProc(entry.first, entry.second);

         }

         return true;

      }


      SERVICE_STATUS_HANDLE register_control_handler(const wchar_t * pwszName, LPHANDLER_FUNCTION pfnHandler) override
      {

         m_straCall.push_back(std::string("register") + (pwszName && !*pwszName ? " unnamed" : " named"));

         if (!m_bHandlerRegisters)
         {

            m_uLastError = ERROR_INVALID_NAME;

            return nullptr;

         }

         m_pfnHandler = pfnHandler;

         return STATUS;

      }


      bool set_service_status(SERVICE_STATUS_HANDLE hstatus, SERVICE_STATUS * pstatus) override
      {

         m_statusa.push_back(*pstatus);

         if (!m_bStatusReported)
         {

            m_uLastError = ERROR_INVALID_HANDLE;

         }

         return m_bStatusReported;

      }


      bool queue_work_item(LPTHREAD_START_ROUTINE pfnWork, void * pContext, ULONG uFlags) override
      {

         m_straCall.push_back("queue work");

         m_pfnWork = pfnWork;

         m_pWorkContext = pContext;

         m_uWorkFlags = uFlags;

         if (m_bWorkQueued && m_bRunQueuedWork)
         {

            pfnWork(pContext);

         }

         return m_bWorkQueued;

      }


      // A start argument list owned by the fake.
      LPWSTR * arguments(std::initializer_list < const wchar_t * > pwsza)
      {

         auto ppwsz = new LPWSTR[pwsza.size() + 1]{};

         int i = 0;

         for (auto pwsz : pwsza)
         {

            auto n = std::wcslen(pwsz) + 1;

            ppwsz[i] = new wchar_t[n];

            std::wmemcpy(ppwsz[i], pwsz, n);

            m_pwsza.push_back(ppwsz[i]);

            i++;

         }

         m_ppwsza.push_back(ppwsz);

         return ppwsz;

      }


   };


} // namespace apex_windows_test
