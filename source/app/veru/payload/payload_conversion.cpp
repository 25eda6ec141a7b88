#include "veru/payload/payload.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/factory/type_key.h"
#include "veru/memory/memory.h"
#include "veru/message/enum_check.h"
#include "veru/payload/atom_text.h"
#include "veru/payload/decimal_text.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/payload/path_object.h"
#include "veru/payload/payload_array.h"
#include "veru/string/number_text.h"
#include "veru/string/range.h"
#include "veru/string_array/string_array.h"


namespace
{


   // The number a payload holds or refers to, as the widest type of its family;
   // false for a kind that is no integer or floating number.
   bool held_integer(const ::payload & payload, long long & i, unsigned long long & u, bool & bUnsigned)
   {

      auto etype = payload.m_etype;

      bool bReference = etype >= e_payload_bool_reference && etype <= e_payload_uint64_reference;

      if (bReference && ::is_null_address(payload.m_pb))
      {

         i = 0; u = 0; bUnsigned = false;

         return true;

      }

      auto eBase = bReference ? (::enum_payload) (etype - e_payload_reference) : etype;

      const void * p = bReference ? (const void *) payload.m_pb : (const void *) &payload.m_b;

      bUnsigned = false;

      switch (eBase)
      {
      case e_payload_bool: i = *(const bool *) p ? 1 : 0; break;
      case e_payload_int8: i = *(const signed char *) p; break;
      case e_payload_uint8: i = *(const unsigned char *) p; break;
      case e_payload_int16: i = *(const short *) p; break;
      case e_payload_uint16: i = *(const unsigned short *) p; break;
      case e_payload_int32: i = *(const int *) p; break;
      case e_payload_uint32: i = *(const unsigned int *) p; break;
      case e_payload_int64: i = *(const long long *) p; break;
      case e_payload_uint64: u = *(const unsigned long long *) p; i = (long long) u; bUnsigned = true; return true;
      default: return false;
      }

      u = (unsigned long long) i;

      return true;

   }


   // A truth value is no number: the number conversions give 0 or their default for it.
   bool held_number_integer(const ::payload & payload, long long & i, unsigned long long & u, bool & bUnsigned)
   {

      if (payload.m_etype == e_payload_bool || payload.m_etype == e_payload_bool_reference)
      {

         return false;

      }

      return held_integer(payload, i, u, bUnsigned);

   }


   bool held_floating(const ::payload & payload, double & d)
   {

      switch (payload.m_etype)
      {
      case e_payload_float: d = payload.m_f; return true;
      case e_payload_double: d = payload.m_d; return true;
      case e_payload_float_reference: d = ::is_null_address(payload.m_pf) ? 0.0 : *payload.m_pf; return true;
      case e_payload_double_reference: d = ::is_null_address(payload.m_pd) ? 0.0 : *payload.m_pd; return true;
      default: return false;
      }

   }


   // The text of a string or string reference kind; false for other kinds.
   bool held_text(const ::payload & payload, ::scoped_string & scopedstr)
   {

      if (payload.m_etype == e_payload_string)
      {

         scopedstr = ::scoped_string(payload.m_str);

         return true;

      }

      if (payload.m_etype == e_payload_string_reference)
      {

         scopedstr = ::is_null_address(payload.m_pstr) ? ::scoped_string() : ::scoped_string(*payload.m_pstr);

         return true;

      }

      return false;

   }


   const ::atom * held_atom(const ::payload & payload)
   {

      if (payload.m_etype == e_payload_atom)
      {

         return &payload.m_atom;

      }

      if (payload.m_etype == e_payload_atom_reference && !::is_null_address(payload.m_patom))
      {

         return payload.m_patom;

      }

      return nullptr;

   }


   // A narrow integer: integers keep their low bits, floating numbers and texts truncate saturated.
   template < typename INTEGER >
   INTEGER as_narrow(const ::payload & payload, INTEGER (* pfnText)(const ::scoped_string &))
   {

      long long i = 0;

      unsigned long long u = 0;

      bool bUnsigned = false;

      if (held_number_integer(payload, i, u, bUnsigned))
      {

         return bUnsigned ? ::narrow_number < INTEGER >(u) : ::narrow_number < INTEGER >(i);

      }

      double d = 0.0;

      if (held_floating(payload, d))
      {

         return ::narrow_number < INTEGER >(d);

      }

      ::scoped_string scopedstr;

      if (held_text(payload, scopedstr))
      {

         return pfnText(scopedstr);

      }

      return 0;

   }


   template < typename INTEGER >
   INTEGER from_decimal_text(const ::scoped_string & scopedstr)
   {

      return ::narrow_number < INTEGER >(::decimal_text_to_double(scopedstr));

   }


   ::string range_text(const char * pszBegin, const char * pszEnd)
   {

      if (::is_null_address(pszBegin) || ::is_null_address(pszEnd) || pszEnd <= pszBegin)
      {

         return {};

      }

      return ::string(pszBegin, pszEnd - pszBegin);

   }


   bool equals_ci(const ::scoped_string & scopedstr, const char * psz)
   {

      return ::string::equals_ci_c_string(scopedstr, psz);

   }


