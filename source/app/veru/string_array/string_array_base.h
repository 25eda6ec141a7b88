#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/heap/typed_memory.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


// The array of texts: splitting, joining, searching with or without case, and whole-array
// order. Storage, growth and erasing are the array's.
template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
class string_array_base :
   public ::comparable_array < TYPE, const TYPE &, ::comparable_eq_array < TYPE, const TYPE &, ::array < TYPE, const TYPE &, ::typed::def < TYPE >, ::heap::typed_memory < TYPE, 2 >, t_iTypeFlags > > >
{
public:


   using base_comparable = ::comparable_array < TYPE, const TYPE &, ::comparable_eq_array < TYPE, const TYPE &, ::array < TYPE, const TYPE &, ::typed::def < TYPE >, ::heap::typed_memory < TYPE, 2 >, t_iTypeFlags > > >;


   string_array_base() = default;
   string_array_base(const string_array_base & a) : ::subparticle(), ::particle(), base_comparable() { assign(a); }
   string_array_base(string_array_base && a) noexcept : base_comparable(static_cast < base_comparable && >(a)) {}


   string_array_base & operator = (const string_array_base & a) { assign(a); return *this; }
   string_array_base & operator = (string_array_base && a) noexcept { base_comparable::operator = (static_cast < base_comparable && >(a)); return *this; }


   ::collection::index add_unique(const ::scoped_string & scopedstr);
   ::collection::index add_unique_ci(const ::scoped_string & scopedstr);
   ::collection::count merge_unique(const string_array_base & a);

   void insert_at(::collection::index iIndex, const ::scoped_string & scopedstr);

   ::collection::index find_first(const ::scoped_string & scopedstr, ::collection::index iStart = 0) const;
   ::collection::index case_insensitive_find_first(const ::scoped_string & scopedstr, ::collection::index iStart = 0) const;
   ::collection::index find_first_beginning(const ::scoped_string & scopedstr) const;

   ::collection::count remove_empty();

   void explode(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator, bool bAddEmpty = false);
   void assign_explode(const ::scoped_string & scopedstrSeparator, const ::scoped_string & scopedstr, bool bAddEmpty = false);

   void add_lines(const ::scoped_string & scopedstr, bool bKeepEndings = false);
   void add_lines(const ::scoped_string & scopedstr, bool bKeepEmpty, bool bKeepEndings);
   // bPath set: add_lines(text, bKeepEndings); clear: only the non-empty pieces.
   void add_lines_split(const ::scoped_string & scopedstr, bool bPath, bool bKeepEndings);

   // Removes the elements at iIndex + 1 and iIndex (an option and its value); both must exist.
   void erase_two(::collection::index iIndex);

   ::string join(const ::scoped_string & scopedstrSeparator, ::collection::index iStart = 0, ::collection::count iCount = -1) const;

   void append_quoted_list(::string & str, bool bOnePerLine = false) const;

   int compare(const string_array_base & a) const;
   int case_insensitive_compare(const ::range < TYPE * > & range) const;

   void assign(const string_array_base & a);


   // Any sequence of values that give their text form (the payload array).
   template < typename PAYLOAD_ARRAY >
   void add_texts(const PAYLOAD_ARRAY & payloada)
   {

      for (const auto & payload : payloada)
      {

         this->add(TYPE(payload.as_string()));

      }

   }


protected:


   void add_piece(const char * p, ::collection::count c, bool bAddEmpty);

   // A negative start counts from the end; one that stays negative throws.
   ::collection::index resolved_start(::collection::index iStart) const;

   template < typename EQUALS >
   ::collection::index find_first_equal(const ::scoped_string & scopedstr, ::collection::index iStart, EQUALS equals) const;


};
