#include "node_windows/node/node.h"
#include "node_windows/node/process_modules.h"
#include "node_windows/node/process_settings.h"

#include "veru/file/path.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/path_array.h"


#include <windows.h>
#include <psapi.h>


namespace node_windows
{


   namespace
   {


      ::string text_of_wide(const wchar_t * pwsz, long long iLength)
      {

         ::string str;

         str.assign_from_wide(pwsz, iLength);

         return str;

      }


      class process_handle
      {
      public:


         HANDLE m_h;


         process_handle(long long iProcessIdentifier, DWORD dwAccess) :
            m_h(!is_system_process_identifier(iProcessIdentifier) ? nullptr : ::OpenProcess(dwAccess, FALSE, (DWORD) iProcessIdentifier))
         {

         }


         ~process_handle()
         {

            if (m_h)
            {

               ::CloseHandle(m_h);

            }

         }


         process_handle(const process_handle &) = delete;
         process_handle & operator = (const process_handle &) = delete;


      };


   } // namespace


   ::int64_array node::process_identifiers()
   {

      ::array_non_particle < DWORD > dwaProcess;

      DWORD dwNeeded = 0;

      // The system fills what fits: grow until the answer leaves room.
      for (long long iCount = 1024; ; iCount *= 2)
      {

         dwaProcess.set_size(iCount);

         if (!::EnumProcesses(dwaProcess.data(), (DWORD) (iCount * sizeof(DWORD)), &dwNeeded))
         {

            return {};

         }

         if (dwNeeded < iCount * sizeof(DWORD))
         {

            break;

         }

      }

      ::int64_array iaProcessIdentifier;

      for (DWORD i = 0; i < dwNeeded / sizeof(DWORD); i++)
      {

         iaProcessIdentifier.add((long long) dwaProcess[i]);

      }

      return iaProcessIdentifier;

   }


   ::file::path node::process_identifier_module_path(long long iProcessIdentifier)
   {

      process_handle process(iProcessIdentifier, PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE);

      // An ended process that someone still holds a handle to keeps its id and its image name,
      // but runs no module any more.
      if (!process.m_h || ::WaitForSingleObject(process.m_h, 0) != WAIT_TIMEOUT)
      {

         return {};

      }

      wchar_t wszPath[MAX_PATH * 8];

      DWORD dwLength = (DWORD) (sizeof(wszPath) / sizeof(wszPath[0]));

      if (!::QueryFullProcessImageNameW(process.m_h, 0, wszPath, &dwLength))
      {

         return {};

      }

      return ::file::path(text_of_wide(wszPath, dwLength));

   }


   ::file::path_array node::process_identifier_modules_paths(long long iProcessIdentifier)
   {

      process_handle process(iProcessIdentifier, PROCESS_QUERY_INFORMATION | PROCESS_VM_READ);

      if (!process.m_h)
      {

         return {};

      }

      ::file::path_array patha;

      for (auto hmodule : process_module_handles(process.m_h))
      {

         wchar_t wszPath[MAX_PATH * 8];

         auto dwLength = ::GetModuleFileNameExW(process.m_h, hmodule, wszPath, (DWORD) (sizeof(wszPath) / sizeof(wszPath[0])));

         if (dwLength > 0)
         {

            patha.add(::file::path(text_of_wide(wszPath, dwLength)));

         }

      }

      return patha;

   }


   long long node::current_process_identifier()
   {

      return (long long) ::GetCurrentProcessId();

   }


   int node::processor_count()
   {

      SYSTEM_INFO systeminfo{};

      ::GetSystemInfo(&systeminfo);

      return (int) systeminfo.dwNumberOfProcessors;

   }


   namespace
   {


      bool process_affinity_mask(unsigned long long & uMask)
      {

         DWORD_PTR uProcessMask = 0;

         DWORD_PTR uSystemMask = 0;

         if (!::GetProcessAffinityMask(::GetCurrentProcess(), &uProcessMask, &uSystemMask))
         {

            return false;

         }

         uMask = uProcessMask;

         return true;

      }


   } // namespace


   int node::processor_affinity_count()
   {

      unsigned long long uMask = 0;

      return process_affinity_mask(uMask) ? ::node_windows::affinity_count(uMask) : -1;

   }


   int node::highest_processor_index()
   {

      unsigned long long uMask = 0;

      return process_affinity_mask(uMask) ? ::node_windows::affinity_highest_index(uMask) : 0;

   }


   unsigned long long node::processor_affinity_bit(int iIndex)
   {

      unsigned long long uMask = 0;

      return process_affinity_mask(uMask) ? ::node_windows::affinity_bit(uMask, iIndex) : 0;

   }


   bool node::set_process_priority(int iPriority)
   {

      return ::SetPriorityClass(::GetCurrentProcess(), ::node_windows::process_priority_class(iPriority)) != FALSE;

   }


   ::string node::line_end_text()
   {

      return "\r\n";

   }


   bool node::is_shortcut(const ::file::path & path)
   {

      return ::case_insensitive_ends(path, ".lnk");

   }


   void node::open_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      open_internet_link(scopedstrLink, scopedstrProfile, scopedstrTarget);

   }


} // namespace node_windows
