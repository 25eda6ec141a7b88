#include "veru/payload/payload.h"

#include "veru/exception/exception.h"
#include "veru/payload/payload_array.h"
#include "veru/property/property_set.h"
#include "veru/string/range.h"


::subparticle * payload::property_set_subparticle(::property_set * ppropertyset)
{

   return ppropertyset;

}


::particle * payload::property_set_particle(::property_set * ppropertyset)
{

   return ppropertyset;

}


::property_set * payload::property_set_from_particle(::particle * pparticle)
{

   return dynamic_cast < ::property_set * >(pparticle);

}


long long payload::property_set_count(const ::property_set * ppropertyset)
{

   return ::is_null_address(ppropertyset) ? 0 : ppropertyset->get_count();

}


payload payload::property_set_element(long long iIndex) const
{

   if (iIndex < 0 || iIndex >= property_set_count(m_ppropertyset))
   {

      throw ::exception(::error_index_out_of_bounds);

   }

   return static_cast < const ::payload & >(m_ppropertyset->property_at(iIndex));

}


payload payload::property_set_property(const ::atom & atom) const
{

   if (::is_null_address(m_ppropertyset))
   {

      return {};

   }

   auto pproperty = m_ppropertyset->find_property(atom);

   if (!pproperty)
   {

      return {};

   }

   return static_cast < const ::payload & >(*pproperty);

}


::string payload::property_set_text() const
{

   if (::is_null_address(m_ppropertyset))
   {

      return {};

   }

   return m_ppropertyset->get_network_payload();

}


void payload::share_property_set(::property_set * ppropertyset)
{

   if (::is_null_address(ppropertyset))
   {

      reset();

      m_etype = e_payload_property_set;

      return;

   }

   if (m_etype == e_payload_property_set && m_ppropertyset == ppropertyset)
   {

      return;

   }

   ppropertyset->increment_reference_count();

   reset();

   m_etype = e_payload_property_set;

   m_ppropertyset = ppropertyset;

}


::property_set & payload::held_property_set() const
{

   if (m_etype != e_payload_property_set || ::is_null_address(m_ppropertyset))
   {

      throw ::exception(::e_status(-2));

   }

   return *m_ppropertyset;

}


void payload::assign_property_set(const ::property_set & propertyset)
{

   if (m_etype == e_payload_property_set && !::is_null_address(m_ppropertyset))
   {

      if (m_ppropertyset != &propertyset)
      {

         *m_ppropertyset = propertyset;

      }

      return;

   }

   auto ppropertyset = new ::property_set(propertyset);

   reset();

   m_etype = e_payload_property_set;

   m_ppropertyset = ppropertyset;

}


::property_set payload::get_property_set() const
{

   if (m_etype == e_payload_property_set)
   {

      return ::is_null_address(m_ppropertyset) ? ::property_set() : *m_ppropertyset;

   }

   ::property_set propertyset;

   if (is_empty())
   {

      return propertyset;

   }

   if (m_etype == e_payload_string_array || m_etype == e_payload_int_array || m_etype == e_payload_payload_array)
   {

      auto c = get_count();

      for (long long i = 0; i < c; i++)
      {

         propertyset.property_at(propertyset.add_property(::atom(0, i))) = at(i);

      }

      return propertyset;

   }

   if (is_true())
   {

      propertyset.property_at(propertyset.add_property(::atom(0, 0))) = *this;

   }

   return propertyset;

}


::property_set & payload::as_property_set()
{

   if (m_etype == e_payload_property_set)
   {

      if (::is_null_address(m_ppropertyset))
      {

         m_ppropertyset = new ::property_set();

      }

      return *m_ppropertyset;

   }

   // Built aside, installed at the end: a throwing step leaves the payload as it was.
   auto ppropertyset = new ::property_set(get_property_set());

   reset();

   m_etype = e_payload_property_set;

   m_ppropertyset = ppropertyset;

   return *ppropertyset;

}


payload & payload::property_at(const ::atom & atom)
{

   if (m_etype != e_payload_property_set)
   {

      auto & propertyset = as_property_set();

      // A converted set holds index keys only, so a text key cannot be there yet.
      if (atom.is_text())
      {

         return propertyset.property_at(propertyset.add_property(atom));

      }

      return propertyset.get_or_add_property(atom);

   }

   return as_property_set().get_or_add_property(atom);

}


payload & payload::property_at_name(const char * pszName)
{

   return property_at(::atom(pszName));

}
