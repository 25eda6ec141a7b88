#include "veru/payload/payload.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/memory/memory.h"
#include "veru/object/pointer.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/payload/path_object.h"
#include "veru/payload/payload_array.h"
#include "veru/payload/thread_last_status.h"
#include "veru/string/range.h"
#include "veru/string_array/string_array.h"

#include <new>


namespace
{


   bool is_object_kind(::enum_payload etype)
   {

      return etype >= e_payload_object && etype <= e_payload_object_2008;

   }


   [[noreturn]] void throw_wrong_kind()
   {

      throw ::exception(::e_status(-2));

   }


   // Writes a number through a number reference; false when the payload is none.
   // A null target drops the store: there is nothing to write to.
   template < typename NUMBER >
   bool write_number_reference(::payload & payload, NUMBER n)
   {

      if (payload.m_etype < e_payload_bool_reference || payload.m_etype > e_payload_double_reference)
      {

         return false;

      }

      if (::is_null_address(payload.m_pb))
      {

         return true;

      }

      switch (payload.m_etype)
      {
      case e_payload_bool_reference: *payload.m_pb = n != 0; break;
      case e_payload_int8_reference: *payload.m_pi8 = ::narrow_number < signed char >(n); break;
      case e_payload_uint8_reference: *payload.m_pu8 = ::narrow_number < unsigned char >(n); break;
      case e_payload_int16_reference: *payload.m_pi16 = ::narrow_number < short >(n); break;
      case e_payload_uint16_reference: *payload.m_pu16 = ::narrow_number < unsigned short >(n); break;
      case e_payload_int32_reference: *payload.m_pi = ::narrow_number < int >(n); break;
      case e_payload_uint32_reference: *payload.m_pu = ::narrow_number < unsigned int >(n); break;
      case e_payload_int64_reference: *payload.m_pi64 = ::narrow_number < long long >(n); break;
      case e_payload_uint64_reference: *payload.m_pu64 = ::narrow_number < unsigned long long >(n); break;
      case e_payload_float_reference: *payload.m_pf = (float) n; break;
      case e_payload_double_reference: *payload.m_pd = (double) n; break;
      default: return false;
      }

      return true;

   }


   template < typename OBJECT >
   OBJECT & held_object(::enum_payload etype, ::enum_payload etypeExpected, OBJECT * pobject)
   {

      if (etype != etypeExpected || ::is_null_address(pobject))
      {

         throw_wrong_kind();

      }

      return *pobject;

   }


   // A typed store: through a number reference, else into the payload's own kind.
   template < typename NUMBER, typename VALUE >
   void store_number(::payload & payload, NUMBER nReference, ::enum_payload etype, VALUE & member, VALUE value)
   {

      if (write_number_reference(payload, nReference))
      {

         return;

      }

      payload.set_kind(etype, false);

      member = value;

   }


   // Takes the object as the kind when it is of the kind's class.
   template < typename OBJECT >
   bool held_as(::payload & payload, ::particle * pparticle, ::enum_payload etype, OBJECT *& pmember)
   {

      auto pobject = dynamic_cast < OBJECT * >(pparticle);

      if (!pobject)
      {

         return false;

      }

      payload.m_etype = etype;

      pmember = pobject;

      return true;

   }


} // namespace


payload::payload(const payload & payload) :
   m_etype(e_payload_new),
   m_uaWord{}
{

   assign(payload);

}


payload::payload(payload && payload) noexcept :
   m_etype(payload.m_etype)
{

   for (int i = 0; i < 4; i++)
   {

      m_uaWord[i] = payload.m_uaWord[i];

      payload.m_uaWord[i] = 0;

   }

   payload.m_etype = e_payload_new;

}


payload::payload(const ::string & str) : payload() { assign_string(str); }
payload::payload(const char * psz) : payload() { assign_c_string(psz); }
payload::payload(bool b) : payload() { assign_bool(b); }
payload::payload(int i) : payload() { assign_int(i); }
payload::payload(unsigned int u) : payload() { assign_uint(u); }
payload::payload(long long i) : payload() { assign_int64(i); }
payload::payload(unsigned long long u) : payload() { assign_uint64(u); }
payload::payload(double d) : payload() { assign_double(d); }
payload::payload(const ::atom & atom) : payload() { assign_atom(atom); }
payload::payload(const ::file::path & path) : payload() { assign_path(path); }
payload::payload(::particle * pparticle) : payload() { assign_particle(pparticle); }


