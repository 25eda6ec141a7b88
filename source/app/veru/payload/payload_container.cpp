#include "veru/payload/payload.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/file/file_path_reader.h"
#include "veru/payload/path_object.h"
#include "veru/payload/payload_array.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/string/range.h"
#include "veru/string_array/string_array.h"


namespace
{


   [[noreturn]] void throw_out_of_bounds()
   {

      throw ::exception(::error_index_out_of_bounds);

   }


   void check_index(long long iIndex, long long iCount)
   {

      if (iIndex < 0 || iIndex >= iCount)
      {

         throw_out_of_bounds();

      }

   }


   // Element i of every source as the element type; a throwing element ends the gathering.
   template < typename ARRAY, typename CONVERT >
   void gather_elements(const ::payload & payload, ARRAY & a, CONVERT convert)
   {

      auto c = payload.get_count();

      try
      {

         for (long long i = 0; i < c; i++)
         {

            a.add(convert(payload.at(i)));

         }

      }
      catch (const ::exception &)
      {

      }

   }


   // Stands the new object in for the payload's holding: built aside, installed at the end.
   template < typename OBJECT >
   OBJECT & install(::payload & payload, ::enum_payload etype, OBJECT * pobject, OBJECT * ::payload::* ppmember)
   {

      payload.reset();

      payload.m_etype = etype;

      payload.*ppmember = pobject;

      return *pobject;

   }


   // An object names a path only when it offers the path reader.
   ::file::path path_of_reader(::particle * pparticle)
   {

      auto preader = ::is_null_address(pparticle) ? nullptr : dynamic_cast < ::file_path_reader * >(pparticle);

      return preader ? preader->get_file_path() : ::file::path();

   }


} // namespace


long long payload::get_count() const
{

   switch (m_etype)
   {
   case e_payload_new:
   case e_payload_null:
   case e_payload_empty_4:
   case e_payload_empty_5:
      return -1;
   default:
      return element_count();
   }

}


long long payload::element_count() const
{

   switch (m_etype)
   {
   case e_payload_new:
   case e_payload_null:
   case e_payload_empty_4:
   case e_payload_empty_5:
      return 0;
   case e_payload_string_array: return ::is_null_address(m_pstra) ? 0 : m_pstra->get_count();
   case e_payload_int_array: return ::is_null_address(m_pia) ? 0 : m_pia->get_count();
   case e_payload_payload_array: return ::is_null_address(m_ppayloada) ? 0 : m_ppayloada->get_count();
   case e_payload_property_set: return property_set_count(m_ppropertyset);
   default: return 1;
   }

}


payload payload::at(long long iIndex) const
{

   switch (m_etype)
   {
   case e_payload_string_array:
   {
      check_index(iIndex, element_count());
      ::payload payload;
      payload.set_reference(&m_pstra->element_at(iIndex));
      return payload;
   }
   case e_payload_int_array:
   {
      check_index(iIndex, element_count());
      ::payload payload;
      payload.set_reference(&m_pia->element_at(iIndex));
      return payload;
   }
   case e_payload_payload_array:
      check_index(iIndex, element_count());
      return m_ppayloada->element_at(iIndex);
   case e_payload_property_set:
      return property_set_element(iIndex);
   default:
      break;
   }

   if (iIndex != 0)
   {

      throw ::exception(::e_status(-2), "index out of bounds");

   }

   return *this;

}


payload payload::property(const ::atom & atom) const
{

   if (m_etype == e_payload_property_set)
   {

      return property_set_property(atom);

   }

   if (atom.is_text() || (m_etype != e_payload_string_array && m_etype != e_payload_int_array && m_etype != e_payload_payload_array))
   {

      return {};

   }

   return at(atom.m_etype < 0 ? (-9223372036854775807LL - 1) : atom.m_iId);

}


bool payload::property_is_true(const ::atom & atom) const
{

   auto payload = property(atom);

   return !payload.is_empty() && payload.is_true();

}


bool & payload::bool_reference()
{

   if (m_etype != e_payload_bool)
   {

      bool b = is_true();

      reset();

      m_etype = e_payload_bool;

      m_b = b;

   }

   return m_b;

}


