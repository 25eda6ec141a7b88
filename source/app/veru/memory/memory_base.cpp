#include "veru/memory/memory_base.h"
#include "veru/base64/base64.h"
#include "veru/memory/memory.h"
#include "veru/memory/hex.h"
#include "veru/file/file.h"
#include "veru/exception/throw_exception.h"
#include "veru/exception/no_memory.h"
#include "veru/string/string.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"

#include <cstring>
#include <vector>


namespace
{


   constexpr memsize default_read_chunk = 1048576;


   // The units may sit at an odd address (after a 3-byte signature): copied out before reading.
   ::string string_from_utf16_bytes(const unsigned char * p, memsize iUnitCount)
   {

      if (iUnitCount <= 0)
      {

         return {};

      }

      ::memory memoryUnits(p, iUnitCount * (memsize) sizeof(wd16_character));

      auto punits = (const wd16_character *) memoryUnits.data();

      long long iLength = ::utf16_to_utf8_length(punits, iUnitCount);

      if (iLength <= 0)
      {

         return {};

      }

      ::string str;

      char * psz = str.get_buffer(iLength);

      str.set_length(::utf16_to_utf8(psz, punits, iUnitCount));

      return str;

   }


   bool begins_with(const ::block & block, const unsigned char * pbSignature, memsize iLength)
   {

      return block.size() >= iLength && ::memcmp(block.data(), pbSignature, (size_t) iLength) == 0;

   }


   const unsigned char g_bUtf16Signature[] = { 0xFF, 0x3C };
   const unsigned char g_bUtf16SignatureLittleEndian[] = { 0xFF, 0xFE };
   const unsigned char g_bUtf16SignatureText[] = { 0xFF, 0xFE, 0x73 };
   const unsigned char g_bUtf8Signature[] = { 0xEF, 0xBB, 0xBF };


   ::string decode_text(const ::block & block, const unsigned char * pbSecondSignature, memsize iSecondSignatureLength)
   {

      if (::is_null_address(block.data()) || block.size() <= 0)
      {

         return {};

      }

      if (begins_with(block, g_bUtf16Signature, 2))
      {

         return string_from_utf16_bytes(block.data() + 2, (block.size() - 2) / 2);

      }

      if (begins_with(block, pbSecondSignature, iSecondSignatureLength))
      {

         return string_from_utf16_bytes(block.data() + iSecondSignatureLength, (block.size() - iSecondSignatureLength) / 2);

      }

      if (begins_with(block, g_bUtf8Signature, 3))
      {

         return ::string((const char *) block.data() + 3, (long long) (block.size() - 3));

      }

      return ::string((const char *) block.data(), (long long) block.size());

   }


} // namespace


void MEMORY::clear_buffer_fields()
{

   m_begin = nullptr;
   m_end = nullptr;
   m_erange = 0;
   m_bOwn = false;
   m_bCopyBeforeGrowth = true;
   m_pbStorage = nullptr;
   m_iCapacity = 0;
   m_dGrowthFactor = 0.0;
   m_iAllocationAddition = 4096;
   m_pcontainer = nullptr;
   m_iViewMarker = 0;

}


void MEMORY::take_buffer_fields(MEMORY & memorySource)
{

   m_begin = memorySource.m_begin;
   m_end = memorySource.m_end;
   m_erange = memorySource.m_erange;
   m_bOwn = memorySource.m_bOwn;
   m_bCopyBeforeGrowth = memorySource.m_bCopyBeforeGrowth;
   m_pbStorage = memorySource.m_pbStorage;
   m_iCapacity = memorySource.m_iCapacity;
   m_dGrowthFactor = memorySource.m_dGrowthFactor;
   m_iAllocationAddition = memorySource.m_iAllocationAddition;
   m_pcontainer = memorySource.m_pcontainer;
   m_iViewMarker = memorySource.m_iViewMarker;

   memorySource.clear_buffer_fields();

}


memory_base::~memory_base() = default;


::string memory_base::get_string() const
{

   return decode_text(*this, g_bUtf16SignatureLittleEndian, 2);

}


