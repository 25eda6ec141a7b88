#pragma once


#include "veru/collection/count.h"
#include "veru/collection/element_policy.h"
#include "veru/collection/safe_memory.h"
#include "veru/exception/throw_exception.h"
#include "veru/object/quantum.h"
#include "veru/string/range.h"


// The storage layer of every array: one block of elements, grown by the framework's rule
// (a step of 4, then the current count, capped at 1024), erased at the front by moving the
// start, relocated bitwise.
template < typename TYPE, typename ARG_TYPE, typename TYPED, typename MEMORY, int t_iTypeFlags >
class array_base_quantum :
   virtual public ::quantum,
   public ::range < TYPE * >,
   public TYPED,
   public MEMORY
{
public:


   using element_type = TYPE;
   using argument_type = ARG_TYPE;
   using typed_policy = TYPED;
   using memory_policy = MEMORY;


   // Slots in the block, counted from the block's start.
   ::collection::count m_countCapacity = 0;
   // Slots added per growth; 0 or less selects the automatic step.
   ::collection::count m_countGrowBy = 0;
   // 0, or minus the slots between the block's start and begin after erasing at the front.
   ::collection::count m_countStartOffset = 0;


   array_base_quantum() = default;


   array_base_quantum(array_base_quantum && a) noexcept :
      ::range < TYPE * >(a.m_begin, a.m_end),
      m_countCapacity(a.m_countCapacity),
      m_countGrowBy(a.m_countGrowBy),
      m_countStartOffset(a.m_countStartOffset)
   {

      a.m_begin = nullptr;
      a.m_end = nullptr;
      a.m_countCapacity = 0;

   }


   array_base_quantum(const array_base_quantum & a) :
      ::quantum(),
      ::range < TYPE * >()
   {

      append(a.m_begin, a.get_count());

   }


   ~array_base_quantum() override
   {

      if (this->m_begin)
      {

         array_base_quantum::free_all();

      }

   }


   array_base_quantum & operator = (const array_base_quantum & a)
   {

      if (&a != this)
      {

         assign(a);

      }

      return *this;

   }


   array_base_quantum & operator = (array_base_quantum && a) noexcept
   {

      if (&a != this)
      {

         array_base_quantum::free_all();

         this->m_begin = a.m_begin;
         this->m_end = a.m_end;
         m_countCapacity = a.m_countCapacity;
         m_countGrowBy = a.m_countGrowBy;
         m_countStartOffset = a.m_countStartOffset;

         a.m_begin = nullptr;
         a.m_end = nullptr;
         a.m_countCapacity = 0;

      }

      return *this;

   }


   virtual void free_all()
   {

      if (!this->m_begin)
      {

         return;

      }

      destruct_elements(this->m_begin, get_count());

      MEMORY::free(block_start());

      this->m_begin = nullptr;
      this->m_end = nullptr;
      m_countCapacity = 0;
      m_countStartOffset = 0;

   }


   virtual ::collection::count append(const array_base_quantum & a)
   {

      return append(a.m_begin, a.get_count());

   }


   virtual ::collection::count append(const TYPE * p, ::collection::count c)
   {

      return append_elements(p, c, e_forward);

   }


   virtual ::collection::count append_reversed(const array_base_quantum & a)
   {

      return append_reversed(a.m_begin, a.get_count());

   }


   virtual ::collection::count append_reversed(const TYPE * p, ::collection::count c)
   {

      return append_elements(p, c, e_reversed);

   }


   virtual void assign(const array_base_quantum & a)
   {

      assign(a.m_begin, a.get_count());

   }


   virtual void assign(const TYPE * p, ::collection::count c)
   {

      if (is_own_element(p) || (p == this->m_begin))
      {

         keep_own_run(p - this->m_begin, c);

         return;

      }

      clear();

      append(p, c);

   }


   ::collection::count get_count() const { return this->m_end - this->m_begin; }

   ::collection::count size() const { return get_count(); }

   bool is_empty() const { return get_count() <= 0; }

   bool has_element() const { return get_count() > 0; }

   ::collection::index get_upper_bound() const { return get_count() - 1; }

   TYPE * data() { return this->m_begin; }
   const TYPE * data() const { return this->m_begin; }

   TYPE & element_at(::collection::index i) { return this->m_begin[i]; }
   const TYPE & element_at(::collection::index i) const { return this->m_begin[i]; }

   TYPE & operator [](::collection::index i) { return this->m_begin[i]; }
   const TYPE & operator [](::collection::index i) const { return this->m_begin[i]; }

   TYPE & first() { return this->m_begin[0]; }
   const TYPE & first() const { return this->m_begin[0]; }

   TYPE & last() { return this->m_end[-1]; }
   const TYPE & last() const { return this->m_end[-1]; }

   // The block starts start-offset slots before begin.
   TYPE * block_start() const { return this->m_begin + m_countStartOffset; }


   ::collection::count set_size(::collection::count cNew, ::collection::enum_construct econstruct = ::collection::e_construct, const TYPE * pFill = nullptr)
   {

      if (cNew < 0)
      {

         ::throw_exception(::error_bad_argument);

      }

      auto cOld = get_count();

      if (cNew == cOld)
      {

         return cOld;

      }

      if (cNew < cOld)
      {

         shrink(cNew, econstruct);

         return cOld;

      }

      if (::is_null_address(pFill))
      {

         pFill = nullptr;

      }

      // The fill may be one of our own elements: the old block goes only after the new slots are filled.
      block_release blockreleaseOld(reserve(cNew, pFill));

      if (econstruct == ::collection::e_no_construct)
      {

         this->m_end = this->m_begin + cNew;

         return cOld;

      }

      while (get_count() < cNew)
      {

         construct_slot(this->m_end, pFill);

         this->m_end++;

      }

      return cOld;

   }


   ::collection::index add(const TYPE & t)
   {

      return set_size(get_count() + 1, ::collection::e_construct, &t);

   }


   ::collection::count clear()
   {

      auto c = get_count();

      if (c < 1)
      {

         return 0;

      }

      destruct_elements(this->m_begin, c);

      this->m_end = this->m_begin;

      return c;

   }


   // A negative index counts from the end; a negative count names the last element to erase,
   // counted from the end (-1 is the last element).
   ::collection::index erase(::collection::index iIndex, ::collection::count c = 1)
   {

      auto cAll = get_count();

      if (iIndex < 0)
      {

         iIndex += cAll;

      }

      ::collection::index iFirst = iIndex < 0 ? 0 : iIndex;

      // A run past the end must not reach the slots beyond it; compared before it is added, so
      // that a count near the 64-bit end cannot wrap.
      ::collection::index iLast = c < 0 ? c + cAll : (c > cAll - iFirst ? cAll - 1 : iFirst + c - 1);

      if (iLast < iFirst)
      {

         return -1;

      }

      auto cErase = iLast - iFirst + 1;

      destruct_elements(this->m_begin + iFirst, cErase);

      close_gap(iFirst, cErase);

      return iFirst;

   }


   // Moves the first element out; the rest move down one slot.
   TYPE pick_first()
   {

      auto c = get_count();

      if (c < 1)
      {

         ::throw_exception(::error_bad_argument);

      }

      alignas(TYPE) unsigned char buffer[sizeof(TYPE)];

      __builtin_memcpy((void *) buffer, (const void *) this->m_begin, sizeof(TYPE));

      transfer(this->m_begin, c - 1, this->m_begin + 1, c - 1);

      this->m_end--;

      TYPE * p = (TYPE *) buffer;

      TYPE t(static_cast < TYPE && >(*p));

      p->~TYPE();

      return t;

   }


   // Guarded copies in element units.
   static void copy(TYPE * pDestination, ::collection::count cDestination, const TYPE * pSource, ::collection::count cSource)
   {

      ::safe_memory_copy(pDestination, cDestination * sizeof(TYPE), pSource, cSource * sizeof(TYPE));

   }


   static void transfer(TYPE * pDestination, ::collection::count cDestination, const TYPE * pSource, ::collection::count cSource)
   {

      ::safe_memory_transfer(pDestination, cDestination * sizeof(TYPE), pSource, cSource * sizeof(TYPE));

   }


protected:


   enum enum_order
   {
      e_forward,
      e_reversed,
   };


   // Frees a replaced block when it goes out of scope, also when filling the new one throws.
   class block_release
   {
   public:

      TYPE * m_pblock;

      explicit block_release(TYPE * pblock) : m_pblock(pblock) {}

      block_release(const block_release &) = delete;

      ~block_release()
      {

         if (m_pblock)
         {

            MEMORY::free(m_pblock);

         }

      }

   };


   static void destruct_elements(TYPE * p, ::collection::count c)
   {

      for (::collection::index i = 0; i < c; i++)
      {

         TYPED::destruct(p + i);

      }

   }


   static void construct_slot(TYPE * p, const TYPE * pFill)
   {

      if (pFill)
      {

         TYPED::copy_construct(p, *pFill);

      }
      else
      {

         TYPED::construct(p);

      }

   }


   bool is_own_element(const TYPE * p) const
   {

      return p >= this->m_begin && p < this->m_end;

   }


   static bool is_too_large(::collection::count c)
   {

      return (unsigned long long) c > ~0ull / sizeof(TYPE);

   }


   ::collection::count growth_step(::collection::count cOld) const
   {

      if (m_countGrowBy > 0)
      {

         return m_countGrowBy;

      }

      if (cOld <= 4)
      {

         return 4;

      }

      if (cOld < 1024)
      {

         return cOld;

      }

      return 1024;

   }


   // Makes room for cNew elements; returns the block that was replaced (to be freed), or null.
   TYPE * reserve(::collection::count cNew, const TYPE *& pFill)
   {

      if (!this->m_begin)
      {

         allocate_first_block(cNew);

         return nullptr;

      }

      if (cNew > m_countCapacity)
      {

         auto cOld = get_count();

         auto cStep = growth_step(cOld);

         auto cCapacity = m_countCapacity + cStep;

         return reallocate_block(cNew > cCapacity ? cNew : cCapacity);

      }

      move_to_block_start(pFill);

      return nullptr;

   }


   TYPE * allocate_block(::collection::count cSlots, ::collection::count & cGranted)
   {

      if (is_too_large(cSlots))
      {

         ::throw_exception(::error_too_large);

      }

      unsigned long long uGranted = 0;

      auto p = (TYPE *) MEMORY::allocate(cSlots * sizeof(TYPE), &uGranted);

      if (!p)
      {

         // Reported as a guarded copy into a null destination.
         ::throw_safe_memory_failure(22, "safe_memory_copy");

      }

      cGranted = (::collection::count) (uGranted / sizeof(TYPE));

      if (cGranted < cSlots)
      {

         cGranted = cSlots;

      }

      return p;

   }


   void allocate_first_block(::collection::count cNew)
   {

      ::collection::count cGranted = 0;

      auto p = allocate_block(cNew > m_countGrowBy ? cNew : m_countGrowBy, cGranted);

      this->m_begin = p;
      this->m_end = p;
      m_countCapacity = cGranted;
      m_countStartOffset = 0;

   }


   TYPE * reallocate_block(::collection::count cCapacity)
   {

      ::collection::count cGranted = 0;

      auto p = allocate_block(cCapacity, cGranted);

      auto cOld = get_count();

      if (cOld > 0)
      {

         copy(p, cGranted, this->m_begin, cOld);

      }

      auto pOldBlock = block_start();

      this->m_begin = p;
      this->m_end = p + cOld;
      m_countCapacity = cGranted;
      m_countStartOffset = 0;

      return pOldBlock;

   }


   // After a front erase the elements go back to the block's start before the array grows in place.
   void move_to_block_start(const TYPE *& pFill)
   {

      if (m_countStartOffset >= 0)
      {

         return;

      }

      auto cOld = get_count();

      if (is_own_element(pFill))
      {

         pFill += m_countStartOffset;

      }

      transfer(block_start(), m_countCapacity, this->m_begin, cOld);

      this->m_begin += m_countStartOffset;
      this->m_end = this->m_begin + cOld;
      m_countStartOffset = 0;

   }


   void shrink(::collection::count cNew, ::collection::enum_construct econstruct)
   {

      auto cOld = get_count();

      if (cNew == 0)
      {

         destruct_elements(this->m_begin, cOld);

         this->m_end = this->m_begin;

         return;

      }

      if (econstruct == ::collection::e_construct)
      {

         destruct_elements(this->m_begin + cNew, cOld - cNew);

      }

      const TYPE * pFill = nullptr;

      this->m_end = this->m_begin + cNew;

      move_to_block_start(pFill);

   }


   // Removes cErased already destroyed slots from iFirst on: at the front the start moves.
   void close_gap(::collection::index iFirst, ::collection::count cErased)
   {

      if (iFirst == 0)
      {

         this->m_begin += cErased;

         m_countStartOffset -= cErased;

         return;

      }

      auto cAll = get_count();

      auto cAfter = cAll - iFirst - cErased;

      transfer(this->m_begin + iFirst, cAll - iFirst, this->m_begin + iFirst + cErased, cAfter);

      this->m_end -= cErased;

   }


   ::collection::count append_elements(const TYPE * p, ::collection::count c, enum_order eorder)
   {

      auto cOld = get_count();

      if (c <= 0)
      {

         return cOld;

      }

      // A source inside our own storage is followed across a reallocation or a move to the block start.
      ::collection::index iOwn = is_own_element(p) ? p - this->m_begin : -1;

      set_size(cOld + c, ::collection::e_no_construct);

      if (iOwn >= 0)
      {

         p = this->m_begin + iOwn;

      }

      // end follows the constructed slots, so a throwing copy leaves a whole array.
      this->m_end = this->m_begin + cOld;

      for (::collection::index i = 0; i < c; i++)
      {

         const TYPE & t = eorder == e_forward ? p[i] : p[c - 1 - i];

         TYPED::copy_construct(this->m_end, t);

         this->m_end++;

      }

      return cOld;

   }


   // assign from our own storage: keep the run [iStart, iStart + c) and drop the rest.
   void keep_own_run(::collection::index iStart, ::collection::count c)
   {

      if (c < 0 || iStart + c > get_count())
      {

         ::throw_exception(::error_wrong_state);

      }

      set_size(iStart + c);

      if (iStart > 0)
      {

         erase(0, iStart);

      }

   }


};
