#pragma once


#include "veru/atom/atom.h"
#include "veru/color/color.h"
#include "veru/payload/payload_fwd.h"
#include "veru/payload/payload_kind.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/task/time.h"


class particle;
class subparticle;
class memory;
template < typename T > class pointer;
namespace file { class path; class path_object; }
namespace url { class parsed_url; }
namespace user { enum enum_check : int; }


// The variant value: one value of one kind. Scalars, colours and times live
// inside; strings and atoms share their text; string arrays, integer arrays and
// paths are deep-copied; payload arrays, property sets and other objects are
// shared by reference. A reference kind points at a value owned elsewhere and
// every store writes through to it.
class payload
{
public:


   ::enum_payload m_etype;

   union
   {

      bool m_b;
      signed char m_i8;
      unsigned char m_u8;
      short m_i16;
      unsigned short m_u16;
      int m_i;
      unsigned int m_u;
      long long m_i64;
      unsigned long long m_u64;
      float m_f;
      double m_d;
      ::string m_str;
      ::veru::time m_time;
      ::atom m_atom;
      ::color::hls m_hls;
      struct { const char * m_pszBegin; const char * m_pszEnd; } m_range;

      ::string * m_pstr;
      ::veru::time * m_ptime;
      ::atom * m_patom;
      bool * m_pb;
      signed char * m_pi8;
      unsigned char * m_pu8;
      short * m_pi16;
      unsigned short * m_pu16;
      int * m_pi;
      unsigned int * m_pu;
      long long * m_pi64;
      unsigned long long * m_pu64;
      float * m_pf;
      double * m_pd;

      ::particle * m_pparticle;
      ::string_array * m_pstra;
      ::int_array * m_pia;
      ::payload_array * m_ppayloada;
      ::property_set * m_ppropertyset;
      ::int64_array * m_pi64a;
      ::memory * m_pmemory;
      ::file::path_object * m_ppathobject;

      unsigned long long m_uaWord[4];

   };


   payload() : m_etype(e_payload_new), m_uaWord{} {}
   payload(const payload & payload);
   payload(payload && payload) noexcept;
   payload(const ::string & str);
   payload(const char * psz);
   payload(bool b);
   payload(int i);
   payload(unsigned int u);
   payload(long long i);
   payload(unsigned long long u);
   payload(double d);
   payload(const ::atom & atom);
   payload(const ::file::path & path);
   payload(::particle * pparticle);
   ~payload() { reset(); }


   payload & operator = (const payload & payload) { return assign(payload); }
   payload & operator = (payload && payload) noexcept;
   payload & operator = (const ::string & str) { assign_string(str); return *this; }
   payload & operator = (const char * psz) { assign_c_string(psz); return *this; }
   payload & operator = (bool b) { assign_bool(b); return *this; }
   payload & operator = (int i) { assign_int(i); return *this; }
   payload & operator = (long long i) { assign_int64(i); return *this; }
   payload & operator = (double d) { assign_double(d); return *this; }
   payload & operator += (const payload & payload) { return add(payload); }


   ::enum_payload get_type() const { return m_etype; }
   bool is_new() const { return m_etype == e_payload_new; }
   bool is_null() const { return m_etype == e_payload_null; }


   // Kind, reset and assignment.
   void reset();
   void set_kind(::enum_payload etype, bool bConvert = true);
   payload & assign(const payload & payload);

   void assign_bool(bool b);
   void assign_int(int i);
   void assign_uint(unsigned int u);
   void assign_int64(long long i);
   void assign_uint64(unsigned long long u);
   void assign_float(float f);
   void assign_double(double d);
   void assign_string(const ::string & str);
   void assign_string_move(::string & str);
   void assign_c_string(const char * psz);
   void assign_range(const ::scoped_string & scopedstr);
   void assign_time(const ::veru::time & time);
   void assign_hls(const ::color::hls & hls);
   void assign_atom(const ::atom & atom);
   // The id atom 1: the answer of a settings reader that failed.
   void assign_atom_one() { assign_atom(::atom(0, 1)); }
   void assign_string_array(const ::string_array & stra);
   void assign_property_set(const ::property_set & propertyset);
   void assign_path(const ::file::path & path);
   void assign_particle(::particle * pparticle);

