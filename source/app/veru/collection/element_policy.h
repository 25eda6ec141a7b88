#pragma once


#include <new>
#include <type_traits>


// Element policies: how a container creates a new slot, copies a fill element into one,
// and destroys a removed element.


namespace typed
{


   template < typename TYPE >
   class def
   {
   public:

      static void construct(TYPE * p)
      {
         // Raw pointer elements are left as they are.
         if constexpr (!std::is_pointer_v < TYPE >)
         {
            ::new ((void *) p) TYPE();
         }
      }

      static void copy_construct(TYPE * p, const TYPE & t) { ::new ((void *) p) TYPE(t); }

      static void destruct(TYPE * p) { p->~TYPE(); }

   };


   // Scalars whose new slots keep whatever bytes were there.
   template < typename TYPE >
   class nodef
   {
   public:

      static_assert(std::is_trivially_copyable_v < TYPE >, "nodef holds plain values only");

      static void construct(TYPE *) {}

      static void copy_construct(TYPE * p, const TYPE & t) { ::new ((void *) p) TYPE(t); }

      static void destruct(TYPE *) {}

   };


   // Plain records: zero-filled new slots, bytewise copies.
   template < typename TYPE >
   class rawcopy
   {
   public:

      static_assert(std::is_trivially_copyable_v < TYPE >, "rawcopy holds plain records only");

      static void construct(TYPE * p) { __builtin_memset((void *) p, 0, sizeof(TYPE)); }

      static void copy_construct(TYPE * p, const TYPE & t) { __builtin_memcpy((void *) p, (const void *) &t, sizeof(TYPE)); }

      static void destruct(TYPE *) {}

   };


} // namespace typed


namespace allocator
{


   // Non-owning pointers whose new slots start null.
   template < typename POINTER >
   class zero
   {
   public:

      static_assert(std::is_pointer_v < POINTER >, "allocator::zero holds raw pointers");

      static void construct(POINTER * p) { *p = nullptr; }

      static void copy_construct(POINTER * p, const POINTER & t) { *p = t; }

      static void destruct(POINTER *) {}

   };


} // namespace allocator
