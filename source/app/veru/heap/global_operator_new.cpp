// Every form of the global operator new and delete, so that the standard library, the test
// framework and the system all allocate through heap 0 and free through one routing.
#include "veru/heap/global_allocation.h"

#include "veru/heap/block_header.h"
#include "veru/heap/heap_exception.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{

   constexpr std::size_t g_uMaximumAlignment = static_cast<std::size_t>(::heap::maximum_alignment);
   constexpr std::size_t g_uMaximumRequest = static_cast<std::size_t>(1) << 60;

   void * allocate_or_null(std::size_t size, std::size_t uAlign) noexcept
   {
      if (size > g_uMaximumRequest || uAlign > g_uMaximumAlignment)
      {
         return nullptr;
      }
      try
      {
         return ::heap::allocate_nothrow(::heap::e_heap_default, static_cast<memsize>(size), static_cast<memsize>(uAlign), nullptr);
      }
      catch (...)
      {
         return nullptr;
      }
   }

   // The throwing forms never return null: they ask the new-handler, then throw bad_alloc.
   void * allocate_or_throw(std::size_t size, std::size_t uAlign)
   {
      while (true)
      {
         if (void * p = allocate_or_null(size, uAlign))
         {
            return p;
         }
         auto pfnHandler = std::get_new_handler();
         if (!pfnHandler || uAlign > g_uMaximumAlignment)
         {
            throw std::bad_alloc();
         }
         pfnHandler();
      }
   }

   // Never below the system's 32.
   std::size_t alignment_of(std::align_val_t align)
   {
      auto uAlign = static_cast<std::size_t>(align);
      return uAlign < ::heap::default_alignment ? ::heap::default_alignment : uAlign;
   }

} // namespace

// Kept beside the operators it serves: whatever uses the global allocation links these replacements
// in, even where a shared library (the address sanitizer's) offers its own.
namespace heap
{

   void * allocate_runtime_block(memsize size, memsize iAlign, memsize * psizeActual)
   {
      if (size < 0)
      {
         throw_negative_size();
      }
      if (iAlign > maximum_alignment)
      {
         throw_bad_argument();
      }
      if (size > (static_cast<memsize>(1) << 60))
      {
         return nullptr;
      }
      memsize n = aligned_raw_size(size, iAlign);
      auto raw = static_cast<unsigned char *>(std::malloc(static_cast<size_t>(n)));
      if (!raw)
      {
         return nullptr;
      }
      auto p = aligned_payload(raw, iAlign);
      block_header(p).write(raw, runtime_block_index, e_method_pool_aligned, iAlign, size);
      if (psizeActual)
      {
         *psizeActual = raw + n - p;
      }
      return p;
   }

} // namespace heap

void * operator new(std::size_t size)
{
   return allocate_or_throw(size, ::heap::default_alignment);
}

void * operator new[](std::size_t size)
{
   return allocate_or_throw(size, ::heap::default_alignment);
}

void * operator new(std::size_t size, const std::nothrow_t &) noexcept
{
   return allocate_or_null(size, ::heap::default_alignment);
}

void * operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
   return allocate_or_null(size, ::heap::default_alignment);
}

void * operator new(std::size_t size, std::align_val_t align)
{
   return allocate_or_throw(size, alignment_of(align));
}

void * operator new[](std::size_t size, std::align_val_t align)
{
   return allocate_or_throw(size, alignment_of(align));
}

void * operator new(std::size_t size, std::align_val_t align, const std::nothrow_t &) noexcept
{
   return allocate_or_null(size, alignment_of(align));
}

void * operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t &) noexcept
{
   return allocate_or_null(size, alignment_of(align));
}

void operator delete(void * p) noexcept
{
   simple_memory_free(p);
}

void operator delete[](void * p) noexcept
{
   simple_memory_free(p);
}

void operator delete(void * p, std::size_t) noexcept
{
   simple_memory_free(p);
}

void operator delete[](void * p, std::size_t) noexcept
{
   simple_memory_free(p);
}

void operator delete(void * p, const std::nothrow_t &) noexcept
{
   simple_memory_free(p);
}

void operator delete[](void * p, const std::nothrow_t &) noexcept
{
   simple_memory_free(p);
}

void operator delete(void * p, std::align_val_t) noexcept
{
   simple_memory_free(p);
}

void operator delete[](void * p, std::align_val_t) noexcept
{
   simple_memory_free(p);
}

void operator delete(void * p, std::size_t, std::align_val_t) noexcept
{
   simple_memory_free(p);
}

void operator delete[](void * p, std::size_t, std::align_val_t) noexcept
{
   simple_memory_free(p);
}

void operator delete(void * p, std::align_val_t, const std::nothrow_t &) noexcept
{
   simple_memory_free(p);
}

void operator delete[](void * p, std::align_val_t, const std::nothrow_t &) noexcept
{
   simple_memory_free(p);
}
