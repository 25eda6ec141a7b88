#pragma once


#include "veru/memory/memory_base.h"


// An owned, growable byte buffer whose storage comes from heap 0.
class memory :
   public ::memory_base
{
public:


   // Growth never resizes in place.
   bool m_bNoReallocation = false;


   memory();
   memory(const void * p, memsize iSize);
   memory(const ::block & block);
   memory(const memory & memorySource);
   memory(memory && memorySource) noexcept;
   // A view over outside bytes: never freed here, copied into owned storage at the first growth.
   memory(unsigned char * pbBegin, unsigned char * pbEnd);
   memory(::memory_container * pcontainer, const void * p, memsize iSize);
   ~memory() override;


   memory & operator = (const memory & memorySource);
   memory & operator = (memory && memorySource) noexcept;


   unsigned char * allocate_storage(memsize iSize) override;
   unsigned char * reallocate_storage(unsigned char * pbStorage, memsize iSize) override;
   void free_storage(unsigned char * pbStorage) override;

   // The length of the text copy that to_sz makes, terminator included.
   long long get_zero_b() override;


protected:


   void release_storage();


};