int & payload::int_reference()
{

   if (m_etype != e_payload_int32)
   {

      int i = as_int();

      reset();

      m_etype = e_payload_int32;

      m_i = i;

   }

   return m_i;

}


::file::path & payload::path_reference()
{

   if (m_etype == e_payload_path && !::is_null_address(m_ppathobject))
   {

      return m_ppathobject->m_path;

   }

   return install(*this, e_payload_path, new ::file::path_object(as_file_path()), &payload::m_ppathobject).m_path;

}


::string_array payload::get_string_array() const
{

   if (m_etype == e_payload_string_array)
   {

      return ::is_null_address(m_pstra) ? ::string_array() : *m_pstra;

   }

   ::string_array stra;

   if (m_etype == e_payload_string)
   {

      stra.add(m_str);

      return stra;

   }

   if (m_etype == e_payload_present)
   {

      stra.add(::string());

      return stra;

   }

   gather_elements(*this, stra, [](const ::payload & payload) { return payload.get_string(); });

   return stra;

}


::payload_array payload::get_payload_array() const
{

   if (m_etype == e_payload_payload_array)
   {

      return ::is_null_address(m_ppayloada) ? ::payload_array() : *m_ppayloada;

   }

   ::payload_array payloada;

   if (is_empty())
   {

      return payloada;

   }

   if (m_etype == e_payload_string_array || m_etype == e_payload_int_array || m_etype == e_payload_property_set)
   {

      auto c = get_count();

      for (long long i = 0; i < c; i++)
      {

         payloada.add(at(i));

      }

      return payloada;

   }

   if (is_true())
   {

      payloada.add(*this);

   }

   return payloada;

}


::string_array & payload::string_array_reference()
{

   if (m_etype == e_payload_string_array)
   {

      if (::is_null_address(m_pstra))
      {

         m_pstra = new ::string_array();

      }

      return *m_pstra;

   }

   return install(*this, e_payload_string_array, new ::string_array(get_string_array()), &payload::m_pstra);

}


::int_array & payload::int_array_reference()
{

   if (m_etype == e_payload_int_array)
   {

      if (::is_null_address(m_pia))
      {

         m_pia = new ::int_array();

      }

      return *m_pia;

   }

   auto pia = new ::int_array();

   gather_elements(*this, *pia, [](const ::payload & payload) { return payload.as_int(); });

   return install(*this, e_payload_int_array, pia, &payload::m_pia);

}


::int64_array & payload::int64_array_reference()
{

   if (m_etype == e_payload_int64_array)
   {

      if (::is_null_address(m_pi64a))
      {

         m_pi64a = new ::int64_array();

      }

      return *m_pi64a;

   }

   auto pi64a = new ::int64_array();

   gather_elements(*this, *pi64a, [](const ::payload & payload) { return payload.as_int64(); });

   return install(*this, e_payload_int64_array, pi64a, &payload::m_pi64a);

}


::payload_array & payload::payload_array_reference()
{

   if (m_etype == e_payload_payload_array)
   {

      if (::is_null_address(m_ppayloada))
      {

         m_ppayloada = new ::payload_array();

      }

      return *m_ppayloada;

   }

   return install(*this, e_payload_payload_array, new ::payload_array(get_payload_array()), &payload::m_ppayloada);

}


::file::path payload::as_file_path() const
{

   switch (m_etype)
   {
   case e_payload_object:
      return path_of_reader(m_pparticle);
   case e_payload_path:
      return ::is_null_address(m_ppathobject) ? ::file::path() : m_ppathobject->m_path;
   case e_payload_property_set:
      break;
   default:
      return ::file::path(as_string());
   }

   ::file::path path;

   if (auto payloadUrl = property("url"); !payloadUrl.is_new())
   {

      path = payloadUrl.as_file_path();

   }
   else if (auto payloadPath = property("path"); !payloadPath.is_new())
   {

      path = payloadPath.as_file_path();

   }

   if (property_is_true("required"))
   {

      path.m_eoption |= ::file::e_option_required;

   }

   if (property_is_true("nocache"))
   {

      path.m_eoption |= ::file::e_option_nocache;

   }

   return path;

}


::url::parsed_url payload::as_parsed_url() const
{

   return ::url::parsed_url(as_file_path());

}
