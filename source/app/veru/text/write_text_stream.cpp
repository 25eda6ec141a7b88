#include "veru/text/write_text_stream.h"

#include "veru/exception/throw_exception.h"
#include "veru/file/file.h"
#include "veru/string/number_text.h"
#include "veru/string/string.h"
#include "veru/text/print_formatting.h"

#include <cstring>


write_text_stream_struct::write_text_stream_struct() :
   m_uSeparator(32),
   m_pszLineEnd("\r\n"),
   m_pprintformatting(current_print_formatting())
{

}


bool write_text_stream_struct::has_format_flag(unsigned int uFlag) const
{

   return m_pprintformatting && (m_pprintformatting->m_uFormatFlags & uFlag) != 0;

}


write_text_stream::write_text_stream() = default;


write_text_stream::write_text_stream(::file::file * pfile) :
   m_pfile(pfile)
{

}


write_text_stream::~write_text_stream() = default;


write_text_stream & write_text_stream::print_c_string(const char * psz)
{

   print_text(psz, psz ? (long long) ::strlen(psz) : 0);

   return *this;

}


write_text_stream & write_text_stream::print_string(const ::string & str)
{

   print_text(str.begin(), str.length());

   return *this;

}


write_text_stream & write_text_stream::write_range(const char * pBegin, const char * pEnd)
{

   write_characters(pBegin, pEnd - pBegin);

   return *this;

}


write_text_stream & write_text_stream::print(bool b)
{

   write_characters(b ? "1" : "0", 1);

   write_separator_if_separating();

   return *this;

}


write_text_stream & write_text_stream::operator << (const ::rectangle_i32 & rectangle)
{

   return print_format("xy(%d, %d)-wh(%d, %d)", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

}


write_text_stream & write_text_stream::print(int i)
{

   return print((long long) i);

}


write_text_stream & write_text_stream::print(long long i)
{

   char sz[32];

   char * psz = sz;

   write_unsigned((unsigned long long) i, psz, 10);

   write_characters(sz, psz - sz);

   write_separator_if_separating();

   return *this;

}


write_text_stream & write_text_stream::write_int64(long long i)
{

   char sz[24];

   char * psz = sz + sizeof(sz);

   auto u = (unsigned long long) i;

   do
   {

      *--psz = (char) ('0' + u % 10);

      u /= 10;

   } while (u != 0);

   write_characters(psz, sz + sizeof(sz) - psz);

   write_separator_if_separating();

   return *this;

}


write_text_stream & write_text_stream::print_format(const char * pszFormat, ...)
{

   if (!pszFormat)
   {

      throw_exception(error_bad_argument);

   }

   va_list arguments;

   va_start(arguments, pszFormat);

   print_format_arguments(pszFormat, arguments);

   va_end(arguments);

   return *this;

}


write_text_stream & write_text_stream::print_format_arguments(const char * pszFormat, va_list arguments)
{

   if (!pszFormat)
   {

      throw_exception(error_bad_argument);

   }

   ::string str;

   if (str.format_arguments(pszFormat, arguments))
   {

      write_characters(str.begin(), str.length());

   }

   return *this;

}


void write_text_stream::write_characters(const char * p, long long iCount)
{

   if (iCount <= 0 || ::is_null(m_pfile.m_p))
   {

      return;

   }

   m_pfile.m_p->write((const void *) p, (memsize) iCount);

}


void write_text_stream::write_quote_if_quoting()
{

   if (has_format_flag(e_print_format_quote_text))
   {

      write_characters("\"", 1);

   }

}


void write_text_stream::write_separator_if_separating()
{

   if (has_format_flag(e_print_format_separate_items))
   {

      char chSeparator = (char) (m_uSeparator & 0xFF);

      write_characters(&chSeparator, 1);

   }

}


void write_text_stream::print_text(const char * p, long long iCount)
{

   write_quote_if_quoting();

   write_characters(p, iCount);

   write_quote_if_quoting();

   write_separator_if_separating();

}
