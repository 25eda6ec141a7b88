#include "apex_windows/node/service_node.h"

#include "apex_windows/service/secret_text.h"
#include "apex_windows/service/service_control.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"


namespace apex_windows
{


   namespace
   {


      // Buffer sizes in characters, terminating null included.
      constexpr int SAM_NAME_CHARACTERS = 851;
      constexpr int UNPACKED_USER_CHARACTERS = 514;
      constexpr int UNPACKED_DOMAIN_CHARACTERS = 338;
      constexpr int UNPACKED_PASSWORD_CHARACTERS = 257;
      constexpr int PARSED_USER_CHARACTERS = 513;
      constexpr int PARSED_DOMAIN_CHARACTERS = 337;
      // Where the prompt cannot appear every answer fails: asking again forever would hang.
      constexpr int PROMPT_FAILURE_LIMIT = 3;
      // Unpacks the prompt's protected credentials (the API's documented flag value; the
      // toolchain's header lacks its name).
      constexpr DWORD UNPACK_PROTECTED_CREDENTIALS = 0x1;


      // A task-memory block that holds credentials: wiped, then freed, on every path.
      class task_memory_credentials
      {
      public:


         ::apex_windows::service_control * m_pcontrol;
         void * m_p = nullptr;
         ULONG m_cb = 0;


         explicit task_memory_credentials(::apex_windows::service_control * pcontrol) : m_pcontrol(pcontrol) {}
         ~task_memory_credentials() { release(); }

         task_memory_credentials(const task_memory_credentials &) = delete;
         task_memory_credentials & operator = (const task_memory_credentials &) = delete;


         void release()
         {

            if (!m_p)
            {

               return;

            }

            ::SecureZeroMemory(m_p, m_cb);

            m_pcontrol->free_task_memory(m_p);

            m_p = nullptr;

            m_cb = 0;

         }


      };


      class scoped_bitmap
      {
      public:


         HBITMAP m_hbitmap;


         explicit scoped_bitmap(HBITMAP hbitmap) : m_hbitmap(hbitmap) {}
         ~scoped_bitmap() { if (m_hbitmap) ::DeleteObject(m_hbitmap); }

         scoped_bitmap(const scoped_bitmap &) = delete;
         scoped_bitmap & operator = (const scoped_bitmap &) = delete;


      };


      bool read_sam_name(::apex_windows::service_control * pcontrol, secret_wide_buffer < SAM_NAME_CHARACTERS > & name)
      {

         ULONG cch = SAM_NAME_CHARACTERS;

         return pcontrol->sam_compatible_user_name(name.m_wsz, &cch);

      }


      // The current user with an empty password, as the prompt's first credentials.
      void pack_current_user(::apex_windows::service_control * pcontrol, wchar_t * pwszUser, task_memory_credentials & credentials)
      {

         wchar_t wszEmpty[1]{};

         DWORD cb = 0;

         if (!pcontrol->pack_credentials(0, pwszUser, wszEmpty, nullptr, &cb) && pcontrol->last_error() != ERROR_INSUFFICIENT_BUFFER)
         {

            throw ::exception(::error_failed);

         }

         credentials.m_p = pcontrol->allocate_task_memory(cb);

         if (!credentials.m_p)
         {

            throw ::no_memory();

         }

         credentials.m_cb = cb;

         if (!pcontrol->pack_credentials(0, pwszUser, wszEmpty, (BYTE *) credentials.m_p, &cb))
         {

            throw ::exception(::error_failed);

         }

      }


   } // namespace


   void service_node::prompt_service_credentials(const ::string & strAppId, ::string & strUser, ::string & strPassword)
   {

      auto pcontrol = service_control();

      ::string strCaption = "\"zv8 : " + strAppId + "\" Authentication";

      ::string strMessage = "The Service \"zv8 : " + strAppId + "\" requires current user password for installing Windows Service.";

      ::wstring wstrCaption(strCaption.c_str(), strCaption.length());

      ::wstring wstrMessage(strMessage.c_str(), strMessage.length());

      secret_wide_buffer < SAM_NAME_CHARACTERS > samname;

      if (!read_sam_name(pcontrol, samname))
      {

         throw ::exception(::error_failed);

      }

      task_memory_credentials credentialsIn(pcontrol);

      pack_current_user(pcontrol, samname.m_wsz, credentialsIn);

      scoped_bitmap banner(pcontrol->prompt_banner());

      CREDUI_INFOW info{};

      info.cbSize = sizeof(info);

      info.pszMessageText = wstrMessage.c_str();

      info.pszCaptionText = wstrCaption.c_str();

      info.hbmBanner = banner.m_hbitmap;

      DWORD uLastError = 0;

      for (int iFailures = 0; iFailures < PROMPT_FAILURE_LIMIT; iFailures++)
      {

         ULONG uPackage = 0;

         task_memory_credentials credentialsOut(pcontrol);

         auto uResult = pcontrol->prompt_for_credentials(&info, uLastError, &uPackage, credentialsIn.m_p, credentialsIn.m_cb, &credentialsOut.m_p, &credentialsOut.m_cb, CREDUIWIN_IN_CRED_ONLY | CREDUIWIN_ENUMERATE_CURRENT_USER);

         if (uResult == ERROR_CANCELLED)
         {

            break;

         }

         if (uResult != ERROR_SUCCESS)
         {

            uLastError = uResult;

            continue;

         }

         secret_wide_buffer < UNPACKED_USER_CHARACTERS > userTyped;

         secret_wide_buffer < UNPACKED_DOMAIN_CHARACTERS > domainTyped;

         secret_wide_buffer < UNPACKED_PASSWORD_CHARACTERS > password;

         DWORD cchUser = UNPACKED_USER_CHARACTERS;

         DWORD cchDomain = UNPACKED_DOMAIN_CHARACTERS;

         DWORD cchPassword = UNPACKED_PASSWORD_CHARACTERS;

         auto bUnpacked = pcontrol->unpack_credentials(UNPACK_PROTECTED_CREDENTIALS, credentialsOut.m_p, credentialsOut.m_cb, userTyped.m_wsz, &cchUser, domainTyped.m_wsz, &cchDomain, password.m_wsz, &cchPassword);

         if (!bUnpacked)
         {

            uLastError = pcontrol->last_error();

         }

         credentialsOut.release();

         if (!bUnpacked)
         {

            continue;

         }

         // The account is the one Windows reports, whatever the prompt gave back.
         secret_wide_buffer < PARSED_USER_CHARACTERS > user;

         secret_wide_buffer < PARSED_DOMAIN_CHARACTERS > domain;

         if (!read_sam_name(pcontrol, samname))
         {

            uLastError = pcontrol->last_error();

            continue;

         }

         auto uParse = pcontrol->parse_user_name(samname.m_wsz, user.m_wsz, PARSED_USER_CHARACTERS, domain.m_wsz, PARSED_DOMAIN_CHARACTERS);

         if (uParse != ERROR_SUCCESS)
         {

            uLastError = uParse;

            continue;

         }

         if (!pcontrol->logon_as_service(user.m_wsz, domain.m_wsz, password.m_wsz))
         {

            // Shown by the next prompt.
            uLastError = pcontrol->last_error();

            continue;

         }

         assign_secret_utf8(strUser, samname.m_wsz);

         assign_secret_utf8(strPassword, password.m_wsz);

         return;

      }

      throw ::exception(::error_failed);

   }


} // namespace apex_windows
