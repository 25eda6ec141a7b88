#include "node_windows/file/file_memory_map.h"

#include "veru/exception/throw_exception.h"
#include "veru/file/directory_system.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"
#include "veru/string/string.h"

#include <windows.h>


namespace veru_windows
{


   file_memory_map::file_memory_map() = default;


   file_memory_map::~file_memory_map()
   {

      close();

   }


   bool file_memory_map::is_section_name(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      return ::string::begins_ci(strName, ::string("Local\\")) || ::string::begins_ci(strName, ::string("Global\\"));

   }


   bool file_memory_map::open_implementation()
   {

      close();

      auto strName = get_name();

      m_hfilemap = is_section_name(strName) ? create_section() : create_file_mapping(::file::path(strName));

      if (!m_hfilemap)
      {

         close();

         return false;

      }

      // A map that may not write is viewed read-only: its file was opened for reading only.
      DWORD dwAccess = m_bWrite ? FILE_MAP_READ | FILE_MAP_WRITE : FILE_MAP_READ;

      m_pdata = ::MapViewOfFile((HANDLE) m_hfilemap, dwAccess, 0, 0, 0);

      if (!m_pdata)
      {

         close();

         return false;

      }

      return true;

   }


   void * file_memory_map::create_section()
   {

      m_file.m_handle = INVALID_HANDLE_VALUE;

      auto strName = get_name();

      ::wstring wstrName(strName.c_str());

      // Both halves of the size: a section above 4 GiB keeps all of it.
      auto uSize = (unsigned long long) m_size;

      return ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, (DWORD) (uSize >> 32), (DWORD) (uSize & 0xFFFFFFFF), (LPCWSTR) wstrName.c_str());

   }


   void * file_memory_map::create_file_mapping(const ::file::path & path)
   {

      // A missing file would be created empty, and an empty file cannot be mapped: nothing
      // is left behind.
      if (m_bWrite && m_bCreate && m_size <= 0 && ::GetFileAttributesW((LPCWSTR) ::wstring(path.c_str()).c_str()) == INVALID_FILE_ATTRIBUTES)
      {

         return nullptr;

      }

      auto pathFolder = path.folder();

      if (!pathFolder.is_empty())
      {

         if (m_pcontext)
         {

            m_pcontext->get_directory_system()->create(pathFolder);

         }
         else
         {

            ::pointer < ::directory_system >::adopt(new ::directory_system())->create(pathFolder);

         }

      }

      DWORD dwAccess = m_bWrite ? FILE_READ_DATA | FILE_WRITE_DATA : (m_bRead ? FILE_READ_DATA : 0);

      DWORD dwDisposition = m_bCreate ? OPEN_ALWAYS : OPEN_EXISTING;

      if (!m_file.safe_create_file(path, dwAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, dwDisposition, FILE_ATTRIBUTE_NORMAL))
      {

         ::throw_file_exception_from_last_error(path, 0, "veru_windows::file_memory_map::open safe_create_file failed");

      }

      auto iSize = m_file.get_size();

      // -1, or a map that may not write, maps the file as it is and records its size.
      if (m_size < 0 || !m_bWrite)
      {

         m_size = iSize;

      }
      else if (iSize != m_size)
      {

         m_file.set_size(m_size);

      }

      return ::CreateFileMappingW((HANDLE) m_file.m_handle, nullptr, m_bWrite ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr);

   }


   bool file_memory_map::close()
   {

      ::synchronous_lock synchronouslock(m_pmutex.m_pparticle);

      synchronouslock.lock();

      if (m_pdata)
      {

         ::UnmapViewOfFile(m_pdata);

         m_pdata = nullptr;

      }

      if (m_hfilemap)
      {

         ::CloseHandle((HANDLE) m_hfilemap);

         m_hfilemap = nullptr;

      }

      m_file.close();

      m_file.m_handle = INVALID_HANDLE_VALUE;

      return true;

   }


   bool file_memory_map::is_mapped()
   {

      return m_pdata != nullptr;

   }


} // namespace veru_windows
