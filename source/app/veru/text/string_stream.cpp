#include "veru/text/string_stream.h"


string_stream::string_stream()
{

   m_pfile = ::pointer < ::file::file >::adopt(new ::string_buffer);

}


string_stream::~string_stream() = default;


::string_buffer * string_stream::get_string_buffer()
{

   return dynamic_cast < ::string_buffer * >(m_pfile.m_p);

}


::string string_stream::as_string()
{

   ::string_buffer * pbuffer = get_string_buffer();

   return pbuffer ? pbuffer->m_str : ::string();

}


::string * string_stream::get_string_address()
{

   ::string_buffer * pbuffer = get_string_buffer();

   return pbuffer ? &pbuffer->m_str : nullptr;

}


// A counted reference to itself would keep a heap-made stream alive for
// ever, so the destination pointer refers to the buffer part uncounted.
string_reference_stream::string_reference_stream(::string & str) :
   string_reference_buffer(str)
{

   m_pfile.m_p = this;

}


string_reference_stream::~string_reference_stream()
{

   m_pfile.m_p = nullptr;

}