payload & payload::operator = (payload && payload) noexcept
{

   if (&payload == this)
   {

      return *this;

   }

   // Assignment stores what these references name (as the copy does): taking over the reference
   // would leave it naming an element of another container, or of the one released here.
   if (payload.m_etype == e_payload_string_reference || payload.m_etype == e_payload_int32_reference)
   {

      return assign(payload);

   }

   ::payload payloadOld(static_cast < ::payload && >(*this));

   m_etype = payload.m_etype;

   for (int i = 0; i < 4; i++)
   {

      m_uaWord[i] = payload.m_uaWord[i];

      payload.m_uaWord[i] = 0;

   }

   payload.m_etype = e_payload_new;

   return *this;

}


void payload::reset()
{

   release_holding();

   m_etype = e_payload_new;

   for (auto & u : m_uaWord)
   {

      u = 0;

   }

}


void payload::release_holding()
{

   auto etype = m_etype;

   if (etype == e_payload_string)
   {

      m_str.~string();

      return;

   }

   if (etype == e_payload_atom)
   {

      m_atom.~atom();

      return;

   }

   if (!is_object_kind(etype))
   {

      return;

   }

   auto psubparticle = held_subparticle();

   // Emptied first: a destructor that reaches this payload again finds nothing to release.
   m_etype = e_payload_new;

   m_uaWord[0] = 0;

   ::release(psubparticle);

}


::subparticle * payload::held_subparticle() const
{

   if (::is_null_address(m_pparticle))
   {

      return nullptr;

   }

   switch (m_etype)
   {
   case e_payload_object: return m_pparticle;
   case e_payload_string_array: return m_pstra;
   case e_payload_int_array: return m_pia;
   case e_payload_payload_array: return m_ppayloada;
   case e_payload_property_set: return property_set_subparticle(m_ppropertyset);
   case e_payload_int64_array: return m_pi64a;
   case e_payload_memory: return m_pmemory;
   case e_payload_path: return m_ppathobject;
   default: return nullptr;
   }

}


void payload::set_kind(::enum_payload etype, bool bConvert)
{

   if (m_etype == etype)
   {

      return;

   }

   if (!bConvert || m_etype == e_payload_new)
   {

      reset();

      m_etype = etype;

      if (etype == e_payload_string)
      {

         new (&m_str) ::string();

      }
      else if (etype == e_payload_atom)
      {

         new (&m_atom) ::atom();

      }

      return;

   }

   // The value is taken before the old holding goes, so a throwing conversion changes nothing.
   switch (etype)
   {
   case e_payload_bool: { bool b = is_true(); reset(); m_etype = etype; m_b = b; return; }
   case e_payload_int8: { auto u = as_byte(); reset(); m_etype = etype; m_i8 = (signed char) u; return; }
   case e_payload_uint8: { auto u = as_byte(); reset(); m_etype = etype; m_u8 = u; return; }
   case e_payload_int16: { auto i = as_short(); reset(); m_etype = etype; m_i16 = i; return; }
   case e_payload_uint16: { auto i = as_short(); reset(); m_etype = etype; m_u16 = (unsigned short) i; return; }
   case e_payload_int32: { auto i = as_int(); reset(); m_etype = etype; m_i = i; return; }
   case e_payload_uint32: { auto u = as_uint(); reset(); m_etype = etype; m_u = u; return; }
   case e_payload_int64: { auto i = as_int64(); reset(); m_etype = etype; m_i64 = i; return; }
   case e_payload_uint64: { auto u = as_uint64(); reset(); m_etype = etype; m_u64 = u; return; }
   case e_payload_float: { auto f = as_float(); reset(); m_etype = etype; m_f = f; return; }
   case e_payload_double: { auto d = as_double(); reset(); m_etype = etype; m_d = d; return; }
   case e_payload_string: { auto str = get_string(); reset(); m_etype = etype; new (&m_str) ::string(str); return; }
   case e_payload_atom: { auto atom = as_atom(); reset(); m_etype = etype; new (&m_atom) ::atom(atom); return; }
   default: break;
   }

   reset();

   m_etype = etype;

   ::set_thread_last_status(::failure_status(0x15));

}


