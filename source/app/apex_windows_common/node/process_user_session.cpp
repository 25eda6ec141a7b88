#include "apex_windows_common/node/node.h"

#include <windows.h>

#include <vector>


namespace apex_windows_common
{


   namespace
   {


      // The token's user record (its SID inside), empty when the process cannot be asked.
      std::vector < unsigned char > process_user(DWORD dwProcess)
      {

         auto hprocess = dwProcess == ::GetCurrentProcessId() ? ::GetCurrentProcess() : ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwProcess);

         if (!hprocess)
         {

            return {};

         }

         HANDLE htoken = nullptr;

         std::vector < unsigned char > user;

         if (::OpenProcessToken(hprocess, TOKEN_QUERY, &htoken))
         {

            DWORD dwSize = 0;

            ::GetTokenInformation(htoken, TokenUser, nullptr, 0, &dwSize);

            user.resize(dwSize);

            if (dwSize == 0 || !::GetTokenInformation(htoken, TokenUser, user.data(), dwSize, &dwSize))
            {

               user.clear();

            }

            ::CloseHandle(htoken);

         }

         if (hprocess != ::GetCurrentProcess())
         {

            ::CloseHandle(hprocess);

         }

         return user;

      }


   } // namespace


   bool node::process_shares_user_and_session(long long iProcessIdentifier)
   {

      if (iProcessIdentifier <= 0 || iProcessIdentifier > 0xFFFFFFFFLL)
      {

         return false;

      }

      auto dwProcess = (DWORD) iProcessIdentifier;

      DWORD dwSession = 0;

      DWORD dwOwnSession = 0;

      if (!::ProcessIdToSessionId(dwProcess, &dwSession) || !::ProcessIdToSessionId(::GetCurrentProcessId(), &dwOwnSession) || dwSession != dwOwnSession)
      {

         return false;

      }

      auto userSender = process_user(dwProcess);

      auto userOwn = process_user(::GetCurrentProcessId());

      if (userSender.empty() || userOwn.empty())
      {

         return false;

      }

      return ::EqualSid(((TOKEN_USER *) userSender.data())->User.Sid, ((TOKEN_USER *) userOwn.data())->User.Sid) != FALSE;

   }


} // namespace apex_windows_common
