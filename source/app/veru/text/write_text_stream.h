#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/pointer.h"
#include "veru/string/string_fwd.h"

#include <cstdarg>


struct print_formatting;

namespace file { class file; }


// The text format state shared by every text stream.
class write_text_stream_struct
{
public:


   // The low byte is the character written after each item when the
   // separate-items flag is set.
   unsigned int m_uSeparator;
   const char * m_pszLineEnd;
   ::print_formatting * m_pprintformatting;


   write_text_stream_struct();


   bool has_format_flag(unsigned int uFlag) const;


};


// Formats values as text into a destination file. Quoting and separating
// follow the format flags as they stand at each call.
class write_text_stream :
   virtual public ::write_text_stream_struct
{
public:


   ::pointer < ::file::file > m_pfile;


   write_text_stream();
   explicit write_text_stream(::file::file * pfile);
   write_text_stream(const write_text_stream &) = delete;
   virtual ~write_text_stream();

   write_text_stream & operator = (const write_text_stream &) = delete;


   write_text_stream & print_c_string(const char * psz);
   write_text_stream & print_string(const ::string & str);
   write_text_stream & write_range(const char * pBegin, const char * pEnd);
   write_text_stream & print(bool b);
   write_text_stream & print(int i);
   write_text_stream & print(long long i);
   // The 64 bits as an unsigned decimal number: -1 is 18446744073709551615.
   write_text_stream & write_int64(long long i);
   // A null format throws error_bad_argument; the text is written without quotes or separator.
   write_text_stream & print_format(const char * pszFormat, ...);
   write_text_stream & print_format_arguments(const char * pszFormat, va_list arguments);


   write_text_stream & operator << (const char * psz) { return print_c_string(psz); }
   write_text_stream & operator << (const ::string & str) { return print_string(str); }
   write_text_stream & operator << (bool b) { return print(b); }
   write_text_stream & operator << (int i) { return print(i); }
   write_text_stream & operator << (long long i) { return print(i); }
   // "xy(left, top)-wh(width, height)".
   write_text_stream & operator << (const ::rectangle_i32 & rectangle);


protected:


   void write_characters(const char * p, long long iCount);
   void write_quote_if_quoting();
   void write_separator_if_separating();
   void print_text(const char * p, long long iCount);


};
