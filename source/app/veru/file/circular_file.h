#pragma once


#include "veru/file/file.h"
#include "veru/memory/memory.h"


namespace file
{


   // A fixed ring of bytes read as a FIFO: writes append at the tail, reads take from the head.
   // Positioning is ignored. Bytes written below the capacity are mirrored in the upper half
   // of the storage, so a wrapping write is one copy there.
   class circular_file :
      public ::file::file
   {
   public:


      static constexpr memsize DEFAULT_CAPACITY = 16'400;


      ::memory m_memoryStorage;
      memsize m_iCapacity = DEFAULT_CAPACITY;
      memsize m_iStoredCount = 0;
      memsize m_iReadIndex = 0;
      memsize m_iWriteIndex = 0;
      memsize m_iTotalWritten = 0;


      circular_file();
      ~circular_file() override;


      // Raises, storing nothing, when the bytes do not fit in the free space.
      void write(const void * p, memsize iSize) override;
      // Exactly iSize bytes or exception "circular_file::read"; a null destination discards them.
      memsize read(void * p, memsize iSize) override;
      memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
      long long close() override;
      memsize set_size(memsize iSize) override;
      memsize get_size() override;


      memsize free_space() const { return m_iCapacity - m_iStoredCount; }


   };


} // namespace file
