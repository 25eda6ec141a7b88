#include "aura_windows/shell/shell_open.h"

#include "veru/string/string.h"

#include <windows.h>
#include <ddeml.h>

#include <atomic>
#include <cstring>
#include <vector>


namespace aura_windows
{


   namespace
   {


      const wchar_t g_wszService[] = L"vestrel";
      const wchar_t g_wszTopic[] = L"::auraverusystem()";


      // The callback is a plain function: it finds the process's one server here.
      std::atomic < shell_open * > g_pshellopen{ nullptr };


   } // namespace


   shell_open::shell_open() = default;


   shell_open::~shell_open()
   {

      release_dde();

   }


   bool shell_open::initialize_shell_open()
   {

      release_dde();

      m_idInstance = 0;

      DWORD dwInstance = 0;

      if (::DdeInitializeW(&dwInstance, (PFNCALLBACK) &shell_open::dde_callback, APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR)
      {

         trace_warning_format("shell_open: DdeInitializeW failed");

         return false;

      }

      m_idInstance = dwInstance;

      m_hszService = ::DdeCreateStringHandleW(dwInstance, g_wszService, 0);

      m_hszTopic = ::DdeCreateStringHandleW(dwInstance, g_wszTopic, 0);

      g_pshellopen = this;

      if (!m_hszService || !m_hszTopic || !::DdeNameService(dwInstance, m_hszService, nullptr, DNS_REGISTER))
      {

         trace_warning_format("shell_open: the service could not be registered");

         release_dde();

         return false;

      }

      return true;

   }


   long long shell_open::finalize()
   {

      release_dde();

      return ::shell_open::finalize();

   }


   void shell_open::release_dde()
   {

      shell_open * pshellopenThis = this;

      g_pshellopen.compare_exchange_strong(pshellopenThis, nullptr);

      if (!m_idInstance)
      {

         return;

      }

      if (m_hszService)
      {

         ::DdeNameService(m_idInstance, m_hszService, nullptr, DNS_UNREGISTER);

         ::DdeFreeStringHandle(m_idInstance, m_hszService);

         m_hszService = nullptr;

      }

      if (m_hszTopic)
      {

         ::DdeFreeStringHandle(m_idInstance, m_hszTopic);

         m_hszTopic = nullptr;

      }

      ::DdeUninitialize(m_idInstance);

      m_idInstance = 0;

   }


   bool shell_open::accepts_conversation(::HSZ__ * hszTopic, ::HSZ__ * hszService)
   {

      return m_hszTopic && m_hszService && ::DdeCmpStringHandles(hszTopic, m_hszTopic) == 0 && ::DdeCmpStringHandles(hszService, m_hszService) == 0;

   }


   ::string shell_open::execute_text(::HDDEDATA__ * hdata)
   {

      auto dwSize = ::DdeGetData(hdata, nullptr, 0, 0);

      if (dwSize == 0)
      {

         return {};

      }

      // Any program of the desktop may send this: the text ends at its first NUL or at the last
      // byte copied, and nothing past those is read.
      std::vector < char > buffer(dwSize, 0);

      auto dwCopied = ::DdeGetData(hdata, (LPBYTE) buffer.data(), dwSize, 0);

      const auto iCopied = (std::size_t) (dwCopied < dwSize ? dwCopied : dwSize);

      return ::string(buffer.data(), (long long) ::strnlen(buffer.data(), iCopied));

   }


   ::HDDEDATA__ * __stdcall shell_open::dde_callback(unsigned int uType, unsigned int, ::HCONV__ *, ::HSZ__ * hsz1, ::HSZ__ * hsz2, ::HDDEDATA__ * hdata, unsigned long long, unsigned long long)
   {

      // Called by the operating system: nothing may be thrown through here.
      try
      {

         switch (uType)
         {
         case XTYP_CONNECT:
         {

            auto pshellopen = g_pshellopen.load();

            return (HDDEDATA) (ULONG_PTR) (pshellopen && pshellopen->accepts_conversation(hsz1, hsz2) ? 1 : 0);

         }
         case XTYP_ADVDATA:

            return (HDDEDATA) (ULONG_PTR) DDE_FACK;

         case XTYP_EXECUTE:
         {

            // Commands are read, never acted on: the answer says not processed.
            execute_text(hdata);

            if (!::DdeFreeDataHandle(hdata))
            {

               if (auto pshellopen = g_pshellopen.load())
               {

                  pshellopen->trace_warning_format("shell_open: the execute data could not be released");

               }

            }

            return nullptr;

         }
         default:

            return nullptr;

         }

      }
      catch (...)
      {

         return nullptr;

      }

   }


} // namespace aura_windows
