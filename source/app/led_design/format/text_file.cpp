#include "led_design/format/text_file.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/open_flags.h"
#include "veru/file/path.h"
#include "veru/file/stdio_stream.h"
#include "veru/payload/payload.h"
#include "veru/platform/context.h"
#include "veru/status/status_conversion.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>


namespace
{


   std::filesystem::path native_file_path(const ::string & str)
   {

      return std::filesystem::path(std::u8string_view((const char8_t *) str.c_str(), (size_t) str.length()));

   }


   // One sentence naming the file and why it was not written.
   [[noreturn]] void throw_write_failure(const ::file::path & path, ::e_status estatus, const ::string & strReason)
   {

      throw ::exception(estatus, "The file \"" + ::string(path) + "\" cannot be written: " + strReason + ".");

   }


   // The reason as the error that the C library's call returned gives it.
   ::string errno_reason(int iErrno, const char * pszUnknown)
   {

      switch (status_from_errno(iErrno).m_estatus)
      {
      case error_disk_full: return "the disk is full";
      case error_access_denied: return "access to it is denied";
      case error_file_not_found: return "its folder does not exist";
      default: break;
      }

      return iErrno ? errno_text(iErrno) : ::string(pszUnknown);

   }


   [[noreturn]] void throw_errno_failure(const ::file::path & path, int iErrno, const char * pszUnknown)
   {

      const auto estatus = status_from_errno(iErrno);

      throw_write_failure(path, estatus.failed() ? estatus : e_status(error_failed), errno_reason(iErrno, pszUnknown));

   }


   // A file marked read-only is the user's to change: it is never replaced. The mark is read
   // from the file itself, as a process allowed to write anything would otherwise overwrite it.
   void refuse_read_only(const ::file::path & path, const std::filesystem::path & pathNative)
   {

      std::error_code errorcode;

      const auto status = std::filesystem::status(pathNative, errorcode);

      if (errorcode || !std::filesystem::is_regular_file(status))
      {

         return;

      }

      if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
      {

         throw_write_failure(path, error_access_denied, "it is read-only");

      }

   }


   std::filesystem::path temporary_beside(const std::filesystem::path & path, const char * pszSuffix)
   {

      auto pathTemporary = path;

      pathTemporary += pszSuffix;

      return pathTemporary;

   }


   enum enum_open
   {

      e_open_truncating,
      e_open_appending,

   };


   // The C library's file under a stream, keeping the errno of the first write or close that
   // failed: the message of a failed write names its cause.
   class errno_keeping_file_buffer :
      public std::streambuf
   {
   public:


      int m_iErrno = 0;


      errno_keeping_file_buffer(const std::filesystem::path & path, enum_open eopen)
      {

         const auto strPath = path.u8string();

         m_pfile = ::stdio_stream::open((const char *) strPath.c_str(), eopen == e_open_appending ? "ab" : "wb", ::file::e_stdio_share_deny_none);

         m_iErrno = m_pfile ? 0 : errno;

      }


      ~errno_keeping_file_buffer() override
      {

         close();

      }


      bool is_open() const { return m_pfile != nullptr; }


      // False, with the errno kept, when a write or the close failed.
      bool close()
      {

         if (m_pfile && ::stdio_stream::close(m_pfile) != 0)
         {

            keep_errno();

         }

         m_pfile = nullptr;

         return m_iErrno == 0;

      }


   protected:


      FILE * m_pfile = nullptr;


      void keep_errno()
      {

         if (!m_iErrno)
         {

            m_iErrno = errno ? errno : EIO;

         }

      }


      std::streamsize xsputn(const char * p, std::streamsize iCount) override
      {

         if (m_iErrno || !m_pfile)
         {

            return 0;

         }

         const auto iWritten = (std::streamsize) ::stdio_stream::write(m_pfile, p, (long long) iCount);

         if (iWritten != iCount)
         {

            keep_errno();

         }

         return iWritten;

      }


      int_type overflow(int_type iChar) override
      {

         if (traits_type::eq_int_type(iChar, traits_type::eof()))
         {

            return traits_type::not_eof(iChar);

         }

         const char ch = traits_type::to_char_type(iChar);

         return xsputn(&ch, 1) == 1 ? iChar : traits_type::eof();

      }


   };


