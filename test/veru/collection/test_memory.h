#pragma once


#include <cstdlib>


// Storage policies for the array tests: the run-time allocator with a controlled grant.
namespace test_memory
{


   // Counts the blocks the policies hand out, so tests can tell whether an operation allocated.
   inline long long g_iAllocations = 0;


   // Grants exactly what is asked.
   template < typename TYPE >
   class exact
   {
   public:

      static void * allocate(unsigned long long uBytes, unsigned long long * puGranted)
      {
         g_iAllocations++;
         *puGranted = uBytes;
         return ::malloc(uBytes);
      }

      static void free(void * p) { ::free(p); }

   };


   // Grants whole groups of 8 elements.
   template < typename TYPE >
   class rounding
   {
   public:

      static void * allocate(unsigned long long uBytes, unsigned long long * puGranted)
      {
         g_iAllocations++;
         constexpr unsigned long long uGroup = 8 * sizeof(TYPE);
         *puGranted = (uBytes + uGroup - 1) / uGroup * uGroup;
         return ::malloc(*puGranted);
      }

      static void free(void * p) { ::free(p); }

   };


   // Never has a block.
   template < typename TYPE >
   class none
   {
   public:

      static void * allocate(unsigned long long, unsigned long long *) { return nullptr; }

      static void free(void *) {}

   };


} // namespace test_memory
