#pragma once


#include "veru/file/text_file.h"

#include <cstdio>


// A disk file over a buffered stream of the run-time library.
class stdio_file :
   public ::file::text_file
{
public:


   ::FILE * m_pfile = nullptr;


   stdio_file();
   ~stdio_file() override;


   using ::file::file::write;
   using ::file::file::read_line;
   using ::file::file::open;


   // Opens with an explicit mode text and share value of the share-aware open. A stream
   // still held is closed first. Failures raise file::exception "fopen" unless the open
   // flags say otherwise; an access-denied open is reported, never retried with the file's
   // attributes changed.
   virtual void open(const ::file::path & path, const ::scoped_string & scopedstrMode, int iShare);

   // The mode text of the flag-driven open.
   static ::string mode_text(unsigned long long eopen);

   // The next byte, 0 at the end of the file (which sets the end-of-file flag).
   int get_character();
   int put_back_character(int iCharacter);
   // As get_character, the byte read put back: at the end it too sets the end-of-file flag.
   int peek_character();

   void open(const ::file::path & path, unsigned long long eopen) override;
   ::file::path get_file_path() override;
   bool is_opened() override;
   memsize read(void * p, memsize iSize) override;
   void write(const void * p, memsize iSize) override;
   memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
   memsize get_position() override;
   long long flush() override;
   long long close() override;
   memsize get_size() override;
   // The position stays where it was, or at the new end when that lies before it.
   memsize set_size(memsize iSize) override;
   void put_back_byte(unsigned char uch) override;


protected:


   // The error number is errno (or the one given): the stream's error indicator only says
   // that an error happened, not which.
   [[noreturn]] void throw_file_error(const ::scoped_string & scopedstrMessage, int iError = -1);
   bool should_raise_open_failure() const;
   // The next byte or EOF, which also sets the end-of-file flag.
   int next_byte();


};