   // The body's bytes in the temporary file, which is removed when they are not all written.
   void write_temporary(const ::file::path & path, const std::filesystem::path & pathTemporary, enum_open eopen, const std::function < void(std::ostream &) > & write)
   {

      errno_keeping_file_buffer buffer(pathTemporary, eopen);

      if (!buffer.is_open())
      {

         throw_errno_failure(path, buffer.m_iErrno, "it cannot be created");

      }

      std::ostream stream(&buffer);

      const auto remove_temporary = [&]()
      {

         buffer.close();

         std::error_code errorcode;

         std::filesystem::remove(pathTemporary, errorcode);

      };

      try
      {

         write(stream);

      }
      catch (const ::exception & exception)
      {

         remove_temporary();

         // The body's own failure, in the same sentence.
         ::string strReason = exception.m_strMessage;

         if (strReason.length() > 0 && strReason.m_begin[strReason.length() - 1] == '.')
         {

            strReason.erase(strReason.length() - 1);

         }

         throw_write_failure(path, exception.m_estatus, strReason);

      }
      catch (...)
      {

         remove_temporary();

         throw;

      }

      const bool bFailed = stream.fail();

      if (!buffer.close() || bFailed)
      {

         const int iErrno = buffer.m_iErrno;

         remove_temporary();

         throw_errno_failure(path, iErrno, "writing failed");

      }

   }


   void rename_temporary(const ::file::path & path, const std::filesystem::path & pathTemporary, const std::filesystem::path & pathNative)
   {

      std::error_code errorcode;

      std::filesystem::rename(pathTemporary, pathNative, errorcode);

      if (errorcode)
      {

         std::error_code errorcodeRemove;

         std::filesystem::remove(pathTemporary, errorcodeRemove);

         throw_write_failure(path, error_failed, "it cannot replace the existing file");

      }

   }


   // An old regular file renamed to a name nothing holds, so that the rename after it
   // replaces nothing; false, with the file left in place, when it cannot be.
   bool move_aside(const std::filesystem::path & pathNative, const std::filesystem::path & pathAside)
   {

      std::error_code errorcode;

      if (!std::filesystem::is_regular_file(pathNative, errorcode) || std::filesystem::exists(std::filesystem::symlink_status(pathAside, errorcode)))
      {

         return false;

      }

      std::filesystem::rename(pathNative, pathAside, errorcode);

      return !errorcode;

   }


} // namespace


void write_text_file_replacing(const ::file::path & path, const ::scoped_string & scopedstrText)
{

   write_file_replacing(path, [&scopedstrText](std::ostream & stream)
   {

      stream.write(scopedstrText.m_begin, (std::streamsize) scopedstrText.length());

   });

}


void write_file_replacing(const ::file::path & path, const std::function < void(std::ostream &) > & write)
{

   const auto pathNative = native_file_path(path);

   refuse_read_only(path, pathNative);

   const auto pathTemporary = temporary_beside(pathNative, ".saving");

   write_temporary(path, pathTemporary, e_open_truncating, write);

   rename_temporary(path, pathTemporary, pathNative);

}


void write_large_file_replacing(const ::file::path & path, const std::function < void(std::ostream &) > & write)
{

   const auto pathNative = native_file_path(path);

   refuse_read_only(path, pathNative);

   const auto pathTemporary = temporary_beside(pathNative, ".saving");

   // Opened for appending, the file is created without being truncated: one left by an
   // interrupted write must go first.
   std::error_code errorcode;

   std::filesystem::remove(pathTemporary, errorcode);

   if (std::filesystem::exists(pathTemporary, errorcode))
   {

      throw_write_failure(path, error_failed, "it cannot be created");

   }

   write_temporary(path, pathTemporary, e_open_appending, write);

   const auto pathAside = temporary_beside(pathNative, ".replaced");

   const bool bAside = move_aside(pathNative, pathAside);

   try
   {

      rename_temporary(path, pathTemporary, pathNative);

   }
   catch (...)
   {

      if (bAside)
      {

         std::filesystem::rename(pathAside, pathNative, errorcode);

      }

      throw;

   }

   if (bAside)
   {

      std::filesystem::remove(pathAside, errorcode);

   }

}


::string read_settings_text(::platform::context * pcontext, const ::file::path & path)
{

   if (path.is_empty() || !pcontext || !pcontext->get_file_context()->is_file(path))
   {

      return {};

   }

   ::string strText;

   try
   {

      strText = pcontext->get_file_context()->as_string(path);

   }
   catch (const ::exception &)
   {

      return {};

   }

   strText.trim();

   return strText;

}
