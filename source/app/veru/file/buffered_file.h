#pragma once


#include "veru/file/file.h"
#include "veru/memory/memory.h"


namespace file
{


   // Reads, writes and seeks served from one window of BUFFER_SIZE bytes over another file.
   // Changes in the window go back to the wrapped file as one range when the window moves,
   // on flush and on destruction.
   class buffered_file :
      public ::file::file
   {
   public:


      static constexpr memsize BUFFER_SIZE = 0x20000;
      // The window end and dirty bounds when they hold nothing. A true 64-bit marker, so that
      // offsets of 4 GiB and more are offsets like any other.
      static constexpr memsize NONE = -1;


      ::pointer < ::file::file > m_pfile;
      memsize m_iBufferSize = BUFFER_SIZE;
      memsize m_iPosition = 0;
      memsize m_iBufferStart = 0;
      // Inclusive; NONE while the window was never loaded.
      memsize m_iBufferEnd = NONE;
      bool m_bDirty = false;
      memsize m_iDirtyStart = NONE;
      memsize m_iDirtyEnd = NONE;
      // Whether the window holds the wrapped file's bytes from m_iBufferStart on (what the
      // file held there, fewer when it ends inside the window).
      bool m_bLoaded = false;
      ::memory m_memory;


      explicit buffered_file(const ::pointer < ::file::file > & pfile);
      ~buffered_file() override;


      virtual memsize get_buffer_size();


      using ::file::file::write;


      memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
      memsize get_position() override;
      memsize read(void * p, memsize iSize) override;
      void write(const void * p, memsize iSize) override;
      long long flush() override;
      memsize set_size(memsize iSize) override;
      memsize get_size() override;
      void put_back_byte(unsigned char uch) override;
      bool is_opened() override;


      // Loads the window at the position (a full window when iCount <= 0); pending changes
      // are written back first. Whether any byte came in.
      bool buffer(memsize iCount);


   protected:


      bool window_holds(memsize iOffset) const;
      void empty_window();


   };


} // namespace file
