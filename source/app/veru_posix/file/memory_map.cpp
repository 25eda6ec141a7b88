#include "veru_posix/file/memory_map.h"

#include "veru/exception/error_code.h"
#include "veru/exception/file_exception.h"
#include "veru/file/directory_system.h"
#include "veru/object/synchronous_lock.h"
#include "veru/status/status_conversion.h"
#include "veru/string/string.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>


namespace veru_posix
{


   file_memory_map::file_memory_map() = default;


   file_memory_map::~file_memory_map()
   {

      close();

   }


   bool file_memory_map::open_implementation()
   {

      close();

      ::file::path path(get_name());

      auto pathFolder = path.folder();

      if (m_bCreate && !pathFolder.is_empty())
      {

         ::pointer < ::directory_system >::adopt(new ::directory_system())->create(pathFolder);

      }

      int iFlags = (m_bWrite ? O_RDWR : O_RDONLY) | (m_bCreate ? O_CREAT : 0) | O_CLOEXEC;

      m_iFile = ::open(path.c_str(), iFlags, 0600);

      if (m_iFile < 0)
      {

         auto iErrno = errno;

         throw ::file::exception(::status_from_errno(iErrno), ::error_code::from_errno(iErrno), path, "veru_posix::file_memory_map::open open failed");

      }

      struct stat st{};

      if (::fstat(m_iFile, &st) != 0)
      {

         close();

         return false;

      }

      // -1 maps the file as it is and records its size.
      if (m_size < 0)
      {

         m_size = st.st_size;

      }
      else if (st.st_size != m_size && ::ftruncate(m_iFile, m_size) != 0)
      {

         auto iErrno = errno;

         close();

         throw ::file::exception(::status_from_errno(iErrno), ::error_code::from_errno(iErrno), path, "veru_posix::file_memory_map::open ftruncate failed");

      }

      if (m_size <= 0)
      {

         close();

         return false;

      }

      int iProtection = PROT_READ | (m_bWrite ? PROT_WRITE : 0);

      auto p = ::mmap(nullptr, (size_t) m_size, iProtection, MAP_SHARED, m_iFile, 0);

      if (p == MAP_FAILED)
      {

         close();

         return false;

      }

      m_pdata = p;

      m_iMappedSize = m_size;

      return true;

   }


   bool file_memory_map::close()
   {

      ::synchronous_lock synchronouslock(m_pmutex.m_pparticle);

      synchronouslock.lock();

      if (m_pdata)
      {

         ::munmap(m_pdata, (size_t) m_iMappedSize);

         m_pdata = nullptr;

         m_iMappedSize = 0;

      }

      if (m_iFile >= 0)
      {

         ::close(m_iFile);

         m_iFile = -1;

      }

      return true;

   }


   bool file_memory_map::is_mapped()
   {

      return m_pdata != nullptr;

   }


} // namespace veru_posix
