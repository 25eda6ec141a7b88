#pragma once


#include "veru/heap/heap_index.h"
#include "veru/string/range.h"


// A range of bytes that someone else owns.
class block :
   public ::range < unsigned char * >
{
public:


   block() = default;

   block(const void * p, memsize iSize) :
      ::range < unsigned char * >((unsigned char *) p, (unsigned char *) p + (iSize > 0 ? iSize : 0))
   {
   }

   block(unsigned char * pbBegin, unsigned char * pbEnd) :
      ::range < unsigned char * >(pbBegin, pbEnd)
   {
   }


   unsigned char * data() const { return m_begin; }

   memsize size() const { return m_end - m_begin; }

   bool is_empty() const { return m_end <= m_begin; }


};
