#include "veru/file/buffered_file.h"

#include "veru/exception/exception.h"
#include "veru/file/seek.h"

#include <algorithm>
#include <cstring>


namespace file
{


   buffered_file::buffered_file(const ::pointer < ::file::file > & pfile) :
      m_pfile(pfile)
   {

      m_memory.set_size(m_iBufferSize);

   }


   buffered_file::~buffered_file()
   {

      // A destructor must not raise: pending changes that cannot be written are traced.
      try
      {

         flush();

      }
      catch (const ::exception &)
      {

         global_trace_warning_format("buffered_file: writing back pending changes of \"%s\" failed", m_pfile ? m_pfile->m_path.c_str() : "");

      }

   }


   memsize buffered_file::get_buffer_size()
   {

      return m_iBufferSize;

   }


   bool buffered_file::window_holds(memsize iOffset) const
   {

      return m_bLoaded && m_iBufferEnd != NONE && iOffset >= m_iBufferStart && iOffset <= m_iBufferEnd;

   }


   void buffered_file::empty_window()
   {

      m_iBufferStart = 0;
      m_iBufferEnd = NONE;
      m_iDirtyStart = NONE;
      m_iDirtyEnd = NONE;
      m_bDirty = false;
      m_bLoaded = false;

   }


   bool buffered_file::buffer(memsize iCount)
   {

      if (!m_pfile)
      {

         return false;

      }

      if (m_bDirty)
      {

         flush();

      }

      m_pfile->seek(m_iPosition);

      memsize iWanted = iCount <= 0 ? m_iBufferSize : std::min(iCount, m_iBufferSize);

      memsize iRead = 0;

      try
      {

         iRead = m_pfile->read(m_memory.data(), iWanted);

      }
      catch (const ::exception &)
      {

         iRead = 0;

      }

      if (iRead < 0)
      {

         iRead = 0;

      }

      // What was not read stands for bytes past the file's end: zeros, as the file will hold
      // them when a later write lands beyond its end.
      ::memset(m_memory.data() + iRead, 0, (size_t) (m_iBufferSize - iRead));

      m_iBufferStart = m_iPosition;
      m_iBufferEnd = iRead > 0 ? m_iPosition + iRead - 1 : NONE;
      m_iDirtyStart = NONE;
      m_iDirtyEnd = NONE;
      // Only a full-window load tells where the file ends inside the window, which writes
      // anywhere in the window rely on.
      m_bLoaded = iWanted == m_iBufferSize;

      return iRead > 0;

   }


   memsize buffered_file::read(void * p, memsize iSize)
   {

      if (!p || iSize <= 0)
      {

         return 0;

      }

      auto pbTarget = (unsigned char *) p;

      memsize iCount = 0;

      while (true)
      {

         if (window_holds(m_iPosition))
         {

            memsize n = std::min(m_iBufferEnd - m_iPosition + 1, iSize - iCount);

            ::memcpy(pbTarget + iCount, m_memory.data() + (m_iPosition - m_iBufferStart), (size_t) n);

            m_iPosition += n;

            iCount += n;

         }

         if (iCount >= iSize || !buffer(0))
         {

            return iCount;

         }

      }

   }


   void buffered_file::write(const void * p, memsize iSize)
   {

      if (iSize <= 0)
      {

         return;

      }

      if (!m_pfile)
      {

         throw ::exception(::error_wrong_state);

      }

      // The window over the last written byte must end at a position that exists.
      if (iSize > 0x7fffffffffffffffLL - m_iBufferSize - m_iPosition)
      {

         throw ::exception(::error_bad_argument, "::file::buffered_file::write past the largest position");

      }

      auto pbSource = (const unsigned char *) p;

      memsize iCount = 0;

      while (iCount < iSize)
      {

         // The window is loaded before anything is written into it, so that the one range
         // written back never carries bytes the file did not hold.
         if (!m_bLoaded || m_iPosition < m_iBufferStart || m_iPosition >= m_iBufferStart + m_iBufferSize)
         {

            buffer(0);

         }

         memsize n = std::min(iSize - iCount, m_iBufferStart + m_iBufferSize - m_iPosition);

         m_bDirty = true;

         if (m_iDirtyStart == NONE || m_iDirtyStart > m_iPosition)
         {

            m_iDirtyStart = m_iPosition;

         }

         if (m_iDirtyEnd == NONE || m_iDirtyEnd < m_iPosition + n - 1)
         {

            m_iDirtyEnd = m_iPosition + n - 1;

         }

         ::memcpy(m_memory.data() + (m_iPosition - m_iBufferStart), pbSource + iCount, (size_t) n);

         m_iPosition += n;

         iCount += n;

      }

   }


   long long buffered_file::flush()
   {

      if (!m_bDirty)
      {

         return 0;

      }

      m_pfile->seek(m_iDirtyStart);

      m_pfile->write(m_memory.data() + (m_iDirtyStart - m_iBufferStart), m_iDirtyEnd - m_iDirtyStart + 1);

      m_bDirty = false;
      m_iDirtyStart = NONE;
      m_iDirtyEnd = NONE;

      return 0;

   }


   memsize buffered_file::translate(memsize iOffset, ::file::enum_seek eseek)
   {

      memsize iTarget = 0;

      switch ((int) eseek)
      {
      case ::file::seek_begin:
         iTarget = std::max < memsize >(iOffset, 0);
         break;
      case ::file::seek_end:
         // Before the first byte is no position: a write there would land on the first bytes.
         iTarget = std::max < memsize >(::file::saturated_position(get_size(), iOffset), 0);
         break;
      case ::file::seek_current:
         iTarget = std::clamp < memsize >(::file::saturated_position(m_iPosition, iOffset), 0, std::max < memsize >(get_size(), 0));
         break;
      default:
         throw ::exception(::error_bad_argument, "::file::buffered_file::seek invalid seek option");
      }

      // An empty window moves nothing: the next read or write loads it at the position.
      if (!m_bLoaded || window_holds(iTarget) || !m_pfile)
      {

         m_iPosition = iTarget;

         return m_iPosition;

      }

      m_pfile->seek(iTarget);

      m_iPosition = m_pfile->get_position();

      flush();

      empty_window();

      return m_iPosition;

   }


   memsize buffered_file::get_position()
   {

      return m_iPosition;

   }


   memsize buffered_file::set_size(memsize iSize)
   {

      if (!m_pfile)
      {

         throw ::exception(::error_wrong_state);

      }

      flush();

      m_pfile->set_size(iSize);

      m_iPosition = 0;

      empty_window();

      return iSize;

   }


   memsize buffered_file::get_size()
   {

      return m_pfile ? m_pfile->get_size() : 0;

   }


   void buffered_file::put_back_byte(unsigned char uch)
   {

      // Before the first byte there is nothing to give back to.
      if (m_iPosition <= 0)
      {

         throw ::exception(::error_bad_argument, "::file::buffered_file::put_back_byte at the beginning of the file");

      }

      m_iPosition--;

      if (!window_holds(m_iPosition))
      {

         buffer(0);

      }

      m_memory.data()[m_iPosition - m_iBufferStart] = uch;

   }


   bool buffered_file::is_opened()
   {

      return m_pfile.is_set();

   }


} // namespace file
