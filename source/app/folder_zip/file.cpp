#include "folder_zip/file.h"

#include "folder_zip/dos_time.h"
#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/file_status.h"
#include "veru/heap/critical_section.h"

#include <minizip/unzip.h>

#include <climits>


namespace
{


   constexpr memsize g_iSkipChunk = 1'024;


   class members_guard
   {
   public:

      ::folder_zip::folder * m_pfolder;

      explicit members_guard(::folder_zip::folder * pfolder) : m_pfolder(pfolder) { m_pfolder->enter_members(); }
      ~members_guard() { m_pfolder->leave_members(); }

      members_guard(const members_guard &) = delete;
      members_guard & operator = (const members_guard &) = delete;

   };


} // namespace


namespace folder_zip
{


   file::file()
   {

   }


   file::~file()
   {

   }


   memsize file::read(void * p, memsize iSize)
   {

      if (iSize <= 0 || !m_pfolder)
      {

         return 0;

      }

      members_guard guard(m_pfolder);

      if (m_iPosition >= m_memberinfo.m_iUncompressedSize)
      {

         return 0;

      }

      select_member();

      auto iRead = read_member(p, iSize);

      m_iPosition += iRead;

      if (m_iPosition >= m_memberinfo.m_iUncompressedSize || iRead == 0)
      {

         // The member's checksum is checked when its last byte has been read.
         auto iResult = unzCloseCurrentFile((unzFile) m_pfolder->m_punzip);

         m_uOpening = 0;

         m_pfolder->m_uOpening++;

         if (iResult != UNZ_OK || m_iPosition < m_memberinfo.m_iUncompressedSize)
         {

            throw ::file::exception(::error_io, {}, m_pfolder->m_strCurrentMemberName, "unzCloseCurrentFile");

         }

      }

      return iRead;

   }


   memsize file::read_member(void * p, memsize iSize)
   {

      auto punzip = (unzFile) m_pfolder->m_punzip;

      memsize iTotal = 0;

      while (iTotal < iSize)
      {

         auto iAsk = iSize - iTotal;

         unsigned int uAsk = iAsk > (memsize) INT_MAX ? (unsigned int) INT_MAX : (unsigned int) iAsk;

         int iRead = unzReadCurrentFile(punzip, (unsigned char *) p + iTotal, uAsk);

         if (iRead < 0)
         {

            m_uOpening = 0;

            throw ::file::exception(::error_io, {}, m_pfolder->m_strCurrentMemberName, "unzReadCurrentFile");

         }

         if (iRead == 0)
         {

            break;

         }

         iTotal += iRead;

      }

      return iTotal;

   }


   void file::select_member()
   {

      if (m_pfolder->m_uOpening == m_uOpening && m_uOpening != 0)
      {

         return;

      }

      auto iPosition = m_iPosition;

      m_uOpening = m_pfolder->reopen_member(m_memberinfo);

      m_iPosition = 0;

      skip_to(iPosition);

   }


   void file::skip_to(memsize iTarget)
   {

      unsigned char buffer[g_iSkipChunk];

      while (m_iPosition < iTarget)
      {

         auto iAsk = iTarget - m_iPosition < g_iSkipChunk ? iTarget - m_iPosition : g_iSkipChunk;

         auto iRead = read_member(buffer, iAsk);

         m_iPosition += iRead;

         if (iRead < iAsk)
         {

            break;

         }

      }

   }


   void file::write(const void *, memsize)
   {

      throw ::file::exception(::error_access_denied, {}, m_pfolder ? m_pfolder->m_strCurrentMemberName : ::string(), "zip::file::write a member is read-only");

   }


   long long file::flush()
   {

      throw ::interface_only();

   }


   memsize file::translate(memsize iOffset, ::file::enum_seek eseek)
   {

      memsize iBase = 0;

      switch (eseek)
      {
      case ::file::seek_begin:
         break;
      case ::file::seek_current:
         iBase = m_iPosition;
         break;
      case ::file::seek_end:
         iBase = m_memberinfo.m_iUncompressedSize;
         break;
      default:
         throw ::exception(::error_bad_argument, "zip::folder::seek invalid seek option");
      }

      memsize iTarget = 0;

      // An offset at the ends of the range must not wrap a seek past the end back to the start.
      if (__builtin_add_overflow(iBase, iOffset, &iTarget))
      {

         iTarget = iOffset < 0 ? 0 : m_memberinfo.m_iUncompressedSize;

      }

      // Before the start is the start; past the end is the end.
      if (iTarget < 0)
      {

         iTarget = 0;

      }

      if (iTarget > m_memberinfo.m_iUncompressedSize)
      {

         iTarget = m_memberinfo.m_iUncompressedSize;

      }

      if (!m_pfolder || iTarget == m_iPosition)
      {

         return m_iPosition;

      }

      members_guard guard(m_pfolder);

      if (iTarget < m_iPosition)
      {

         m_iPosition = 0;

         m_uOpening = 0;

      }

      auto iSaved = m_iPosition;

      m_iPosition = iTarget;

      if (m_pfolder->m_uOpening == m_uOpening && m_uOpening != 0)
      {

         // Still on the stream: skip forward from where it is.
         m_iPosition = iSaved;

         skip_to(iTarget);

         return m_iPosition;

      }

      select_member();

      return m_iPosition;

   }


   memsize file::get_position()
   {

      return m_iPosition;

   }


   memsize file::get_size()
   {

      return m_memberinfo.m_iUncompressedSize;

   }


   ::file::file_status file::get_status()
   {

      ::file::file_status filestatus;

      filestatus.m_path = m_path;

      filestatus.m_iSize = m_memberinfo.m_iUncompressedSize;

      filestatus.m_iModificationTime = (long long) ::folder_zip::time_of_dos_date(m_memberinfo.m_uDosDate);

      return filestatus;

   }


   long long file::close()
   {

      m_path.clear();

      return 0;

   }


   memsize file::set_size(memsize)
   {

      throw ::exception(::error_failed);

   }


   bool file::is_opened()
   {

      return m_pfolder && m_pfolder->m_punzip;

   }


   bool file::is_open()
   {

      return is_opened();

   }


   bool file::has_own_storage()
   {

      return true;

   }


} // namespace folder_zip