   bool is_false_text(const ::scoped_string & scopedstr)
   {

      return scopedstr.is_empty() || equals_ci(scopedstr, "no") || equals_ci(scopedstr, "false") || ::string::equals_c_string(scopedstr, "0");

   }


   long long container_count(const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_string_array: return ::is_null_address(payload.m_pstra) ? 0 : payload.m_pstra->get_count();
      case e_payload_int_array: return ::is_null_address(payload.m_pia) ? 0 : payload.m_pia->get_count();
      case e_payload_payload_array: return ::is_null_address(payload.m_ppayloada) ? 0 : payload.m_ppayloada->get_count();
      case e_payload_int64_array: return ::is_null_address(payload.m_pi64a) ? 0 : payload.m_pi64a->get_count();
      case e_payload_memory: return ::is_null_address(payload.m_pmemory) ? 0 : payload.m_pmemory->size();
      case e_payload_path: return ::is_null_address(payload.m_ppathobject) ? 0 : payload.m_ppathobject->m_path.length();
      default: return -1;
      }

   }


} // namespace


unsigned char payload::as_byte() const
{

   return as_narrow < unsigned char >(*this, from_decimal_text < unsigned char >);

}


short payload::as_short() const
{

   return as_narrow < short >(*this, from_decimal_text < short >);

}


int payload::as_int() const
{

   if (auto patom = held_atom(*this))
   {

      if (patom->is_integer() && patom->m_etype >= 0 && patom->m_iId >= -2147483648LL && patom->m_iId <= 2147483647LL)
      {

         return (int) patom->m_iId;

      }

      throw ::exception(::e_status(-2), "::payload contains atom that does not fit 32 bit integer");

   }

   return as_narrow < int >(*this, ::leading_int32);

}


unsigned int payload::as_uint() const
{

   return as_narrow < unsigned int >(*this, ::leading_uint32);

}


long long payload::as_int64() const
{

   if (auto patom = held_atom(*this))
   {

      return patom->is_integer() && patom->m_etype >= 0 ? patom->m_iId : (-9223372036854775807LL - 1);

   }

   return as_narrow < long long >(*this, ::leading_int64);

}


unsigned long long payload::as_uint64() const
{

   return as_narrow < unsigned long long >(*this, ::leading_uint64);

}


float payload::as_float(float fDefault) const
{

   return (float) as_double((double) fDefault);

}


double payload::as_double(double dDefault) const
{

   double d = 0.0;

   if (held_floating(*this, d))
   {

      return d;

   }

   long long i = 0;

   unsigned long long u = 0;

   bool bUnsigned = false;

   if (held_number_integer(*this, i, u, bUnsigned))
   {

      return bUnsigned ? (double) u : (double) i;

   }

   ::scoped_string scopedstr;

   if (held_text(*this, scopedstr))
   {

      return ::decimal_text_to_double(scopedstr);

   }

   return dDefault;

}


::string payload::as_string(const ::scoped_string & scopedstrDefault) const
{

   switch (m_etype)
   {
   case e_payload_string: return m_str;
   case e_payload_string_reference: return ::is_null_address(m_pstr) ? ::string() : *m_pstr;
   case e_payload_null: return ::string(scopedstrDefault);
   case e_payload_atom: return ::atom_text(m_atom);
   case e_payload_atom_reference: return ::is_null_address(m_patom) ? ::string() : ::atom_text(*m_patom);
   case e_payload_range: return range_text(m_range.m_pszBegin, m_range.m_pszEnd);
   case e_payload_string_array: return ::is_null_address(m_pstra) ? ::string() : m_pstra->join("");
   case e_payload_property_set: return property_set_text();
   case e_payload_path: return ::is_null_address(m_ppathobject) ? ::string() : ::string(m_ppathobject->m_path);
   default: break;
   }

   long long i = 0;

   unsigned long long u = 0;

   bool bUnsigned = false;

   if (held_integer(*this, i, u, bUnsigned))
   {

      ::string str;

      str.format(bUnsigned ? "%llu" : "%lld", bUnsigned ? u : (unsigned long long) i);

      return str;

   }

   double d = 0.0;

   if (held_floating(*this, d))
   {

      return ::number_text(d);

   }

   if (auto pparticle = as_particle())
   {

      return ::type_name_to_string(pparticle->type_name());

   }

   return {};

}


::atom payload::as_atom(const ::atom & atomDefault) const
{

   if (auto patom = held_atom(*this))
   {

      return *patom;

   }

   long long i = 0;

   unsigned long long u = 0;

   bool bUnsigned = false;

   if (m_etype < e_payload_reference && held_number_integer(*this, i, u, bUnsigned))
   {

      return ::atom(0, i);

   }

   switch (m_etype)
   {
   case e_payload_float: return ::atom(::number_text((double) m_f));
   case e_payload_double: return ::atom(::number_text(m_d));
   case e_payload_string: return ::atom(m_str);
   case e_payload_string_reference: return ::is_null_address(m_pstr) ? ::atom(::string()) : ::atom(*m_pstr);
   default: return atomDefault;
   }

}


