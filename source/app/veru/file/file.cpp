#include "veru/file/file.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"
#include "veru/memory/memory.h"
#include "veru/string_array/string_array.h"


namespace
{


   constexpr memsize minimum_transfer_buffer = 32768;


} // namespace


namespace file
{


   file::file()
   {

      m_estatus = ::error_not_initialized;

   }


   file::~file() = default;


   memsize file::translate(memsize, ::file::enum_seek)
   {

      return 0;

   }


   memsize file::get_position()
   {

      throw ::interface_only();

   }


   memsize file::read(void *, memsize)
   {

      return 0;

   }


   ::file::file * file::as_file()
   {

      return this;

   }


   void file::write(const void * p, memsize iSize)
   {

      memsize iWritten = write_raw(p, iSize);

      if (iWritten < iSize)
      {

         throw ::file::exception(::error_disk_full, ::error_code(), m_path, "amountWritten != amountToWrite, disk full?");

      }

   }


   long long file::flush()
   {

      return 0;

   }


   long long file::close()
   {

      return 0;

   }


   long long file::reserved_streamable_query()
   {

      return 0;

   }


   memsize file::set_size(memsize)
   {

      return 0;

   }


   memsize file::get_size()
   {

      return 0;

   }


   memsize file::remaining_size()
   {

      return get_size() - get_position();

   }


   bool file::is_end_of_file()
   {

      return (m_estate & ::file::e_state_end_of_file) != 0;

   }


   void file::set_end_of_file()
   {

      m_estate |= ::file::e_state_end_of_file;

   }


   bool file::has_own_storage()
   {

      return false;

   }


   unsigned char * file::data_begin()
   {

      return nullptr;

   }


   const unsigned char * file::data_begin() const
   {

      return nullptr;

   }


   unsigned char * file::data_end()
   {

      return nullptr;

   }


   const unsigned char * file::data_end() const
   {

      return nullptr;

   }


   unsigned char * file::current_pointer()
   {

      return nullptr;

   }


   const unsigned char * file::current_pointer() const
   {

      return nullptr;

   }


   unsigned char * file::end_pointer()
   {

      return nullptr;

   }


   const unsigned char * file::end_pointer() const
   {

      return nullptr;

   }


   bool file::set_length(memsize)
   {

      return false;

   }


   bool file::reserved_query()
   {

      return false;

   }


   memsize file::read_one_byte(unsigned char * puch)
   {

      return read(puch, 1);

   }


   int file::get_byte()
   {

      unsigned char uch = 0;

      if (read_one_byte(&uch) != 1)
      {

         return -1;

      }

      return uch;

   }


   void file::reserved_operation()
   {

      throw ::interface_only();

   }


   bool file::read_byte(unsigned char * puch)
   {

      if (read_one_byte(puch) != 1)
      {

         set_end_of_file();

         return false;

      }

      return true;

   }


   bool file::read_byte(char * pch)
   {

      return read_byte((unsigned char *) pch);

   }


   void file::read_reserved()
   {

      throw_plain_exception();

   }


   ::memory file::read_remaining()
   {

      ::memory memory;

      memsize iRemaining = remaining_size();

      if (iRemaining <= 0)
      {

         return memory;

      }

      memory.set_size(iRemaining);

      memsize iRead = read(memory.data(), iRemaining);

      memory.set_size(iRead > 0 ? iRead : 0);

      return memory;

   }


   void file::transfer_from(::file::readable * preadable, memsize iBufferSize)
   {

      auto pfileSource = preadable->as_file();

      if (::is_set(pfileSource) && ::is_set(pfileSource->data_begin()))
      {

         auto pbCurrent = pfileSource->current_pointer();

         auto pbEnd = pfileSource->end_pointer();

         if (pbEnd > pbCurrent)
         {

            write(pbCurrent, pbEnd - pbCurrent);

         }

         return;

      }

      ::memory memory;

      memory.set_size(iBufferSize > minimum_transfer_buffer ? iBufferSize : minimum_transfer_buffer);

      if (::is_null(memory.data()))
      {

         throw_plain_exception();

      }

      while (true)
      {

         memsize iRead = preadable->read(memory.data(), memory.size());

         if (iRead < 1)
         {

            break;

         }

         write(memory.data(), iRead);

      }

   }


   void file::transfer_from_start(::file::streamable * pstreamable, memsize iBufferSize)
   {

      pstreamable->seek_to_begin();

      transfer_from(pstreamable, iBufferSize);

   }


   ::file::file & file::put_byte(unsigned char uch)
   {

      write(&uch, 1);

      return *this;

   }


   ::file::file & file::read_line(char * psz, memsize iSize)
   {

      if (iSize <= 0)
      {

         return *this;

      }

      memsize iStored = 0;

      int iPartner = -1;

      while (iStored < iSize - 1)
      {

         int iChar = get_char();

         if (iChar == -1)
         {

            break;

         }

         if (iChar == '\n')
         {

            iPartner = '\r';

            break;

         }

         if (iChar == '\r')
         {

            iPartner = '\n';

            break;

         }

         psz[iStored++] = (char) iChar;

      }

      psz[iStored] = '\0';

      if (iPartner != -1)
      {

         int iChar = get_char();

         if (iChar != -1 && iChar != iPartner)
         {

            translate(-1, ::file::seek_current);

         }

      }

      return *this;

   }


