#pragma once


#include "veru/file/file.h"
#include "veru/string/string.h"


// A file whose contents are a string it does not own: writing appends. It
// has no position and cannot be read.
class string_buffer_base :
   public ::file::file
{
public:


   ::string * m_pstr;


   explicit string_buffer_base(::string * pstr);


   using ::file::file::write;

   void write(const void * p, memsize iSize) override;
   memsize get_size() override;
   memsize set_size(memsize iSize) override;
   memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
   memsize get_position() override;
   // The readable default, which throws: a string buffer is written only.
   memsize read(void * p, memsize iSize) override;
   bool take_back_char(char ch) override;
   void put_back_byte(unsigned char uch) override;

   bool is_empty() const;


};


// A string buffer over a string owned elsewhere; the string is marked for
// growth, as it will be appended to a little at a time.
class string_reference_buffer :
   public ::string_buffer_base
{
public:


   explicit string_reference_buffer(::string & str);


protected:


   // For owners that construct the string after this base.
   enum enum_unconstructed_string { e_unconstructed_string };

   string_reference_buffer(::string * pstr, enum_unconstructed_string);


};


// A string buffer that owns its string.
class string_buffer :
   public ::string_reference_buffer
{
public:


   ::string m_str;


   string_buffer();


};
