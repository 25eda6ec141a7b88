#pragma once


#include "veru/memory/block.h"
#include "veru/object/subparticle.h"
#include "veru/string/string_fwd.h"


class memory;
class memory_container;
namespace file { class file; }


// The buffer state under the used bytes of a memory.
class MEMORY :
   public ::block
{
public:


   // The storage belongs to this object and is freed with it.
   bool m_bOwn = false;
   // The storage must not be resized in place: the next growth copies into an owned block.
   bool m_bCopyBeforeGrowth = true;
   unsigned char * m_pbStorage = nullptr;
   memsize m_iCapacity = 0;
   double m_dGrowthFactor = 0.0;
   int m_iAllocationAddition = 4096;
   ::memory_container * m_pcontainer = nullptr;
   int m_iViewMarker = 0;
   long long m_iReserved = 0;
   ::memory * m_pmemory = nullptr;
   long long m_iReservedA = 0;
   long long m_iReservedB = 0;


   memsize storage_offset() const { return m_begin - m_pbStorage; }

   void clear_buffer_fields();

   void take_buffer_fields(MEMORY & memorySource);


};


// The buffer logic: a used range inside a larger storage block, growth with a fixed
// addition, views over outside bytes, text decoding, hex and stream operations.
class memory_base :
   public ::MEMORY,
   virtual public ::subparticle
{
public:


   memory_base() = default;
   memory_base(const memory_base &) = delete;
   memory_base & operator = (const memory_base &) = delete;
   ~memory_base() override;


   virtual ::string get_string() const;
   virtual bool remove_prefix(const ::block & block);
   virtual bool remove_suffix(const ::block & block);
   virtual ::memory to_memory();
   virtual void set_size(memsize iSize);
   virtual void reserve(memsize iSize);
   virtual unsigned char * allocate_storage(memsize iSize);
   virtual unsigned char * reallocate_storage(unsigned char * pbStorage, memsize iSize);
   virtual void free_storage(unsigned char * pbStorage);
   virtual void ensure_size(memsize iSize);
   virtual void compact();
   virtual memsize allocation_size(memsize iSize);
   virtual void read_from(::file::file * pfile);
   virtual void append_from(::file::file * pfile, memsize iChunk = 0);
   virtual void append_all_from(::file::file * pfile, memsize iChunk = 0);
   virtual ::string get_text_range(memsize iOffset, memsize iCount) const;
   virtual void to_string(::string & str) const;


   ::pointer < ::subparticle > clone() override;


   void erase(memsize iStart, memsize iCount = -1);
   void append(const void * p, memsize iSize);
   void append(const ::block & block) { append(block.data(), block.size()); }
   // The UTF-16 form of the UTF-8 text, little-endian, without a terminating null: the pieces
   // of the null-separated lists that Windows takes.
   void append_utf16(const ::scoped_string & scopedstr);
   void append_utf16_null();
   void assign(const void * p, memsize iSize);
   void assign_block(const ::block & block);
   memsize find(const ::block & blockText, memsize iStart = 0) const;
   ::string to_hex() const;
   // The used bytes as Base64 text; empty for an empty memory.
   ::string to_base64() const;
   memsize from_hex(const ::scoped_string & scopedstrHex);
   void to_sz(char * psz, memsize iCapacity) const;


   bool is_view() const { return m_iViewMarker == 1; }

   // Whether bytes lie in this memory's storage block (growth may move or free them).
   bool overlaps_storage(const void * p, memsize iSize) const;


protected:


   // Called before the operations that write bytes into the storage; a memory over bytes
   // that must stay as their owner left them raises here.
   virtual void check_writable();


};
