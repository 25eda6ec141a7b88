#include "veru/operating_system/folder.h"

#include "veru/file/listing.h"
#include "veru/text/wide_path.h"

#include <windows.h>


namespace
{


   // Longest path the wide file functions take, in characters.
   constexpr DWORD FOLDER_PATH_LIMIT = 0x8000;


   // A search handle of FindFirstFileW, closed on every way out.
   class find_handle
   {
   public:


      HANDLE m_hfind;


      explicit find_handle(HANDLE hfind) : m_hfind(hfind) {}
      ~find_handle() { if (is_open()) ::FindClose(m_hfind); }
      find_handle(const find_handle &) = delete;
      find_handle & operator = (const find_handle &) = delete;


      bool is_open() const { return m_hfind != INVALID_HANDLE_VALUE; }


   };


   bool is_dot_entry(const wchar_t * pwszName)
   {

      return pwszName[0] == L'.' && (pwszName[1] == 0 || (pwszName[1] == L'.' && pwszName[2] == 0));

   }


} // namespace


namespace operating_system
{


   ::file::path program_folder()
   {

      for (DWORD dwSize = 256; dwSize <= FOLDER_PATH_LIMIT; dwSize *= 2)
      {

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwSize);

         auto dwLength = ::GetModuleFileNameW(nullptr, pwsz, dwSize);

         if (dwLength == 0)
         {

            return {};

         }

         if (dwLength < dwSize)
         {

            while (dwLength > 0 && pwsz[dwLength - 1] != L'\\' && pwsz[dwLength - 1] != L'/')
            {

               dwLength--;

            }

            return ::file::path(::string(pwsz, (long long) dwLength));

         }

      }

      return {};

   }


   ::file::path_array folder_entries(const ::file::path & pathFolder)
   {

      ::file::path_array patha;

      if (pathFolder.is_empty())
      {

         return patha;

      }

      auto wstrPattern = ::wide_path::from_utf8_normalized((pathFolder / "*").c_str());

      WIN32_FIND_DATAW finddata;

      find_handle findhandle(::FindFirstFileW(wstrPattern.c_str(), &finddata));

      if (!findhandle.is_open())
      {

         return patha;

      }

      do
      {

         if (is_dot_entry(finddata.cFileName))
         {

            continue;

         }

         auto path = pathFolder / ::string((const wchar_t *) finddata.cFileName);

         path.m_iFlags = (finddata.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ::file::e_listed_path_folder : ::file::e_listed_path_file;

         patha.add(path);

      } while (::FindNextFileW(findhandle.m_hfind, &finddata));

      return patha;

   }


} // namespace operating_system