void memory_base::to_string(::string & str) const
{

   str = decode_text(*this, g_bUtf16SignatureText, 3);

}


bool memory_base::remove_prefix(const ::block & block)
{

   if (block.size() <= 0)
   {

      return true;

   }

   if (size() < block.size() || ::memcmp(data(), block.data(), (size_t) block.size()) != 0)
   {

      return false;

   }

   erase(0, block.size());

   return true;

}


bool memory_base::remove_suffix(const ::block & block)
{

   if (block.size() <= 0)
   {

      return true;

   }

   if (size() < block.size() || ::memcmp(m_end - block.size(), block.data(), (size_t) block.size()) != 0)
   {

      return false;

   }

   erase(size() - block.size(), block.size());

   return true;

}


::memory memory_base::to_memory()
{

   if (is_view() && ::is_set(m_pmemory))
   {

      ::memory memory;

      memory.take_buffer_fields(*this);

      return memory;

   }

   return ::memory(data(), size());

}


void memory_base::set_size(memsize iSize)
{

   if (iSize <= 0)
   {

      m_begin = m_pbStorage;

      m_end = m_pbStorage;

      return;

   }

   memsize iUsable = m_iCapacity > 0 ? m_iCapacity : 0;

   if (::is_set(m_pbStorage) && storage_offset() + iSize <= iUsable)
   {

      m_end = m_begin + iSize;

      return;

   }

   compact();

   // Checked against the offset too: a view cannot compact, so its data may still lie after its start.
   if (::is_null(m_pbStorage) || m_iCapacity <= 0 || storage_offset() + iSize > m_iCapacity)
   {

      reserve(iSize);

   }

   m_end = m_begin + iSize;

}


void memory_base::reserve(memsize iSize)
{

   if (iSize < 0)
   {

      throw_plain_exception();

   }

   if (iSize == 0)
   {

      return;

   }

   compact();

   memsize iNewCapacity = allocation_size(iSize);

   if (iNewCapacity < iSize)
   {

      throw_plain_exception();

   }

   memsize iUsed = ::is_set(m_begin) ? size() : 0;

   unsigned char * pbNew = nullptr;

   if (::is_null(m_pbStorage) || !m_bOwn || m_bCopyBeforeGrowth)
   {

      pbNew = allocate_storage(iNewCapacity);

      if (::is_null(pbNew))
      {

         throw ::no_memory();

      }

      if (::is_set(m_pbStorage) && iUsed > 0)
      {

         ::memcpy(pbNew, m_begin, (size_t) (iUsed < iNewCapacity ? iUsed : iNewCapacity));

      }

      // Outside storage stays with its owner; only a block of our own is given back.
      if (::is_set(m_pbStorage) && m_bOwn)
      {

         free_storage(m_pbStorage);

      }

      m_bOwn = true;

      m_bCopyBeforeGrowth = false;

   }
   else if (iSize > m_iCapacity - storage_offset())
   {

      pbNew = reallocate_storage(m_pbStorage, iNewCapacity);

      if (::is_null(pbNew))
      {

         pbNew = allocate_storage(iNewCapacity);

         if (::is_null(pbNew))
         {

            throw ::no_memory();

         }

         ::memcpy(pbNew, m_begin, (size_t) iUsed);

         free_storage(m_pbStorage);

      }

   }

   if (::is_set(pbNew))
   {

      m_pbStorage = pbNew;

      m_begin = pbNew;

      m_iCapacity = iNewCapacity;

   }

   m_end = m_begin + iSize;

}


unsigned char * memory_base::allocate_storage(memsize)
{

   return nullptr;

}


unsigned char * memory_base::reallocate_storage(unsigned char *, memsize)
{

   return nullptr;

}


void memory_base::free_storage(unsigned char *)
{

}


void memory_base::ensure_size(memsize iSize)
{

   if (size() < iSize)
   {

      reserve(iSize);

   }

}