   // References: the payload points at a value owned elsewhere.
   void set_reference(bool * pb);
   void set_reference(int * pi);
   void set_reference(unsigned int * pu);
   void set_reference(long long * pi);
   void set_reference(unsigned long long * pu);
   void set_reference(float * pf);
   void set_reference(double * pd);
   void set_reference(::string * pstr);
   void set_reference(::atom * patom);
   void set_reference(::veru::time * ptime);


   // Held objects without conversion (another kind throws status -2).
   ::string_array & held_string_array() const;
   ::int_array & held_int_array() const;
   ::int64_array & held_int64_array() const;
   ::payload_array & held_payload_array() const;
   ::property_set & held_property_set() const;
   ::particle * as_particle() const;
   ::pointer < ::particle > get_particle() const;
   void run();


   // Conversions (none changes the payload).
   unsigned char as_byte() const;
   short as_short() const;
   int as_int() const;
   unsigned int as_uint() const;
   long long as_int64() const;
   unsigned long long as_uint64() const;
   float as_float(float fDefault = 0.0f) const;
   double as_double(double dDefault = 0.0) const;
   ::string as_string(const ::scoped_string & scopedstrDefault = {}) const;
   ::string get_string() const { return as_string(); }
   ::atom as_atom(const ::atom & atomDefault = {}) const;
   ::file::path as_file_path() const;
   ::url::parsed_url as_parsed_url() const;

   bool is_true() const;
   // The value of a held atom of kind 14, else no check state.
   ::user::enum_check as_check() const;
   bool is_false() const;
   bool is_empty() const;
   bool is_set() const;


   // In-place references: the payload takes the kind, converting its value first.
   bool & bool_reference();
   int & int_reference();
   ::file::path & path_reference();
   ::string_array & string_array_reference();
   ::int_array & int_array_reference();
   ::int64_array & int64_array_reference();
   ::payload_array & payload_array_reference();
   ::property_set & as_property_set();

   // Copies converted element by element.
   ::string_array get_string_array() const;
   ::payload_array get_payload_array() const;
   ::property_set get_property_set() const;


   // Elements and properties.
   long long get_count() const;
   long long element_count() const;
   payload at(long long iIndex) const;
   payload property(const ::atom & atom) const;
   payload & property_at(const ::atom & atom);
   payload & property_at_name(const char * pszName);
   bool property_is_true(const ::atom & atom) const;


   // Arithmetic and orders.
   payload & add(const payload & payload);
   bool is_integer() const;
   bool is_number() const;
   bool is_number_kind() const;
   int order_ignoring_case(const payload & payload) const;
   int order(const payload & payload) const;
   bool equals(const ::scoped_string & scopedstr) const;
   bool begins(const ::scoped_string & scopedstr) const;


   // The JSON-like text form (built with the property set's text forms).
   const char * parse_network_payload(const ::scoped_string & scopedstr);
   void parse_json_value(const char *& pszCursor, const char * pszEnd);
   void parse_number(const char *& pszCursor, const char * pszEnd);
   void parse_identifier(const char *& pszCursor, const char * pszEnd);
   void append_network_payload(::string & str, bool bMultiLine) const;
   ::string get_network_payload() const;


private:


   void release_holding();
   void copy_from(const payload & payload);
   ::subparticle * held_subparticle() const;
   void share_property_set(::property_set * ppropertyset);
   static ::subparticle * property_set_subparticle(::property_set * ppropertyset);
   static ::particle * property_set_particle(::property_set * ppropertyset);
   static ::property_set * property_set_from_particle(::particle * pparticle);
   static long long property_set_count(const ::property_set * ppropertyset);
   payload property_set_element(long long iIndex) const;
   payload property_set_property(const ::atom & atom) const;
   ::string property_set_text() const;
   payload & add_to_container(const payload & payload);
   payload & add_integer(const payload & payload);
   payload & add_floating(const payload & payload);
   payload & concatenate(const payload & payload);


};
