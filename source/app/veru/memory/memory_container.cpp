#include "veru/memory/memory_container.h"
#include "veru/memory/memory.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"


memory_container::memory_container() = default;


memory_container::~memory_container() = default;


void memory_container::create_memory()
{

   create_view_memory(nullptr, 0);

   if (m_pmemory.is_null())
   {

      throw_plain_exception();

   }

   refresh_cached_data();

}


::pointer < ::memory > memory_container::create_view_memory(const void * p, memsize iSize)
{

   m_pmemory = ::pointer < ::memory >::adopt(new ::memory(this, p, iSize));

   return m_pmemory;

}


::pointer < ::memory > memory_container::copy_memory()
{

   if (m_pmemory.is_null())
   {

      return ::pointer < ::memory >::adopt(new ::memory());

   }

   return ::pointer < ::memory >::adopt(new ::memory(m_pmemory->data(), m_pmemory->size()));

}


bool memory_container::has_memory()
{

   return true;

}


::memory * memory_container::memory_object()
{

   if (m_pmemory.is_null())
   {

      create_memory();

   }

   return m_pmemory->m_pmemory;

}


void * memory_container::memory_spare()
{

   return nullptr;

}


::string memory_container::type_text()
{

   if (m_pmemory.is_null())
   {

      return {};

   }

   return ::string((const char *) m_pmemory->data(), (long long) m_pmemory->size());

}


::pointer < ::memory > memory_container::get_memory()
{

   if (m_pmemory.is_null())
   {

      create_view_memory(nullptr, 0);

   }

   return m_pmemory;

}


void memory_container::set_size(memsize iSize)
{

   if (m_pmemory.is_null())
   {

      if (iSize <= 0)
      {

         return;

      }

      create_memory();

   }

   m_pmemory->set_size(iSize);

   refresh_cached_data();

}


void memory_container::refresh_cached_data()
{

   m_pbCachedData = m_pmemory.is_set() ? m_pmemory->data() : nullptr;

}


memsize memory_container::memory_size() const
{

   return m_pmemory.is_set() ? m_pmemory->size() : 0;

}