// Outside bytes are only ever written on request: a view is never compacted.
void memory_base::compact()
{

   if (::is_null(m_pbStorage) || !m_bOwn || m_begin <= m_pbStorage)
   {

      return;

   }

   memsize iSize = size();

   ::memmove(m_pbStorage, m_begin, (size_t) iSize);

   m_begin = m_pbStorage;

   m_end = m_pbStorage + iSize;

}


// An overflowing sum answers -1, below any request, so that reserve refuses it.
memsize memory_base::allocation_size(memsize iSize)
{

   memsize iAllocation = 0;

   if (__builtin_add_overflow(iSize, (memsize) m_iAllocationAddition, &iAllocation))
   {

      return -1;

   }

   return iAllocation;

}


void memory_base::read_from(::file::file * pfile)
{

   check_writable();

   set_size(0);

   append_from(pfile);

}


void memory_base::append_from(::file::file * pfile, memsize iChunk)
{

   check_writable();

   if (::is_set(pfile->data_begin()))
   {

      auto pbCurrent = pfile->current_pointer();

      auto pbEnd = pfile->end_pointer();

      if (pbEnd > pbCurrent)
      {

         append(pbCurrent, pbEnd - pbCurrent);

      }

      return;

   }

   if (iChunk <= 0)
   {

      iChunk = default_read_chunk;

   }

   memsize iStart = size();

   memsize iRead = 0;

   while (true)
   {

      set_size(iStart + iRead + iChunk);

      memsize iLast = pfile->read(data() + iStart + iRead, iChunk);

      if (iLast <= 0)
      {

         break;

      }

      iRead += iLast;

   }

   set_size(iStart + iRead);

}


void memory_base::append_all_from(::file::file * pfile, memsize iChunk)
{

   pfile->seek_to_begin();

   append_from(pfile, iChunk);

}


::string memory_base::get_text_range(memsize iOffset, memsize iCount) const
{

   memsize iSize = size();

   if (iOffset < 0)
   {

      iOffset += iSize;

   }

   if (iOffset < 0 || iOffset > iSize)
   {

      return {};

   }

   memsize iRest = iSize - iOffset;

   if (iCount < 0)
   {

      iCount += iRest + 1;

   }

   if (iCount > iRest)
   {

      iCount = iRest;

   }

   if (iCount <= 0)
   {

      return {};

   }

   return ::string((const char *) data() + iOffset, (long long) iCount);

}


::pointer < ::subparticle > memory_base::clone()
{

   return ::pointer < ::subparticle >::adopt(new ::memory(data(), size()));

}


void memory_base::erase(memsize iStart, memsize iCount)
{

   memsize iSize = size();

   if (iStart < 0)
   {

      iStart += iSize;

   }

   if (iCount < 0)
   {

      iCount += iSize - iStart + 1;

   }

   if (iStart < 0 || iStart >= iSize || iCount <= 0)
   {

      return;

   }

   if (iCount > iSize - iStart)
   {

      iCount = iSize - iStart;

   }

   check_writable();

   ::memmove(m_begin + iStart, m_begin + iStart + iCount, (size_t) (iSize - iStart - iCount));

   set_size(iSize - iCount);

}


void memory_base::check_writable()
{

}


bool memory_base::overlaps_storage(const void * p, memsize iSize) const
{

   if (::is_null(m_pbStorage) || iSize <= 0)
   {

      return false;

   }

   auto pb = (const unsigned char *) p;

   return pb < m_pbStorage + m_iCapacity && pb + iSize > m_pbStorage;

}


void memory_base::append_utf16(const ::scoped_string & scopedstr)
{

   auto iLength = ::utf8_to_utf16_length(scopedstr.m_begin, scopedstr.length());

   if (iLength <= 0)
   {

      return;

   }

   ::std::vector < wd16_character > units((size_t) iLength + 1);

   iLength = ::utf8_to_utf16(units.data(), scopedstr.m_begin, scopedstr.length());

   ::std::vector < unsigned char > bytes;

   bytes.reserve((size_t) iLength * 2);

   for (long long i = 0; i < iLength; i++)
   {

      bytes.push_back((unsigned char) (units[(size_t) i] & 0xFF));
      bytes.push_back((unsigned char) (units[(size_t) i] >> 8));

   }

   append(bytes.data(), (memsize) bytes.size());

}


