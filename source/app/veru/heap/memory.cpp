#include "veru/heap/memory.h"

#include "veru/heap/std_heap.h"

namespace heap
{

   void * memory::allocate(memsize size, memsize * psizeActual, int iReserved)
   {
      return m_pheap->allocate(size, psizeActual);
   }

   void * memory::reallocate(void * p, memsize size, int iReserved)
   {
      return m_pheap->reallocate(p, size);
   }

   void memory::free(void * p, int iReserved)
   {
      m_pheap->free(p);
   }

   memsize memory::size(void * p)
   {
      return m_pheap->size(p);
   }

   bool memory::is_usable()
   {
      return true;
   }

   void memory::set_heap(::heap::std_heap * pheap)
   {
      m_pheap = pheap;
   }

   void memory::start_pools()
   {
      m_pheap->start_pools();
   }

   void * memory::allocate_aligned(memsize size, memsize * psizeActual, memsize iAlign)
   {
      return m_pheap->allocate_aligned(size, psizeActual, iAlign);
   }

   void * memory::allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine, memsize iAlign)
   {
      return m_pheap->allocate_debug_aligned(size, psizeActual, iBlockKind, pszFile, iLine, iAlign);
   }

   void * memory::allocate_unaligned(memsize size, memsize * psizeActual)
   {
      return m_pheap->allocate_unaligned(size, psizeActual);
   }

   void * memory::allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine)
   {
      return m_pheap->allocate_debug_aligned(size, psizeActual, iBlockKind, pszFile, iLine, default_alignment);
   }

   void * memory::allocate_array(memsize iCount, memsize iElementSize)
   {
      return m_pheap->allocate_array(iCount, iElementSize);
   }

   void * memory::allocate_debug(memsize size, int iBlockKind, const char * pszFile, int iLine)
   {
      return m_pheap->allocate_debug(size, iBlockKind, pszFile, iLine);
   }

   void * memory::reallocate_debug(void * p, memsize size, int iBlockKind, const char * pszFile, int iLine)
   {
      return m_pheap->reallocate_debug(p, size, iBlockKind, pszFile, iLine);
   }

   void memory::free_debug(void * p, int iBlockKind)
   {
      m_pheap->free_debug(p, iBlockKind);
   }

   memsize memory::size_debug(void * p, int iBlockKind)
   {
      return m_pheap->size_debug(p, iBlockKind);
   }

} // namespace heap
