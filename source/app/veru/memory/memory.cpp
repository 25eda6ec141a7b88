#include "veru/memory/memory.h"
#include "veru/heap/global_allocation.h"
#include "veru/heap/heap_diagnostic.h"
#include "veru/heap/memory.h"

#include <cmath>
#include <cstring>


namespace
{


   double default_growth_factor()
   {

      double dLog = ::log(4095.0);

      return (1.0 - dLog * 2048.0) / (1.0 - dLog);

   }


} // namespace


memory::memory()
{

   m_dGrowthFactor = default_growth_factor();

   m_pmemory = this;

}


memory::memory(const void * p, memsize iSize) :
   memory()
{

   if (iSize <= 0)
   {

      return;

   }

   set_size(iSize);

   ::memcpy(m_begin, p, (size_t) iSize);

}


memory::memory(const ::block & block) :
   memory(block.data(), block.size())
{

}


memory::memory(const memory & memorySource) :
   memory()
{

   m_bNoReallocation = memorySource.m_bNoReallocation;

   assign_block(memorySource);

}


memory::memory(memory && memorySource) noexcept
{

   take_buffer_fields(memorySource);

   m_bNoReallocation = memorySource.m_bNoReallocation;

   m_pmemory = this;

}


memory::memory(unsigned char * pbBegin, unsigned char * pbEnd)
{

   m_begin = pbBegin;

   m_end = pbEnd;

   m_pbStorage = pbBegin;

   m_iCapacity = pbEnd - pbBegin;

   m_iViewMarker = 1;

   m_pmemory = this;

}


memory::memory(::memory_container * pcontainer, const void * p, memsize iSize) :
   memory((unsigned char *) p, (unsigned char *) p + (iSize > 0 ? iSize : 0))
{

   m_pcontainer = pcontainer;

}


memory::~memory()
{

   release_storage();

}


memory & memory::operator = (const memory & memorySource)
{

   if (&memorySource != this)
   {

      assign_block(memorySource);

   }

   return *this;

}


memory & memory::operator = (memory && memorySource) noexcept
{

   if (&memorySource != this)
   {

      release_storage();

      take_buffer_fields(memorySource);

      m_bNoReallocation = memorySource.m_bNoReallocation;

   }

   return *this;

}


void memory::release_storage()
{

   if (m_bOwn && ::is_set(m_pbStorage))
   {

      ::memory_free(m_pbStorage);

   }

   clear_buffer_fields();

}


unsigned char * memory::allocate_storage(memsize iSize)
{

   if (iSize < 0)
   {

      ::heap::output_debug_text("Negative");

   }

   auto pheapmemory = ::heap::get_memory(::heap::e_heap_default);

   if (m_bNoReallocation && ::is_set(pheapmemory))
   {

      return (unsigned char *) pheapmemory->allocate_aligned(iSize, nullptr, ::heap::default_alignment);

   }

   return (unsigned char *) ::memory_allocate(::heap::e_heap_default, iSize);

}


unsigned char * memory::reallocate_storage(unsigned char * pbStorage, memsize iSize)
{

   if (m_bNoReallocation)
   {

      return nullptr;

   }

   return (unsigned char *) ::memory_reallocate(::heap::e_heap_default, pbStorage, iSize);

}


void memory::free_storage(unsigned char * pbStorage)
{

   if (m_bOwn && ::is_set(pbStorage))
   {

      ::memory_free(pbStorage);

   }

}


long long memory::get_zero_b()
{

   return size() + 1;

}