payload & payload::assign(const payload & payload)
{

   if (&payload == this)
   {

      return *this;

   }

   switch (payload.m_etype)
   {
   case e_payload_string_reference:
      assign_string(::is_null_address(payload.m_pstr) ? ::string() : *payload.m_pstr);
      return *this;
   case e_payload_property_set:
      share_property_set(payload.m_ppropertyset);
      return *this;
   case e_payload_int32_reference:
      assign_int(::is_null_address(payload.m_pi) ? 0 : *payload.m_pi);
      return *this;
   default:
      break;
   }

   if (is_object_kind(m_etype))
   {

      // The source may live inside the object this payload is about to release.
      ::payload payloadSource(payload);

      *this = static_cast < ::payload && >(payloadSource);

      return *this;

   }

   copy_from(payload);

   return *this;

}


void payload::copy_from(const payload & payload)
{

   set_kind(payload.m_etype, false);

   switch (payload.m_etype)
   {
   case e_payload_string:
      m_str = payload.m_str;
      return;
   case e_payload_atom:
      m_atom = payload.m_atom;
      return;
   case e_payload_object:
   case e_payload_memory:
   case e_payload_payload_array:
      m_uaWord[0] = payload.m_uaWord[0];
      if (auto psubparticle = held_subparticle())
      {
         psubparticle->increment_reference_count();
      }
      return;
   case e_payload_string_array:
      m_pstra = ::is_null_address(payload.m_pstra) ? nullptr : new ::string_array(*payload.m_pstra);
      return;
   case e_payload_int_array:
      m_pia = ::is_null_address(payload.m_pia) ? nullptr : new ::int_array(*payload.m_pia);
      return;
   case e_payload_int64_array:
      m_pi64a = ::is_null_address(payload.m_pi64a) ? nullptr : new ::int64_array(*payload.m_pi64a);
      return;
   case e_payload_path:
      m_ppathobject = ::is_null_address(payload.m_ppathobject) ? nullptr : new ::file::path_object(payload.m_ppathobject->m_path);
      return;
   default:
      for (int i = 0; i < 4; i++)
      {
         m_uaWord[i] = payload.m_uaWord[i];
      }
      return;
   }

}


void payload::assign_bool(bool b) { store_number(*this, b ? 1LL : 0LL, e_payload_bool, m_b, b); }
void payload::assign_int(int i) { store_number(*this, (long long) i, e_payload_int32, m_i, i); }
void payload::assign_uint(unsigned int u) { store_number(*this, (long long) u, e_payload_uint32, m_u, u); }
void payload::assign_int64(long long i) { store_number(*this, i, e_payload_int64, m_i64, i); }
void payload::assign_uint64(unsigned long long u) { store_number(*this, u, e_payload_uint64, m_u64, u); }
void payload::assign_float(float f) { store_number(*this, (double) f, e_payload_float, m_f, f); }
void payload::assign_double(double d) { store_number(*this, d, e_payload_double, m_d, d); }


void payload::assign_string(const ::string & str)
{

   if (m_etype == e_payload_string)
   {

      m_str = str;

      return;

   }

   if (m_etype == e_payload_string_reference && !::is_null_address(m_pstr))
   {

      *m_pstr = str;

      return;

   }

   // The text may live inside what this payload holds.
   ::string strCopy(str);

   set_kind(e_payload_string, false);

   m_str = strCopy;

}


void payload::assign_string_move(::string & str)
{

   if (m_etype == e_payload_string_reference && !::is_null_address(m_pstr))
   {

      *m_pstr = static_cast < ::string && >(str);

      return;

   }

   ::string strMoved(static_cast < ::string && >(str));

   set_kind(e_payload_string, false);

   m_str = static_cast < ::string && >(strMoved);

}


void payload::assign_c_string(const char * psz)
{

   assign_string(::is_null_address(psz) ? ::string() : ::string(psz));

}


void payload::assign_range(const ::scoped_string & scopedstr)
{

   assign_string(scopedstr.is_empty() ? ::string() : ::string(scopedstr));

}


void payload::assign_time(const ::veru::time & time)
{

   if (m_etype == e_payload_time_reference && !::is_null_address(m_ptime))
   {

      *m_ptime = time;

      return;

   }

   set_kind(e_payload_time, false);

   m_time = time;

}


void payload::assign_hls(const ::color::hls & hls)
{

   set_kind(e_payload_hls, false);

   m_hls = hls;

}


void payload::assign_atom(const ::atom & atom)
{

   if (m_etype == e_payload_atom)
   {

      m_atom = atom;

      return;

   }

   ::atom atomCopy(atom);

   set_kind(e_payload_atom, false);

   m_atom = atomCopy;

}


void payload::assign_string_array(const ::string_array & stra)
{

   if (m_etype == e_payload_string_array && !::is_null_address(m_pstra))
   {

      if (m_pstra != &stra)
      {

         *m_pstra = stra;

      }

      return;

   }

   auto pstra = new ::string_array(stra);

   reset();

   m_etype = e_payload_string_array;

   m_pstra = pstra;

}