   bool file::peek_byte(unsigned char * puch)
   {

      if (read_one_byte(puch) != 1)
      {

         set_end_of_file();

         return false;

      }

      translate(-1, ::file::seek_current);

      return true;

   }


   bool file::peek_byte(char * pch)
   {

      return peek_byte((unsigned char *) pch);

   }


   int file::peek_byte_value()
   {

      unsigned char uch = 0;

      if (!peek_byte(&uch))
      {

         return -1;

      }

      return uch;

   }


   void file::put_back_byte(unsigned char)
   {

      throw_exception_with_message("Please use buffered_file for buffered operations.");

   }


   int file::get_char()
   {

      unsigned char uch = 0;

      if (!read_byte(&uch))
      {

         return -1;

      }

      return uch;

   }


   int file::get_word()
   {

      unsigned char ab[2] = {};

      if (!read_full(::block(ab, 2)))
      {

         return -1;

      }

      return ab[0] | (ab[1] << 8);

   }


   bool file::get_quad(unsigned long long * pu)
   {

      unsigned char ab[8] = {};

      if (!read_full(::block(ab, 8)))
      {

         return false;

      }

      unsigned long long u = 0;

      for (int i = 7; i >= 0; i--)
      {

         u = (u << 8) | ab[i];

      }

      *pu = u;

      return true;

   }


   bool file::take_back_char(char)
   {

      throw_plain_exception();

   }


   // The character after a CR is given back by seeking, not by put_back_byte, which a plain file refuses.
   bool file::read_line(::memory & memory)
   {

      bool bConsumed = false;

      while (true)
      {

         int iChar = get_char();

         if (iChar == -1)
         {

            return bConsumed;

         }

         bConsumed = true;

         if (iChar == '\n')
         {

            return true;

         }

         if (iChar == '\r')
         {

            int iNext = get_char();

            if (iNext != -1 && iNext != '\n')
            {

               translate(-1, ::file::seek_current);

            }

            return true;

         }

         unsigned char uch = (unsigned char) iChar;

         memory.append(&uch, 1);

      }

   }


   bool file::read_line(::string & str)
   {

      str.clear();

      ::memory memory;

      if (!read_line(memory))
      {

         return false;

      }

      str = memory.get_string();

      return true;

   }


   bool file::read_block(const ::block & block)
   {

      return read(block.data(), block.size()) == block.size();

   }


   void file::write(const ::block & block)
   {

      write(block.data(), block.size());

   }


   void file::write_line(const ::block & block)
   {

      write(block);

      write("\r\n", 2);

   }


   void file::write(const ::scoped_string & scopedstr)
   {

      write(scopedstr.begin(), scopedstr.length());

   }


   void file::write_line(const ::scoped_string & scopedstr)
   {

      write_line(::block(scopedstr.begin(), scopedstr.length()));

   }


   void file::print(const char * pszFormat, ...)
   {

      ::string str;

      va_list arguments;

      va_start(arguments, pszFormat);

      bool bFormatted = str.format_arguments(pszFormat, arguments);

      va_end(arguments);

      if (bFormatted)
      {

         write(str);

      }

   }


   bool file::read_full(const ::block & block)
   {

      memsize iRead = 0;

      while (iRead < block.size())
      {

         memsize iLast = read(block.data() + iRead, block.size() - iRead);

         if (iLast < 1)
         {

            return false;

         }

         iRead += iLast;

      }

      return true;

   }


   void file::write_hex(const ::scoped_string & scopedstrHex)
   {

      ::memory memory;

      memory.from_hex(scopedstrHex);

      write(memory.data(), memory.size());

   }


   void file::set_mode_b()
   {

      m_emode = (m_emode | ::file::e_mode_b) & ~(unsigned int) ::file::e_mode_a;

   }


   void file::set_mode_a()
   {

      m_emode = (m_emode | ::file::e_mode_a) & ~(unsigned int) ::file::e_mode_b;

   }


   bool file::is_mode_b()
   {

      return (m_emode & ::file::e_mode_b) != 0;

   }


   ::file::file_status file::get_status()
   {

      return {};

   }


   ::file::path file::get_file_path()
   {

      return m_path;

   }


   void file::set_file_path(const ::file::path &)
   {

   }


   void file::open(const ::file::path &, unsigned long long)
   {

   }


   void file::open_with_flag(const ::file::path & path, unsigned long long eopen)
   {

      open(path, eopen | 2ull);

   }


   void file::lock(memsize, memsize)
   {

   }


   void file::unlock(memsize, memsize)
   {

   }


   ::string file::get_file_name()
   {

      return get_file_path();

   }


   bool file::is_open()
   {

      return is_opened();

   }


   bool file::is_opened()
   {

      return false;

   }


   void file::write_lines(const ::string_array & stra)
   {

      for (auto & str : stra)
      {

         write_line(str);

      }

   }


   void file::get_file_time(::veru::time *, ::veru::time *, ::veru::time *)
   {

      throw ::interface_only();

   }


   void file::set_file_time(const ::veru::time *, const ::veru::time *, const ::veru::time *)
   {

      throw ::interface_only();

   }


} // namespace file
