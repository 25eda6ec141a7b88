#include "veru/memory/read_only_memory.h"

#include "veru/exception/throw_exception.h"


read_only_memory::read_only_memory(const void * p, memsize iSize)
{

   auto pb = (unsigned char *) p;

   memsize iCount = iSize > 0 ? iSize : 0;

   m_begin = pb;

   m_end = pb + iCount;

   m_pbStorage = pb;

   m_iCapacity = iCount;

   m_iViewMarker = 1;

}


read_only_memory::~read_only_memory() = default;


void read_only_memory::check_writable()
{

   ::throw_exception(::error_not_supported);

}
