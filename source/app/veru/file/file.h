#pragma once


#include "veru/file/file_state.h"
#include "veru/file/file_status.h"
#include "veru/file/path.h"
#include "veru/file/streamable.h"
#include "veru/matter/property_object.h"
#include "veru/memory/block.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/task/time.h"

#include <cstdarg>


namespace file
{


   // The interface of every file-like object. The convenience operations are written
   // once over read, write and translate; a concrete file overrides what it does better.
   class file :
      public ::property_object,
      virtual public ::file::streamable
   {
   public:


      unsigned int m_emode = 0;
      ::file::path m_path;
      unsigned long long m_estate = 0;
      long long m_iReservedA = 0;
      long long m_iReservedB = 0;
      ::pointer < ::particle > m_pparticleReserved;
      // The flags of the last open (file::enum_open).
      unsigned int m_eopen = 0;
      // How long an open keeps retrying a file that another opener holds; zero: no retry.
      ::veru::time m_timeOpenTimeout;


      file();
      ~file() override;


      memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
      memsize get_position() override;
      memsize read(void * p, memsize iSize) override;
      ::file::file * as_file() override;
      void write(const void * p, memsize iSize) override;

      long long flush() override;
      long long close() override;
      long long reserved_streamable_query() override;
      memsize set_size(memsize iSize) override;
      memsize get_size() override;
      memsize remaining_size() override;


      virtual bool is_end_of_file();
      virtual void set_end_of_file();
      virtual bool has_own_storage();
      virtual unsigned char * data_begin();
      virtual const unsigned char * data_begin() const;
      virtual unsigned char * data_end();
      virtual const unsigned char * data_end() const;
      virtual unsigned char * current_pointer();
      virtual const unsigned char * current_pointer() const;
      virtual unsigned char * end_pointer();
      virtual const unsigned char * end_pointer() const;
      virtual bool set_length(memsize iLength);
      virtual bool reserved_query();
      virtual int get_byte();
      virtual void reserved_operation();
      virtual bool read_byte(unsigned char * puch);
      virtual bool read_byte(char * pch);
      virtual void read_reserved();
      virtual ::memory read_remaining();
      virtual void transfer_from(::file::readable * preadable, memsize iBufferSize = 0);
      virtual void transfer_from_start(::file::streamable * pstreamable, memsize iBufferSize = 0);
      virtual ::file::file & put_byte(unsigned char uch);
      // Stores at most iSize - 1 characters of the line and a NUL after them.
      virtual ::file::file & read_line(char * psz, memsize iSize);
      virtual bool peek_byte(unsigned char * puch);
      virtual bool peek_byte(char * pch);
      virtual int peek_byte_value();
      virtual void put_back_byte(unsigned char uch);
      virtual int get_char();
      virtual int get_word();
      virtual bool get_quad(unsigned long long * pu);
      virtual bool take_back_char(char ch);
      virtual bool read_line(::memory & memory);
      virtual bool read_line(::string & str);
      virtual bool read_block(const ::block & block);
      virtual void write(const ::block & block);
      virtual void write_line(const ::block & block);
      virtual void print(const char * pszFormat, ...);
      virtual bool read_full(const ::block & block);
      virtual void write_hex(const ::scoped_string & scopedstrHex);
      virtual void set_mode_b();
      virtual void set_mode_a();
      virtual bool is_mode_b();
      virtual ::file::file_status get_status();
      virtual ::file::path get_file_path();
      virtual void set_file_path(const ::file::path & path);
      virtual void open(const ::file::path & path, unsigned long long eopen);
      virtual void open_with_flag(const ::file::path & path, unsigned long long eopen);
      virtual void lock(memsize iPosition, memsize iCount);
      virtual void unlock(memsize iPosition, memsize iCount);
      virtual ::string get_file_name();
      virtual bool is_open();
      virtual bool is_opened();
      virtual void write_lines(const ::string_array & stra);
      virtual void get_file_time(::veru::time * ptimeCreation, ::veru::time * ptimeAccess, ::veru::time * ptimeModification);
      virtual void set_file_time(const ::veru::time * ptimeCreation, const ::veru::time * ptimeAccess, const ::veru::time * ptimeModification);


      void write(const ::scoped_string & scopedstr);
      void write_line(const ::scoped_string & scopedstr);


   protected:


      memsize read_one_byte(unsigned char * puch);


   };


} // namespace file
