#pragma once

#include "../memory/memory_test_support.h"
#include "veru/file/file.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <cstring>
#include <string>


inline std::string contents_of(::memory_file & file)
{
   if (file.get_size() <= 0)
   {
      return {};
   }
   return std::string((const char *) file.data_begin(), (size_t) file.get_size());
}


// A file over bytes that reads and seeks but keeps the plain put_back_byte and no contents in memory.
class byte_source_file :
   public ::file::file
{
public:

   std::string m_strBytes;
   memsize m_iPosition = 0;
   // At most this many bytes per read, so that callers have to loop.
   memsize m_iReadLimit = 0x7fffffff;
   // get_size answers this when set, to stand for a file that ends early.
   memsize m_iClaimedSize = -1;

   explicit byte_source_file(const std::string & strBytes) : m_strBytes(strBytes) {}

   memsize read(void * p, memsize iSize) override
   {
      memsize iAvailable = (memsize) m_strBytes.size() - m_iPosition;
      memsize iCount = iSize < iAvailable ? iSize : iAvailable;
      iCount = iCount < m_iReadLimit ? iCount : m_iReadLimit;
      if (iCount <= 0)
      {
         return 0;
      }
      ::memcpy(p, m_strBytes.data() + m_iPosition, (size_t) iCount);
      m_iPosition += iCount;
      return iCount;
   }

   memsize translate(memsize iOffset, ::file::enum_seek eseek) override
   {
      memsize iBase = eseek == ::file::seek_begin ? 0 : eseek == ::file::seek_current ? m_iPosition : (memsize) m_strBytes.size();
      m_iPosition = iBase + iOffset > 0 ? iBase + iOffset : 0;
      return m_iPosition;
   }

   memsize get_position() override { return m_iPosition; }

   memsize get_size() override { return m_iClaimedSize >= 0 ? m_iClaimedSize : (memsize) m_strBytes.size(); }

};


// A file that records what is written; a limit makes write_raw come up short.
class capture_file :
   public ::file::file
{
public:

   std::string m_strWritten;
   memsize m_iWriteLimit = 0x7fffffff;

   memsize write_raw(const void * p, memsize iSize) override
   {
      memsize iCount = iSize < m_iWriteLimit ? iSize : m_iWriteLimit;
      m_strWritten.append((const char *) p, (size_t) iCount);
      return iCount;
   }

};
