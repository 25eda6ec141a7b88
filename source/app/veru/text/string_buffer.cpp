#include "veru/text/string_buffer.h"


string_buffer_base::string_buffer_base(::string * pstr) :
   m_pstr(pstr)
{

}


void string_buffer_base::write(const void * p, memsize iSize)
{

   m_pstr->append((const char *) p, iSize);

}


memsize string_buffer_base::get_size()
{

   return m_pstr->length();

}


memsize string_buffer_base::set_size(memsize)
{

   return m_pstr->length();

}


// A string buffer has no position; -1000 tells it apart from every offset.
memsize string_buffer_base::translate(memsize, ::file::enum_seek)
{

   return -1000;

}


memsize string_buffer_base::get_position()
{

   return -1000;

}


memsize string_buffer_base::read(void * p, memsize iSize)
{

   return ::file::readable::read(p, iSize);

}


bool string_buffer_base::take_back_char(char ch)
{

   if (is_empty() || m_pstr->end()[-1] != ch)
   {

      return false;

   }

   m_pstr->truncate_at(m_pstr->end() - 1);

   return true;

}


void string_buffer_base::put_back_byte(unsigned char uch)
{

   take_back_char((char) uch);

}


bool string_buffer_base::is_empty() const
{

   return m_pstr->is_empty();

}


string_reference_buffer::string_reference_buffer(::string & str) :
   string_buffer_base(&str)
{

   str.m_erange |= e_range_growth;

}


string_reference_buffer::string_reference_buffer(::string * pstr, enum_unconstructed_string) :
   string_buffer_base(pstr)
{

}


string_buffer::string_buffer() :
   string_reference_buffer(&m_str, e_unconstructed_string)
{

   m_str.m_erange |= e_range_growth;

}
