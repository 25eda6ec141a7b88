#pragma once


#include "veru/xml/node_arena.h"

#include <new>


namespace xml
{


   // A count, a capacity and one block of elements, and nothing more: a parsed text makes
   // hundreds of thousands of these, most of them empty (no block then). Counts are 32-bit:
   // two arrays per node, and a node's size is what a parse spends its time on. A parse takes the
   // blocks from its arena (a negative capacity then: the block is not this array's to free).
   template < typename TYPE >
   class compact_array
   {
   public:


      compact_array() = default;
      compact_array(const compact_array &) = delete;
      compact_array & operator = (const compact_array &) = delete;
      ~compact_array() { clear(); }


      long long get_count() const { return m_iCount; }
      bool is_empty() const { return m_iCount == 0; }

      TYPE & operator [](long long iIndex) { return m_pa[iIndex]; }
      const TYPE & operator [](long long iIndex) const { return m_pa[iIndex]; }

      TYPE * begin() { return m_pa; }
      TYPE * end() { return m_pa + m_iCount; }
      const TYPE * begin() const { return m_pa; }
      const TYPE * end() const { return m_pa + m_iCount; }


      // Grows in the arena when one is given.
      TYPE & add(TYPE && element, ::xml::node_arena * parena = nullptr)
      {

         if (m_iCount == capacity())
         {

            grow(parena);

         }

         auto p = ::new ((void *) (m_pa + m_iCount)) TYPE(static_cast < TYPE && >(element));

         m_iCount++;

         return *p;

      }


      // An element made in place with its default value.
      TYPE & add_default(::xml::node_arena * parena = nullptr)
      {

         if (m_iCount == capacity())
         {

            grow(parena);

         }

         auto p = ::new ((void *) (m_pa + m_iCount)) TYPE();

         m_iCount++;

         return *p;

      }


      // Elements go in reverse order, so the later ones are released first.
      void clear()
      {

         while (m_iCount > 0)
         {

            m_iCount--;

            m_pa[m_iCount].~TYPE();

         }

         release_block();

         m_pa = nullptr;

         m_iCapacity = 0;

      }


   protected:


      TYPE * m_pa = nullptr;
      int m_iCount = 0;
      int m_iCapacity = 0;


      int capacity() const { return m_iCapacity < 0 ? -m_iCapacity : m_iCapacity; }


      void release_block()
      {

         if (m_iCapacity > 0)
         {

            ::operator delete((void *) m_pa);

         }

      }


      void grow(::xml::node_arena * parena)
      {

         if (capacity() > (1 << 29))
         {

            throw std::bad_alloc();

         }

         int iCapacity = capacity() < 4 ? 4 : capacity() * 2;

         const auto iSize = (long long) sizeof(TYPE) * iCapacity;

         auto pa = (TYPE *) (parena ? parena->allocate(iSize) : ::operator new((size_t) iSize));

         for (int i = 0; i < m_iCount; i++)
         {

            ::new ((void *) (pa + i)) TYPE(static_cast < TYPE && >(m_pa[i]));

            m_pa[i].~TYPE();

         }

         release_block();

         m_pa = pa;

         m_iCapacity = parena ? -iCapacity : iCapacity;

      }


   };


} // namespace xml
