#include "veru/string/string_heap_data.h"

#include "veru/string/string_memory.h"
#include "veru/string/string_throw.h"

namespace
{

   template < typename CHARACTER >
   struct static_empty_block
   {
      string_heap_data < CHARACTER > m_heapdata;
      CHARACTER m_chNul;
   };

   // Constant-initialised, so it exists before any code runs and is never written.
   constinit static_empty_block < char > s_emptyblock = { { 1, 0 }, 0 };
   constinit static_empty_block < wd16_character > s_wemptyblock = { { 1, 0 }, 0 };

   template < typename CHARACTER >
   string_heap_data < CHARACTER > * static_empty_of();

   template < >
   string_heap_data < char > * static_empty_of < char >() { return &s_emptyblock.m_heapdata; }

   template < >
   string_heap_data < wd16_character > * static_empty_of < wd16_character >() { return &s_wemptyblock.m_heapdata; }

}

template < typename CHARACTER >
string_heap_data < CHARACTER > * string_heap_data < CHARACTER >::allocate(long long iCharacterCount)
{
   if (iCharacterCount < 0)
   {
      string_throw_status(error_bad_argument);
   }
   long long iActualSize = 0;
   long long iSize = iCharacterCount * (long long) sizeof(CHARACTER) + (long long) sizeof(string_heap_data);
   auto pheapdata = (string_heap_data *) string_memory_allocate(iSize, &iActualSize);
   if (!pheapdata)
   {
      string_throw_no_memory();
   }
   pheapdata->m_iReferenceCount = 1;
   pheapdata->m_iCapacity = iActualSize - (long long) sizeof(string_heap_data);
   pheapdata->data()[0] = 0;
   return pheapdata;
}

template < typename CHARACTER >
long long string_heap_data < CHARACTER >::release(string_heap_data * pheapdata)
{
   long long iPrevious = __atomic_fetch_sub(&pheapdata->m_iReferenceCount, 1, __ATOMIC_ACQ_REL);
   if (iPrevious == 1)
   {
      string_memory_free(pheapdata);
   }
   return iPrevious;
}

template < typename CHARACTER >
string_heap_data < CHARACTER > * string_heap_data < CHARACTER >::static_empty()
{
   return static_empty_of < CHARACTER >();
}

template class string_heap_data < char >;
template class string_heap_data < wd16_character >;