void payload::assign_path(const ::file::path & path)
{

   if (m_etype == e_payload_path && !::is_null_address(m_ppathobject))
   {

      if (&m_ppathobject->m_path != &path)
      {

         m_ppathobject->m_path = path;

      }

      return;

   }

   auto ppathobject = new ::file::path_object(path);

   reset();

   m_etype = e_payload_path;

   m_ppathobject = ppathobject;

}


void payload::assign_particle(::particle * pparticle)
{

   if (is_object_kind(m_etype) && !::is_null_address(pparticle) && as_particle() == pparticle)
   {

      return;

   }

   if (::is_null_address(pparticle))
   {

      reset();

      m_etype = e_payload_object;

      return;

   }

   pparticle->increment_reference_count();

   reset();

   if (held_as(*this, pparticle, e_payload_string_array, m_pstra)
      || held_as(*this, pparticle, e_payload_int_array, m_pia)
      || held_as(*this, pparticle, e_payload_payload_array, m_ppayloada)
      || held_as(*this, pparticle, e_payload_int64_array, m_pi64a)
      || held_as(*this, pparticle, e_payload_memory, m_pmemory)
      || held_as(*this, pparticle, e_payload_path, m_ppathobject))
   {

      return;

   }

   if (auto ppropertyset = property_set_from_particle(pparticle))
   {

      m_etype = e_payload_property_set;

      m_ppropertyset = ppropertyset;

      return;

   }

   m_etype = e_payload_object;

   m_pparticle = pparticle;

}


void payload::set_reference(bool * pb) { reset(); m_etype = e_payload_bool_reference; m_pb = pb; }
void payload::set_reference(int * pi) { reset(); m_etype = e_payload_int32_reference; m_pi = pi; }
void payload::set_reference(unsigned int * pu) { reset(); m_etype = e_payload_uint32_reference; m_pu = pu; }
void payload::set_reference(long long * pi) { reset(); m_etype = e_payload_int64_reference; m_pi64 = pi; }
void payload::set_reference(unsigned long long * pu) { reset(); m_etype = e_payload_uint64_reference; m_pu64 = pu; }
void payload::set_reference(float * pf) { reset(); m_etype = e_payload_float_reference; m_pf = pf; }
void payload::set_reference(double * pd) { reset(); m_etype = e_payload_double_reference; m_pd = pd; }
void payload::set_reference(::string * pstr) { reset(); m_etype = e_payload_string_reference; m_pstr = pstr; }
void payload::set_reference(::atom * patom) { reset(); m_etype = e_payload_atom_reference; m_patom = patom; }
void payload::set_reference(::veru::time * ptime) { reset(); m_etype = e_payload_time_reference; m_ptime = ptime; }


::string_array & payload::held_string_array() const { return held_object(m_etype, e_payload_string_array, m_pstra); }
::int_array & payload::held_int_array() const { return held_object(m_etype, e_payload_int_array, m_pia); }
::int64_array & payload::held_int64_array() const { return held_object(m_etype, e_payload_int64_array, m_pi64a); }
::payload_array & payload::held_payload_array() const { return held_object(m_etype, e_payload_payload_array, m_ppayloada); }


::particle * payload::as_particle() const
{

   if (m_etype < e_payload_object || m_etype > e_payload_path || ::is_null_address(m_pparticle))
   {

      return nullptr;

   }

   switch (m_etype)
   {
   case e_payload_object: return m_pparticle;
   case e_payload_string_array: return m_pstra;
   case e_payload_int_array: return m_pia;
   case e_payload_payload_array: return m_ppayloada;
   case e_payload_property_set: return property_set_particle(m_ppropertyset);
   case e_payload_int64_array: return m_pi64a;
   case e_payload_memory: return dynamic_cast < ::particle * >(m_pmemory);
   default: return m_ppathobject;
   }

}


::pointer < ::particle > payload::get_particle() const
{

   return ::pointer < ::particle >(as_particle());

}


void payload::run()
{

   if (m_etype == e_payload_object && !::is_null_address(m_pparticle))
   {

      m_pparticle->run();

      return;

   }

   if (m_etype == e_payload_payload_array && !::is_null_address(m_ppayloada))
   {

      for (auto & payload : *m_ppayloada)
      {

         payload.run();

      }

      return;

   }

   throw_wrong_kind();

}
