#include "veru/file/memory_file.h"
#include "veru/file/seek.h"
#include "veru/exception/io_exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/memory/hex.h"
#include "veru/memory/memory.h"

#include <cstring>


namespace
{


   constexpr memsize line_search_window = 1022;


   // The first CR or LF at or after p, or pEnd; searched window by window so that a
   // line end is found without scanning far beyond it for the other character.
   const unsigned char * find_line_end(const unsigned char * p, const unsigned char * pEnd)
   {

      while (p < pEnd)
      {

         size_t iWindow = (size_t) (pEnd - p < line_search_window ? pEnd - p : line_search_window);

         auto pLf = (const unsigned char *) ::memchr(p, '\n', iWindow);

         auto pCr = (const unsigned char *) ::memchr(p, '\r', pLf ? (size_t) (pLf - p) : iWindow);

         if (pCr)
         {

            return pCr;

         }

         if (pLf)
         {

            return pLf;

         }

         p += iWindow;

      }

      return pEnd;

   }


} // namespace


memory_file::memory_file()
{

   ::memory_container::set_size(0);

   set_success_flags();

}


memory_file::memory_file(const void * p, memsize iSize)
{

   create_view_memory(p, iSize);

   refresh_cached_data();

   set_success_flags();

}


memory_file::memory_file(const ::block & block) :
   memory_file(block.data(), block.size())
{

}


memory_file::memory_file(::memory * pmemory, unsigned long long)
{

   m_pmemory = pmemory;

   refresh_cached_data();

   set_success_flags();

}


memory_file::memory_file(const ::pointer < ::memory > & pmemory, unsigned long long)
{

   m_pmemory = pmemory;

   refresh_cached_data();

   m_estatus = ::success;

}


memory_file::~memory_file() = default;


void memory_file::set_success_flags()
{

   m_estatus = ::success;

   set_flag(e_flag_success);

   clear_flag(e_flag_timed_out | e_flag_failure);

}


void memory_file::make_memory_writable()
{

   if (m_pmemory.is_null() || m_pmemory->m_bOwn || ::is_null(m_pmemory->m_pbStorage) || m_pmemory->size() <= 0)
   {

      return;

   }

   m_pmemory->reserve(m_pmemory->size());

   refresh_cached_data();

}


void memory_file::grow_to(memsize iSize)
{

   memsize iOldSize = get_size();

   ::memory_container::set_size(iSize);

   // A write beyond the end leaves a gap: it reads as zeros, not as stale heap bytes.
   if (iSize > iOldSize)
   {

      ::memset(m_pmemory->data() + iOldSize, 0, (size_t) (iSize - iOldSize));

   }

}


void memory_file::ensure_room_at_position(memsize iCount)
{

   // A position far beyond the end must not wrap the end of the write around.
   if (iCount > 0x7fffffffffffffffLL - m_iPosition)
   {

      throw_exception(::error_bad_argument);

   }

   if (m_pmemory.is_null() || m_iPosition + iCount > get_size())
   {

      grow_to(m_iPosition + iCount);

   }

}


memsize memory_file::translate(memsize iOffset, ::file::enum_seek eseek)
{

   refresh_cached_data();

   memsize iPosition = m_iPosition;

   switch (eseek)
   {
   case ::file::seek_begin:
      iPosition = iOffset;
      break;
   case ::file::seek_current:
      iPosition = ::file::saturated_position(m_iPosition, iOffset);
      break;
   case ::file::seek_end:
      iPosition = ::file::saturated_position(get_size(), iOffset);
      break;
   default:
      break;
   }

   m_iPosition = iPosition > 0 ? iPosition : 0;

   return m_iPosition;

}


memsize memory_file::get_position()
{

   if (!is_open())
   {

      throw_exception_with_message("memory_file::get_position");

   }

   return m_iPosition;

}


memsize memory_file::read(void * p, memsize iSize)
{

   memsize iAvailable = get_size() - m_iPosition;

   if (m_pmemory.is_null() || iSize <= 0 || iAvailable <= 0)
   {

      return 0;

   }

   memsize iCount = iSize < iAvailable ? iSize : iAvailable;

   // A null buffer skips the bytes.
   if (::is_set(p))
   {

      ::memcpy(p, m_pmemory->data() + m_iPosition, (size_t) iCount);

   }

   m_iPosition += iCount;

   return iCount;

}


void memory_file::write(const void * p, memsize iSize)
{

   if (iSize <= 0)
   {

      return;

   }

   // The source may lie in the memory itself, which growth can move.
   if (m_pmemory.is_set() && m_pmemory->overlaps_storage(p, iSize))
   {

      ::memory memoryCopy(p, iSize);

      write(memoryCopy.data(), memoryCopy.size());

      return;

   }

   make_memory_writable();

   ensure_room_at_position(iSize);

   ::memcpy(m_pmemory->data() + m_iPosition, p, (size_t) iSize);

   m_iPosition += iSize;

}


memsize memory_file::set_size(memsize iSize)
{

   ::memory_container::set_size(iSize);

   memsize iNewSize = get_size();

   if (m_iPosition > iNewSize)
   {

      m_iPosition = iNewSize;

   }

   return iNewSize;

}


memsize memory_file::get_size()
{

   return memory_size();

}


memsize memory_file::remaining_size()
{

   return get_size() - m_iPosition;

}


