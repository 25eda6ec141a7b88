#include "veru/operating_system/folder.h"

#include "veru/file/listing.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/find_file.h"

#include <windows.h>


namespace
{


   // Longest path the wide file functions take, in characters.
   constexpr DWORD FOLDER_PATH_LIMIT = 0x8000;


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

            // The native text as it is, trailing separator included: the loader joins names to it.
            return ::file::path(::string(pwsz, (long long) dwLength), ::file::e_path_file, ::file::e_flag_folder, false, -1);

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

      ::find_file findfile;

      if (!findfile.find_first(pathFolder / "*"))
      {

         return patha;

      }

      auto & finddata = findfile.m_finddata;

      do
      {

         if (is_dot_entry(finddata.cFileName))
         {

            continue;

         }

         auto path = pathFolder / ::string((const wchar_t *) finddata.cFileName);

         path.m_eflag = ::file::e_flag_exists | ((finddata.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ::file::e_flag_folder : ::file::e_flag_file);

         path.m_iSize = ((long long) finddata.nFileSizeHigh << 32) | finddata.nFileSizeLow;

         path.m_iRelativeStart = path.length() - path.name_range().length();

         patha.add(path);

      } while (::FindNextFileW(findfile.m_hfind, &finddata));

      return patha;

   }


} // namespace operating_system
