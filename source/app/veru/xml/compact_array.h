#pragma once


#include <new>


namespace xml
{


   // A count, a capacity and one block of elements, and nothing more: a parsed text makes
   // hundreds of thousands of these, most of them empty (no block then).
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


      TYPE & add(TYPE && element)
      {

         if (m_iCount == m_iCapacity)
         {

            grow();

         }

         auto p = ::new ((void *) (m_pa + m_iCount)) TYPE(static_cast < TYPE && >(element));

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

         ::operator delete((void *) m_pa);

         m_pa = nullptr;

         m_iCapacity = 0;

      }


   protected:


      TYPE * m_pa = nullptr;
      long long m_iCount = 0;
      long long m_iCapacity = 0;


      void grow()
      {

         long long iCapacity = m_iCapacity < 4 ? 4 : m_iCapacity * 2;

         auto pa = (TYPE *) ::operator new(sizeof(TYPE) * (size_t) iCapacity);

         for (long long i = 0; i < m_iCount; i++)
         {

            ::new ((void *) (pa + i)) TYPE(static_cast < TYPE && >(m_pa[i]));

            m_pa[i].~TYPE();

         }

         ::operator delete((void *) m_pa);

         m_pa = pa;

         m_iCapacity = iCapacity;

      }


   };


} // namespace xml
