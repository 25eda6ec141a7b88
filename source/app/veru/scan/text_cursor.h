#pragma once


#include "veru/string/string.h"


// Moves the begin of a text cursor. A moved begin no longer starts a heap
// block, so the heap bit goes (the block header is found from a block's begin);
// a cursor that owns its block takes an owned copy of the rest instead, so the
// block is still released.
inline void advance_cursor(::scoped_string & scopedstrCursor, const char * p)
{
   if ((scopedstrCursor.m_erange & e_range_owning) == 0)
   {
      scopedstrCursor.m_begin = p;
      scopedstrCursor.m_erange &= ~(unsigned int) e_range_heap;
      return;
   }
   ::scoped_string scopedstrRest(p, scopedstrCursor.m_end - p);
   scopedstrRest.own_copy();
   scopedstrCursor = static_cast < ::scoped_string && >(scopedstrRest);
}
