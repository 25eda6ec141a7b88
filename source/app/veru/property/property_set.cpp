#include "veru/property/property_set.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/payload/payload_array.h"
#include "veru/status/e_status.h"


property_set::~property_set()
{

}


property_set & property_set::operator = (const property_set & set)
{

   if (this != &set)
   {

      ::property_holder_array::operator = (set);

   }

   return *this;

}


property_set & property_set::operator = (property_set && set) noexcept
{

   ::property_holder_array::operator = (static_cast < ::property_holder_array && >(set));

   return *this;

}


::particle * property_set::source_channel()
{

   auto pproperty = find_property("source_channel");

   if (!pproperty || !pproperty->holds_value())
   {

      return nullptr;

   }

   return pproperty->as_particle();

}


::collection::index property_set::find_index(const ::atom & atom, ::collection::index iStart) const
{

   auto c = get_count();

   for (auto i = iStart < 0 ? 0 : iStart; i < c; i++)
   {

      if (property_at(i).m_atom == atom)
      {

         return i;

      }

   }

   return -1;

}


::property * property_set::find_property(const ::atom & atom)
{

   auto i = find_index(atom);

   return i < 0 ? nullptr : &property_at(i);

}


const ::property * property_set::find_property(const ::atom & atom) const
{

   auto i = find_index(atom);

   return i < 0 ? nullptr : &property_at(i);

}


::collection::index property_set::add_property(const ::atom & atom)
{

   // The property is made first: when it cannot be allocated the set stays as it was.
   ::holder < ::property > holderNew(new ::property(atom));

   auto i = get_count();

   set_size(i + 1);

   element_at(i) = static_cast < ::holder < ::property > && >(holderNew);

   return i;

}


::property & property_set::get_or_add_property(const ::atom & atom)
{

   auto i = find_index(atom);

   if (i < 0)
   {

      i = add_property(atom);

   }

   return property_at(i);

}


::property & property_set::set_property(const ::atom & atom, const ::payload & payload)
{

   auto & property = get_or_add_property(atom);

   property = payload;

   return property;

}


::property & property_set::get_or_add_by_path(const ::array_non_particle < ::atom > & atoma)
{

   if (atoma.is_empty())
   {

      throw ::exception();

   }

   auto pset = this;

   for (::collection::index i = 0; i + 1 < atoma.get_count(); i++)
   {

      pset = &pset->get_or_add_property(atoma[i]).as_property_set();

   }

   return pset->get_or_add_property(atoma.last());

}


bool property_set::has_value(const property_set * pset, const ::atom & atom)
{

   if (!pset)
   {

      return false;

   }

   auto pproperty = pset->find_property(atom);

   return pproperty && pproperty->holds_value();

}


::string property_set::get_string(const ::atom & atom, const ::scoped_string & scopedstrDefault) const
{

   auto pproperty = find_property(atom);

   if (!pproperty)
   {

      return scopedstrDefault;

   }

   return pproperty->get_string();

}


::collection::count property_set::erase(const ::atom & atom)
{

   ::collection::count cErased = 0;

   for (auto i = find_index(atom); i >= 0; i = find_index(atom, i))
   {

      ::property_holder_array::erase(i);

      cErased++;

   }

   return cErased;

}


// The array clamps a negative index to 0 and refuses one past the end, which the
// caller's contract alone would otherwise let through.
::collection::index property_set::erase_at(::collection::index iIndex)
{

   auto iErased = ::property_holder_array::erase(iIndex);

   if (iErased < 0)
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   return iErased;

}


void property_set::clear()
{

   ::property_holder_array::clear();

}


bool property_set::contains_all(const property_set & set) const
{

   for (::collection::index i = 0; i < set.get_count(); i++)
   {

      auto & propertyOther = set.property_at(i);

      auto pproperty = find_property(propertyOther.m_atom);

      if (!pproperty || pproperty->order(propertyOther) != 0)
      {

         return false;

      }

   }

   return true;

}
