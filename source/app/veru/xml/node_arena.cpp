#include "veru/xml/node_arena.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define XML_ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define XML_ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define XML_ARENA_POISON(p, n) ((void) (p), (void) (n))
#define XML_ARENA_UNPOISON(p, n) ((void) (p), (void) (n))
#endif


namespace
{


   // Large enough that a chunk is rare, small enough to stay in the allocator's reused blocks
   // instead of fresh pages from the system.
   constexpr long long g_iXmlArenaChunk = 120 * 1024;
   constexpr long long g_iXmlArenaAlignment = 16;
   // At most this much stays held once the documents are gone: what a parse of some eight
   // megabytes of text builds.
   constexpr long long g_iXmlArenaChunksKept = (64ll << 20) / g_iXmlArenaChunk;


   std::mutex g_mutexXmlArenaKept;


} // namespace


namespace xml
{


   node_arena::chunk * node_arena::s_pchunkKept = nullptr;
   long long node_arena::s_iChunksKept = 0;


   node_arena * node_arena::create()
   {

      return new node_arena();

   }


   node_arena::~node_arena()
   {

      while (m_pchunk)
      {

         auto pchunkNext = m_pchunk->m_pchunkNext;

         keep_or_free(m_pchunk);

         m_pchunk = pchunkNext;

      }

   }


   void node_arena::hold_while_building()
   {

      __atomic_store_n(&m_iHolds, __atomic_load_n(&m_iHolds, __ATOMIC_RELAXED) + 1, __ATOMIC_RELAXED);

   }


   void node_arena::release()
   {

      if (__atomic_fetch_sub(&m_iHolds, 1, __ATOMIC_ACQ_REL) == 1)
      {

         delete this;

      }

   }


   long long node_arena::kept_bytes()
   {

      std::lock_guard lock(g_mutexXmlArenaKept);

      return s_iChunksKept * g_iXmlArenaChunk;

   }


   node_arena::chunk * node_arena::take_kept_chunk()
   {

      std::lock_guard lock(g_mutexXmlArenaKept);

      auto pchunk = s_pchunkKept;

      if (!pchunk)
      {

         return nullptr;

      }

      s_pchunkKept = pchunk->m_pchunkNext;

      s_iChunksKept--;

      XML_ARENA_UNPOISON(pchunk + 1, g_iXmlArenaChunk - (long long) sizeof(chunk));

      return pchunk;

   }


   void node_arena::keep_or_free(chunk * pchunk)
   {

      if (pchunk->m_iSize == g_iXmlArenaChunk)
      {

         std::lock_guard lock(g_mutexXmlArenaKept);

         if (s_iChunksKept < g_iXmlArenaChunksKept)
         {

            // A text read after its last holder let go is still a fault the sanitizer sees.
            XML_ARENA_POISON(pchunk + 1, g_iXmlArenaChunk - (long long) sizeof(chunk));

            pchunk->m_pchunkNext = s_pchunkKept;

            s_pchunkKept = pchunk;

            s_iChunksKept++;

            return;

         }

      }

      std::free(pchunk);

   }


   void node_arena::add_chunk(long long iAtLeast)
   {

      long long iSize = (long long) sizeof(chunk) + iAtLeast + g_iXmlArenaAlignment;

      if (iSize < g_iXmlArenaChunk)
      {

         iSize = g_iXmlArenaChunk;

      }

      auto pchunk = iSize == g_iXmlArenaChunk ? take_kept_chunk() : nullptr;

      // Not the framework heap: it clears every block, and an arena's bytes are written before
      // they are read.
      if (!pchunk)
      {

         pchunk = (chunk *) std::malloc((size_t) iSize);

      }

      if (!pchunk)
      {

         throw std::bad_alloc();

      }

      pchunk->m_pchunkNext = m_pchunk;

      pchunk->m_iSize = iSize;

      m_pchunk = pchunk;

      m_pFree = (char *) (pchunk + 1);

      m_pLimit = (char *) pchunk + iSize;

   }


   void * node_arena::allocate(long long iSize)
   {

      auto uFree = ((unsigned long long) m_pFree + (g_iXmlArenaAlignment - 1)) & ~(unsigned long long) (g_iXmlArenaAlignment - 1);

      if (!m_pFree || (long long) ((unsigned long long) m_pLimit - uFree) < iSize)
      {

         add_chunk(iSize);

         uFree = ((unsigned long long) m_pFree + (g_iXmlArenaAlignment - 1)) & ~(unsigned long long) (g_iXmlArenaAlignment - 1);

      }

      m_pFree = (char *) uFree + iSize;

      return (void *) uFree;

   }


   char * node_arena::text_buffer(long long iCapacity)
   {

      if (!m_pFree || m_pLimit - m_pFree < iCapacity + 1)
      {

         add_chunk(iCapacity + 1);

      }

      return m_pFree;

   }


   const char * node_arena::keep_text(long long iLength)
   {

      if (iLength <= 0)
      {

         return nullptr;

      }

      m_pFree[iLength] = '\0';

      auto psz = m_pFree;

      m_pFree += iLength + 1;

      return psz;

   }


   ::string node_arena::text_at(const char * psz, long long iLength)
   {

      ::string str;

      if (iLength <= 0)
      {

         return str;

      }

      str.m_begin = psz;

      str.m_end = psz + iLength;

      str.m_erange = e_range_terminated;

      return str;

   }


   const char * node_arena::copy(const char * p, long long iLength)
   {

      if (iLength <= 0)
      {

         return nullptr;

      }

      std::memcpy(text_buffer(iLength), p, (size_t) iLength);

      return keep_text(iLength);

   }


} // namespace xml
