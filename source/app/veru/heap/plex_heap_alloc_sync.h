#pragma once

struct critical_section;
namespace heap { class allocator; }

// One pool of fixed-size blocks, carved from chunks of the system allocator, with its own lock.
class plex_heap_alloc_sync
{
public:

   ::heap::allocator * m_pallocator;
   unsigned int m_uBlockSize;
   unsigned int m_uBlocksPerChunk;
   void * m_pchunkList = nullptr;   // each chunk's first 8 bytes link to the next chunk
   void * m_pfreeList = nullptr;    // each free block's first 8 bytes link to the next free block
   ::critical_section * m_pcriticalsection = nullptr;

   plex_heap_alloc_sync(::heap::allocator * pallocator, unsigned int uBlockSize, unsigned int uBlocksPerChunk);
   virtual ~plex_heap_alloc_sync();

   // A zero-filled block, or null when the system allocator has no chunk to give.
   void * alloc();
   void free(void * p);

   // Gives every chunk back to the system allocator.
   void free_chunks();

   // Made and destroyed with the run-time allocator: the sub-pools exist before any heap.
   static plex_heap_alloc_sync * create(::heap::allocator * pallocator, unsigned int uBlockSize, unsigned int uBlocksPerChunk);
   static void destroy(plex_heap_alloc_sync * p);

private:

   bool grow();

};