::user::enum_check payload::as_check() const
{

   auto patom = held_atom(*this);

   if (!patom || patom->m_etype != ::user::e_atom_check)
   {

      return ::user::e_check_undefined;

   }

   return (::user::enum_check) patom->m_iId;

}


bool payload::is_true() const
{

   if (m_etype == e_payload_present)
   {

      return true;

   }

   if (auto patom = held_atom(*this))
   {

      if (patom->m_etype == e_atom_null || patom->m_etype == e_atom_empty)
      {

         return false;

      }

      if (patom->is_text())
      {

         return patom->has_text();

      }

      if (patom->m_etype == 14)
      {

         return patom->m_iId == 2;

      }

      if (patom->m_etype == 15)
      {

         return patom->m_iId >= 0;

      }

      return patom->m_iId != 0;

   }

   ::scoped_string scopedstr;

   if (held_text(*this, scopedstr))
   {

      return !is_false_text(scopedstr);

   }

   long long i = 0;

   unsigned long long u = 0;

   bool bUnsigned = false;

   if (held_integer(*this, i, u, bUnsigned))
   {

      return i != 0;

   }

   double d = 0.0;

   if (held_floating(*this, d))
   {

      return d != 0.0;

   }

   return false;

}


bool payload::is_false() const
{

   if (m_etype >= e_payload_nothing && m_etype <= e_payload_no_rank)
   {

      return false;

   }

   long long i = 0;

   unsigned long long u = 0;

   bool bUnsigned = false;

   if (held_integer(*this, i, u, bUnsigned))
   {

      return i == 0;

   }

   double d = 0.0;

   if (held_floating(*this, d))
   {

      return d == 0.0;

   }

   ::scoped_string scopedstr;

   if (held_text(*this, scopedstr))
   {

      return is_false_text(scopedstr);

   }

   switch (m_etype)
   {
   case e_payload_value64_a:
   case e_payload_value64_b:
      return m_u64 == 0;
   case e_payload_value32:
      return m_u == 0;
   case e_payload_range2:
      return ::is_null_address(m_range.m_pszBegin) || m_range.m_pszEnd <= m_range.m_pszBegin || *m_range.m_pszBegin == '\0';
   case e_payload_time:
      return m_time.m_iSecond < 0 || (m_time.m_iSecond == 0 && m_time.m_iNanosecond <= 0);
   case e_payload_time_reference:
      return ::is_null_address(m_ptime) || m_ptime->m_iSecond < 0 || (m_ptime->m_iSecond == 0 && m_ptime->m_iNanosecond <= 0);
   case e_payload_atom:
   case e_payload_atom_reference:
   {
      auto patom = held_atom(*this);
      if (!patom || patom->m_etype == e_atom_null || patom->m_etype == e_atom_empty)
      {
         return true;
      }
      if (!patom->is_text())
      {
         return patom->m_etype == 0 && patom->m_iId == 0;
      }
      auto str = patom->as_string();
      return equals_ci(str, "false") || equals_ci(str, "no") || ::string::equals_c_string(str, "0");
   }
   case e_payload_hls:
      return m_hls.m_dLightness == 0.0;
   case e_payload_object:
      return ::is_null_address(m_pparticle);
   case e_payload_property_set:
      return ::is_null_address(m_ppropertyset) || property_set_count(m_ppropertyset) <= 0;
   case e_payload_object_2008:
      return false;
   default:
      break;
   }

   auto c = container_count(*this);

   if (c >= 0)
   {

      return c == 0;

   }

   throw ::exception(::e_status(-2), "payload::is_false: kind without a falsehood");

}


bool payload::is_empty() const
{

   switch (m_etype)
   {
   case e_payload_new:
   case e_payload_null:
   case e_payload_empty_4:
   case e_payload_empty_5:
      return true;
   case e_payload_string:
      return m_str.is_empty();
   case e_payload_atom:
   case e_payload_atom_reference:
   {
      auto patom = held_atom(*this);
      return !patom || patom->m_etype == e_atom_null || patom->m_etype == e_atom_empty || (patom->is_text() && !patom->has_text());
   }
   case e_payload_object:
      return ::is_null_address(m_pparticle);
   case e_payload_property_set:
      return ::is_null_address(m_ppropertyset) || property_set_count(m_ppropertyset) <= 0;
   default:
      break;
   }

   return container_count(*this) == 0;

}


bool payload::is_set() const
{

   switch (m_etype)
   {
   case e_payload_string:
      return !m_str.is_empty();
   case e_payload_atom:
   case e_payload_atom_reference:
   {
      auto patom = held_atom(*this);
      return patom && patom->is_text() && patom->has_text();
   }
   case e_payload_object:
      return !::is_null_address(m_pparticle);
   case e_payload_int32:
   case e_payload_uint32:
   case e_payload_int64:
   case e_payload_uint64:
   case e_payload_double:
      return true;
   case e_payload_property_set:
      return !::is_null_address(m_ppropertyset) && property_set_count(m_ppropertyset) > 0;
   default:
      break;
   }

   return container_count(*this) > 0;

}
