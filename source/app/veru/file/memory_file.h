#pragma once


#include "veru/file/file.h"
#include "veru/memory/memory_container.h"


// A file whose contents live in a memory: a position over a growable buffer.
class memory_file :
   public ::file::file,
   public ::memory_container
{
public:


   memsize m_iPosition = 0;


   memory_file();
   // A view over outside bytes: they are copied into owned storage before the first write.
   memory_file(const void * p, memsize iSize);
   memory_file(const ::block & block);
   // Shares the memory: writes through the file change it.
   memory_file(::memory * pmemory, unsigned long long eopen = 0);
   memory_file(const ::pointer < ::memory > & pmemory, unsigned long long eopen = 0);
   ~memory_file() override;


   using ::file::file::write;
   using ::file::file::read_line;


   memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
   memsize get_position() override;
   memsize read(void * p, memsize iSize) override;
   void write(const void * p, memsize iSize) override;
   memsize set_size(memsize iSize) override;
   memsize get_size() override;
   memsize remaining_size() override;
   bool is_end_of_file() override;
   bool has_own_storage() override;
   bool is_open() override;
   unsigned char * data_begin() override;
   const unsigned char * data_begin() const override;
   unsigned char * data_end() override;
   const unsigned char * data_end() const override;
   unsigned char * current_pointer() override;
   const unsigned char * current_pointer() const override;
   unsigned char * end_pointer() override;
   const unsigned char * end_pointer() const override;
   bool set_length(memsize iLength) override;
   int get_byte() override;
   int get_char() override;
   int get_word() override;
   bool get_quad(unsigned long long * pu) override;
   void put_back_byte(unsigned char uch) override;
   bool read_line(::memory & memory) override;
   void write_hex(const ::scoped_string & scopedstrHex) override;
   void transfer_from(::file::readable * preadable, memsize iBufferSize = 0) override;
   ::file::file_status get_status() override;
   ::file::path get_file_path() override;
   ::string type_text() override;


protected:


   void set_success_flags();
   // Outside bytes of a view are never written: the first write copies them into owned storage.
   void make_memory_writable();
   void grow_to(memsize iSize);
   void ensure_room_at_position(memsize iCount);


};