void memory_base::append_utf16_null()
{

   const unsigned char abNull[2] = { 0, 0 };

   append(abNull, 2);

}


void memory_base::append(const void * p, memsize iSize)
{

   if (iSize <= 0)
   {

      return;

   }

   check_writable();

   // Growth may move or free the storage that the source lies in.
   if (overlaps_storage(p, iSize))
   {

      ::memory memoryCopy(p, iSize);

      append(memoryCopy.data(), memoryCopy.size());

      return;

   }

   memsize iOldSize = size();

   set_size(iOldSize + iSize);

   ::memcpy(m_begin + iOldSize, p, (size_t) iSize);

}


void memory_base::assign(const void * p, memsize iSize)
{

   if (p == m_begin)
   {

      set_size(iSize);

      return;

   }

   check_writable();

   if (overlaps_storage(p, iSize))
   {

      ::memory memoryCopy(p, iSize);

      assign(memoryCopy.data(), memoryCopy.size());

      return;

   }

   set_size(iSize);

   if (iSize > 0)
   {

      ::memcpy(m_begin, p, (size_t) iSize);

   }

}


void memory_base::assign_block(const ::block & block)
{

   assign(block.data(), block.size());

}


memsize memory_base::find(const ::block & blockText, memsize iStart) const
{

   memsize iSize = size();

   memsize iTextSize = blockText.size();

   if (iStart < 0)
   {

      iStart = 0;

   }

   if (iTextSize <= 0 || iStart >= iSize || iSize - iStart < iTextSize)
   {

      return -1;

   }

   if (iTextSize == 1)
   {

      auto pb = (const unsigned char *) ::memchr(m_begin + iStart, *blockText.data(), (size_t) (iSize - iStart));

      return pb ? pb - m_begin : -1;

   }

   for (memsize i = iStart; i + iTextSize <= iSize; i++)
   {

      if (::memcmp(m_begin + i, blockText.data(), (size_t) iTextSize) == 0)
      {

         return i;

      }

   }

   return -1;

}


::string memory_base::to_base64() const
{

   return ::base64().encode_to_string(::block(data(), size()));

}


::string memory_base::to_hex() const
{

   memsize iSize = size();

   if (iSize <= 0)
   {

      return {};

   }

   ::string str;

   char * psz = str.get_buffer(iSize * 2);

   for (memsize i = 0; i < iSize; i++)
   {

      psz[i * 2] = ::hex::upper_digit(m_begin[i] >> 4);

      psz[i * 2 + 1] = ::hex::upper_digit(m_begin[i]);

   }

   str.set_length(iSize * 2);

   return str;

}


memsize memory_base::from_hex(const ::scoped_string & scopedstrHex)
{

   check_writable();

   memsize iLength = scopedstrHex.length();

   auto psz = scopedstrHex.begin();

   memsize iBytes = (iLength + 1) / 2;

   set_size(iBytes);

   for (memsize i = 0; i < iLength / 2; i++)
   {

      m_begin[i] = ::hex::pair_value(psz[i * 2], psz[i * 2 + 1]);

   }

   if (iLength % 2 != 0)
   {

      m_begin[iBytes - 1] = (unsigned char) ::hex::digit_value(psz[iLength - 1]);

   }

   return iBytes * 2;

}


void memory_base::to_sz(char * psz, memsize iCapacity) const
{

   if (iCapacity <= 0)
   {

      return;

   }

   if (::is_null_address(psz))
   {

      throw_exception_with_message("memory::to_sz sz is null");

   }

   if (::is_null_address(m_begin))
   {

      throw_exception_with_message("memory::to_sz data() is null");

   }

   // Room for the NUL comes out of the capacity, not out of the text.
   memsize iCopy = size() < iCapacity - 1 ? size() : iCapacity - 1;

   ::memcpy(psz, m_begin, (size_t) iCopy);

   psz[iCopy] = '\0';

}
