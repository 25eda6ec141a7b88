#pragma once


#include "veru/string/string.h"


namespace xml
{


   // The memory of one parse: its nodes, their child and attribute blocks and their texts, cut
   // in order from large chunks. Nothing in it is freed alone; the chunks go together when the
   // last holder lets go (the parse while it runs, and every node made in it), so a node kept
   // after its document still has its texts.
   class node_arena
   {
   public:


      node_arena(const node_arena &) = delete;
      node_arena & operator = (const node_arena &) = delete;


      // Held once, by the caller.
      static node_arena * create();

      void release();

      // A hold taken by the one thread that builds in the arena, while no other thread can
      // reach it (no locked instruction then).
      void hold_while_building();

      // Aligned for any node member.
      void * allocate(long long iSize);

      // A NUL-terminated copy of the range (null when it is empty).
      const char * copy(const char * p, long long iLength);

      // Room for iCapacity characters and a NUL at the free end, to be filled and then kept by
      // keep_text; nothing else may be taken from the arena in between.
      char * text_buffer(long long iCapacity);

      // Keeps the first iLength characters of the last text_buffer and a NUL (null when
      // iLength is 0); the rest of the buffer stays free.
      const char * keep_text(long long iLength);

      // A string of a text that copy or keep_text made (psz is its first character), referred
      // to in place: the string counts nothing and frees nothing, and a copy of it is a heap
      // text of its own.
      static ::string text_at(const char * psz, long long iLength);

      // The same, made in str itself: a string that holds no heap text has nothing to let go
      // first, and a parse sets hundreds of thousands of them.
      static void place_text(::string & str, const char * psz, long long iLength)
      {
         if (iLength <= 0)
         {
            if (!str.is_empty())
            {
               str = ::string();
            }
            return;
         }
         if (str.has_heap_data())
         {
            str = text_at(psz, iLength);
            return;
         }
         str.m_begin = psz;
         str.m_end = psz + iLength;
         str.m_erange = e_range_terminated;
      }

      // The bytes of freed chunks kept for the next parses.
      static long long kept_bytes();


   protected:


      struct chunk
      {
         chunk * m_pchunkNext;
         long long m_iSize;
      };


      long long m_iHolds = 1;
      chunk * m_pchunk = nullptr;
      char * m_pFree = nullptr;
      char * m_pLimit = nullptr;


      // Freed chunks of the usual size, for the next parse: fresh pages from the system cost a
      // parse more than its own work (each is cleared, and under Wine committed and decommitted).
      static chunk * s_pchunkKept;
      static long long s_iChunksKept;


      node_arena() = default;
      ~node_arena();

      void add_chunk(long long iAtLeast);

      static chunk * take_kept_chunk();
      // The chunks the cap leaves room for are kept; the rest are freed.
      static void keep_or_free(chunk * pchunk);


   };


} // namespace xml
