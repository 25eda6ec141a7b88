#include "veru/file/circular_file.h"

#include "veru/exception/exception.h"

#include <cstring>


namespace file
{


   circular_file::circular_file()
   {

      m_memoryStorage.set_size(m_iCapacity * 2);

   }


   circular_file::~circular_file() = default;


   void circular_file::write(const void * p, memsize iSize)
   {

      if (iSize <= 0)
      {

         return;

      }

      // Against the free space: the sum with a huge size would overflow.
      if (iSize > m_iCapacity - m_iStoredCount)
      {

         throw ::exception(::error_failed, "circular_file::write");

      }

      m_iTotalWritten += iSize;

      auto pbStorage = m_memoryStorage.data();

      auto w = m_iWriteIndex;

      auto c = m_iCapacity;

      ::memcpy(pbStorage + w, p, (size_t) iSize);

      if (w + iSize > c)
      {

         auto iWrapped = iSize - (c - w);

         ::memcpy(pbStorage, (const unsigned char *) p + (c - w), (size_t) iWrapped);

         m_iWriteIndex = iWrapped;

      }
      else
      {

         ::memcpy(pbStorage + c + w, p, (size_t) iSize);

         m_iWriteIndex = w + iSize == c ? 0 : w + iSize;

      }

      m_iStoredCount += iSize;

   }


   memsize circular_file::read(void * p, memsize iSize)
   {

      if (iSize > m_iStoredCount)
      {

         throw ::exception(::error_failed, "circular_file::read");

      }

      if (iSize <= 0)
      {

         return 0;

      }

      auto pbStorage = m_memoryStorage.data();

      auto r = m_iReadIndex;

      auto c = m_iCapacity;

      if (r + iSize > c)
      {

         auto iWrapped = iSize - (c - r);

         if (p)
         {

            ::memcpy(p, pbStorage + r, (size_t) (c - r));

            ::memcpy((unsigned char *) p + (c - r), pbStorage, (size_t) iWrapped);

         }

         m_iReadIndex = iWrapped;

      }
      else
      {

         if (p)
         {

            ::memcpy(p, pbStorage + r, (size_t) iSize);

         }

         m_iReadIndex = r + iSize == c ? 0 : r + iSize;

      }

      m_iStoredCount -= iSize;

      if (m_iStoredCount == 0)
      {

         m_iReadIndex = 0;

         m_iWriteIndex = 0;

      }

      return iSize;

   }


   memsize circular_file::translate(memsize, ::file::enum_seek)
   {

      return 0;

   }


   long long circular_file::close()
   {

      return 0;

   }


   memsize circular_file::set_size(memsize)
   {

      return 0;

   }


   memsize circular_file::get_size()
   {

      return 0;

   }


} // namespace file
