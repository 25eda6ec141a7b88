#include "apex_windows/node/node.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"

#include <windows.h>

#include <vector>


namespace apex_windows
{


   namespace
   {


      // Fixed buffers for wide answers hold this many characters; a longer answer is asked
      // again with the size the system reports instead of being cut.
      constexpr DWORD DIRECTORY_UNITS = 2080;


      template < typename QUERY >
      unsigned int folder_text(::string & str, QUERY query)
      {

         std::vector < wchar_t > wcha(DIRECTORY_UNITS, L'\0');

         auto uCount = query((DWORD) wcha.size(), wcha.data());

         if (uCount >= wcha.size())
         {

            // Too small: the count is the size needed, its NUL included.
            wcha.assign(uCount + 1, L'\0');

            uCount = query((DWORD) wcha.size(), wcha.data());

            if (uCount >= wcha.size())
            {

               return 0;

            }

         }

         if (uCount > 0)
         {

            str = ::string(wcha.data());

         }

         return uCount;

      }


   } // namespace


   node::node() = default;


   node::~node() = default;


   void node::initialize(::particle * pparticleOwner)
   {

      ::apex_windows_common::node::initialize(pparticleOwner);

   }


   int node::run_system_main()
   {

      return ::platform::node::run_system_main();

   }


   unsigned int node::get_current_directory(::string & str)
   {

      return folder_text(str, [](DWORD dwSize, wchar_t * pwsz) { return ::GetCurrentDirectoryW(dwSize, pwsz); });

   }


   unsigned int node::get_temporary_directory(::string & str)
   {

      return folder_text(str, [](DWORD dwSize, wchar_t * pwsz) { return ::GetTempPathW(dwSize, pwsz); });

   }


   void node::delete_file(const ::file::path & path)
   {

      ::wstring wstrPath(path.c_str(), path.length());

      if (!::DeleteFileW(wstrPath.c_str()))
      {

         throw ::exception(::error_failed);

      }

   }


   void node::shell_open_url(const ::scoped_string & scopedstrUrl)
   {

      open_internet_link(scopedstrUrl, {}, {});

   }


} // namespace apex_windows
