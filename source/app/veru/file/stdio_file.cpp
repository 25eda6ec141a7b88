#include "veru/file/stdio_file.h"

#include "veru/exception/file_exception.h"
#include "veru/file/open_flags.h"
#include "veru/file/stdio_stream.h"
#include "veru/status/status_conversion.h"
#include "veru/string/string.h"

#include <cerrno>


stdio_file::stdio_file() = default;


stdio_file::~stdio_file()
{

   // A destructor must not raise: a failed final close is traced, the stream is gone either way.
   try
   {

      close();

   }
   catch (const ::exception &)
   {

      global_trace_warning_format("stdio_file: closing \"%s\" failed", m_path.c_str());

   }

}


void stdio_file::open(const ::file::path & path, const ::scoped_string & scopedstrMode, int iShare)
{

   // Opening again must not leak the stream held so far.
   close();

   m_path = path;

   ::string strMode(scopedstrMode);

   m_pfile = ::stdio_stream::open(m_path.c_str(), strMode.c_str(), iShare);

   if (m_pfile)
   {

      m_estatus = ::success;

      set_flag(e_flag_success);

      clear_flag(e_flag_timed_out | e_flag_failure);

      return;

   }

   int iErrno = errno;

   m_estatus = ::status_from_errno(iErrno);

   clear_flag(e_flag_success);

   set_flag(e_flag_failure);

   if (!should_raise_open_failure())
   {

      return;

   }

   throw_file_error("fopen", iErrno);

}


bool stdio_file::should_raise_open_failure() const
{

   if (m_estatus.as_i64() >= 0)
   {

      return false;

   }

   if (m_eopen & ::file::e_open_no_exception)
   {

      return false;

   }

   // A file under a name that is no folder is as missing as one in a missing folder (POSIX
   // tells it apart as ENOTDIR, Windows does not).
   if ((m_eopen & ::file::e_open_no_exception_if_not_found)
      && (m_estatus == ::error_file_not_found || m_estatus == ::error_bad_path || m_estatus == ::error_not_a_directory))
   {

      return false;

   }

   return true;

}


::string stdio_file::mode_text(unsigned long long eopen)
{

   ::string strMode;

   if (eopen & ::file::e_open_no_truncate)
   {

      strMode = "r";

   }
   else
   {

      strMode = (eopen & ::file::e_open_create) ? "w" : "r";

   }

   if (eopen & ::file::e_open_binary)
   {

      strMode += "b";

   }

   if ((eopen & ::file::e_open_read_write) == ::file::e_open_read_write)
   {

      strMode += "+";

   }

   return strMode;

}


void stdio_file::open(const ::file::path & path, unsigned long long eopen)
{

   m_eopen = (unsigned int) eopen;

   open(path, mode_text(eopen), ::file::e_stdio_share_deny_none);

}


int stdio_file::next_byte()
{

   int iCharacter = m_pfile ? ::fgetc(m_pfile) : EOF;

   if (iCharacter == EOF)
   {

      set_end_of_file();

   }

   return iCharacter;

}


int stdio_file::get_character()
{

   auto iCharacter = next_byte();

   return iCharacter == EOF ? 0 : iCharacter;

}


int stdio_file::put_back_character(int iCharacter)
{

   if (!m_pfile)
   {

      return EOF;

   }

   return ::ungetc((unsigned char) iCharacter, m_pfile);

}


int stdio_file::peek_character()
{

   auto iCharacter = next_byte();

   if (iCharacter == EOF)
   {

      return 0;

   }

   ::ungetc(iCharacter, m_pfile);

   return iCharacter;

}


::file::path stdio_file::get_file_path()
{

   return m_path;

}


bool stdio_file::is_opened()
{

   return m_pfile != nullptr;

}


memsize stdio_file::read(void * p, memsize iSize)
{

   if (!m_pfile || iSize <= 0)
   {

      return 0;

   }

   auto iRead = (memsize) ::fread(p, 1, (size_t) iSize, m_pfile);

   if (iRead < iSize && !::feof(m_pfile) && ::ferror(m_pfile))
   {

      throw_file_error("fread: !feof and ferror");

   }

   return iRead;

}


void stdio_file::write(const void * p, memsize iSize)
{

   if (iSize <= 0)
   {

      return;

   }

   if (!m_pfile)
   {

      throw_file_error("fwrite", EBADF);

   }

   // A short count is lost data: it is reported, never taken for success.
   if ((memsize) ::fwrite(p, 1, (size_t) iSize, m_pfile) != iSize)
   {

      throw_file_error("fwrite");

   }

}


memsize stdio_file::translate(memsize iOffset, ::file::enum_seek eseek)
{

   if (!m_pfile)
   {

      throw_file_error("fseek != 0", EBADF);

   }

   int iOrigin = eseek == ::file::seek_current ? SEEK_CUR : eseek == ::file::seek_end ? SEEK_END : SEEK_SET;

   if (::stdio_stream::seek(m_pfile, iOffset, iOrigin) != 0)
   {

      throw_file_error("fseek != 0");

   }

   return 0;

}


memsize stdio_file::get_position()
{

   if (!m_pfile)
   {

      return -1;

   }

   return ::stdio_stream::tell(m_pfile);

}


long long stdio_file::flush()
{

   if (!m_pfile)
   {

      return 0;

   }

   if (::fflush(m_pfile) != 0)
   {

      throw_file_error("fflush");

   }

   return 0;

}


long long stdio_file::close()
{

   if (!m_pfile)
   {

      return 0;

   }

   // The stream is released whatever fclose answers; a failure there can mean unwritten data.
   auto pfile = m_pfile;

   m_pfile = nullptr;

   if (::fclose(pfile) != 0)
   {

      throw_file_error("fclose");

   }

   return 0;

}


memsize stdio_file::get_size()
{

   if (!m_pfile)
   {

      return -1;

   }

   auto iPosition = ::stdio_stream::tell(m_pfile);

   translate(0, ::file::seek_end);

   auto iSize = ::stdio_stream::tell(m_pfile);

   translate(iPosition, ::file::seek_begin);

   return iSize;

}


memsize stdio_file::set_size(memsize iSize)
{

   if (!m_pfile)
   {

      throw_file_error("ftruncate", EBADF);

   }

   auto iPosition = ::stdio_stream::tell(m_pfile);

   if (::stdio_stream::truncate(m_pfile, iSize) != 0)
   {

      throw_file_error("ftruncate");

   }

   if (iPosition > iSize)
   {

      translate(iSize, ::file::seek_begin);

   }

   return iSize;

}


void stdio_file::put_back_byte(unsigned char uch)
{

   put_back_character(uch);

}


void stdio_file::throw_file_error(const ::scoped_string & scopedstrMessage, int iError)
{

   if (iError < 0)
   {

      iError = errno;

   }

   throw ::file::exception(::status_from_errno(iError), ::error_code::from_errno(iError), m_path, scopedstrMessage);

}
