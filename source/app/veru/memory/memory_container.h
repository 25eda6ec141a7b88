#pragma once


#include "veru/heap/heap_index.h"
#include "veru/object/particle.h"


class memory;


// Owns the memory of a memory file, made on first use, with a cached data pointer.
class memory_container :
   virtual public ::particle
{
public:


   ::pointer < ::memory > m_pmemory;
   long long m_iReserved = 0;
   // The memory's data as of the last size change made through the container.
   unsigned char * m_pbCachedData = nullptr;


   memory_container();
   ~memory_container() override;


   virtual void create_memory();
   virtual ::pointer < ::memory > create_view_memory(const void * p, memsize iSize);
   virtual ::pointer < ::memory > copy_memory();
   virtual bool has_memory();
   virtual ::memory * memory_object();
   virtual void * memory_spare();


   ::string type_text() override;


   ::pointer < ::memory > get_memory();
   void set_size(memsize iSize);


   void refresh_cached_data();
   memsize memory_size() const;


};