bool memory_file::is_end_of_file()
{

   return m_iPosition >= get_size();

}


bool memory_file::has_own_storage()
{

   return true;

}


bool memory_file::is_open()
{

   return true;

}


unsigned char * memory_file::data_begin()
{

   return m_pmemory.is_set() ? m_pmemory->data() : nullptr;

}


const unsigned char * memory_file::data_begin() const
{

   return m_pmemory.is_set() ? m_pmemory->data() : nullptr;

}


unsigned char * memory_file::data_end()
{

   return m_pmemory.is_set() ? m_pmemory->end() : nullptr;

}


const unsigned char * memory_file::data_end() const
{

   return m_pmemory.is_set() ? m_pmemory->end() : nullptr;

}


unsigned char * memory_file::current_pointer()
{

   auto pbData = data_begin();

   return ::is_set(pbData) ? pbData + m_iPosition : nullptr;

}


const unsigned char * memory_file::current_pointer() const
{

   auto pbData = data_begin();

   return ::is_set(pbData) ? pbData + m_iPosition : nullptr;

}


unsigned char * memory_file::end_pointer()
{

   return data_end();

}


const unsigned char * memory_file::end_pointer() const
{

   return data_end();

}


bool memory_file::set_length(memsize iLength)
{

   set_size(iLength);

   return true;

}


int memory_file::get_byte()
{

   if (remaining_size() < 1)
   {

      return -1;

   }

   return m_pmemory->data()[m_iPosition++];

}


int memory_file::get_char()
{

   return get_byte();

}


int memory_file::get_word()
{

   if (remaining_size() < 2)
   {

      return -1;

   }

   auto pb = m_pmemory->data() + m_iPosition;

   m_iPosition += 2;

   return pb[0] | (pb[1] << 8);

}


bool memory_file::get_quad(unsigned long long * pu)
{

   if (remaining_size() < 8)
   {

      return false;

   }

   auto pb = m_pmemory->data() + m_iPosition;

   unsigned long long u = 0;

   for (int i = 7; i >= 0; i--)
   {

      u = (u << 8) | pb[i];

   }

   *pu = u;

   m_iPosition += 8;

   return true;

}


void memory_file::put_back_byte(unsigned char uch)
{

   if (m_iPosition <= 0 || m_iPosition >= get_size())
   {

      throw_plain_exception();

   }

   make_memory_writable();

   m_iPosition--;

   m_pmemory->data()[m_iPosition] = uch;

}


// Searched without writing: the bytes may be outside or shared.
bool memory_file::read_line(::memory & memory)
{

   if (m_pmemory.is_null())
   {

      return false;

   }

   memsize iStart = get_position();

   memsize iSize = get_size();

   if (iStart >= iSize)
   {

      memory.set_size(0);

      return false;

   }

   auto pbData = m_pmemory->data();

   memsize i = find_line_end(pbData + iStart, pbData + iSize) - pbData;

   memory.assign(pbData + iStart, i - iStart);

   if (i >= iSize)
   {

      m_iPosition = iSize;

      return true;

   }

   m_iPosition = i + 1;

   if (pbData[i] == '\r' && m_iPosition < iSize && pbData[m_iPosition] == '\n')
   {

      m_iPosition++;

   }

   return true;

}


void memory_file::write_hex(const ::scoped_string & scopedstrHex)
{

   auto psz = scopedstrHex.begin();

   memsize iLength = scopedstrHex.length();

   // A NUL ends the text before anything grows, so no unwritten byte is left behind.
   auto pszNul = iLength > 0 ? (const char *) ::memchr(psz, 0, (size_t) iLength) : nullptr;

   if (pszNul)
   {

      iLength = pszNul - psz;

   }

   memsize iBytes = (iLength + 1) / 2;

   if (iBytes <= 0)
   {

      return;

   }

   make_memory_writable();

   ensure_room_at_position(iBytes);

   auto pb = m_pmemory->data() + m_iPosition;

   for (memsize i = 0; i < iLength / 2; i++)
   {

      pb[i] = ::hex::pair_value(psz[i * 2], psz[i * 2 + 1]);

   }

   if (iLength % 2 != 0)
   {

      pb[iBytes - 1] = (unsigned char) ::hex::digit_value(psz[iLength - 1]);

   }

   m_iPosition += iBytes;

}


void memory_file::transfer_from(::file::readable * preadable, memsize iBufferSize)
{

   auto pfileSource = preadable->as_file();

   if (::is_null(pfileSource) || pfileSource == this || ::is_null(pfileSource->data_begin()))
   {

      ::file::file::transfer_from(preadable, iBufferSize);

      return;

   }

   // What the source's reads will deliver from its position, written at ours.
   memsize iCount = pfileSource->remaining_size();

   if (iCount <= 0)
   {

      return;

   }

   make_memory_writable();

   ensure_room_at_position(iCount);

   memsize iRead = pfileSource->read(m_pmemory->data() + m_iPosition, iCount);

   if (iRead != iCount)
   {

      throw ::io_exception(::error_short_transfer);

   }

   m_iPosition += iRead;

}


::file::file_status memory_file::get_status()
{

   ::file::file_status filestatus;

   filestatus.m_iSize = get_size();

   return filestatus;

}


::file::path memory_file::get_file_path()
{

   return m_path;

}


::string memory_file::type_text()
{

   return ::memory_container::type_text();

}
