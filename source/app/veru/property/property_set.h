#pragma once


#include "veru/collection/array.h"
#include "veru/heap/typed_memory.h"
#include "veru/property/holder.h"
#include "veru/property/property.h"
#include "veru/string_array/string_array_fwd.h"


using property_holder_array = ::array < ::holder < ::property >, const ::holder < ::property > &, ::typed::def < ::holder < ::property > >, ::heap::typed_memory < ::holder < ::property >, 3 >, 0x2004 >;


// The ordered dictionary of named values. Additions append; lookups answer the
// first property with an equal key (same kind, then same id or same bytes).
class property_set :
   public ::property_holder_array
{
public:


   property_set() = default;
   property_set(const property_set & set) : ::subparticle(), ::particle(), ::property_holder_array(set) {}
   property_set(property_set && set) noexcept : ::property_holder_array(static_cast < ::property_holder_array && >(set)) {}
   ~property_set() override;


   property_set & operator = (const property_set & set);
   property_set & operator = (property_set && set) noexcept;


   virtual ::particle * source_channel();
   virtual ::string implode_values(const ::scoped_string & scopedstrSeparator) const;


   ::property & property_at(::collection::index i) { return *element_at(i).m_p; }
   const ::property & property_at(::collection::index i) const { return *element_at(i).m_p; }


   ::collection::index find_index(const ::atom & atom, ::collection::index iStart = 0) const;
   ::property * find_property(const ::atom & atom);
   const ::property * find_property(const ::atom & atom) const;
   ::collection::index add_property(const ::atom & atom);
   ::property & get_or_add_property(const ::atom & atom);
   ::property & set_property(const ::atom & atom, const ::payload & payload);
   ::property & get_or_add_by_path(const ::array_non_particle < ::atom > & atoma);
   static bool has_value(const property_set * pset, const ::atom & atom);
   ::string get_string(const ::atom & atom, const ::scoped_string & scopedstrDefault = {}) const;
   ::collection::count erase(const ::atom & atom);
   ::collection::index erase_at(::collection::index iIndex);
   void clear();
   bool contains_all(const property_set & set) const;
   property_set & merge(const property_set * pset);


   // Text forms.
   void set_argument(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue);
   void parse_network_arguments(const ::scoped_string & scopedstr);
   void parse_url_arguments(const ::scoped_string & scopedstr);
   void get_network_arguments(::string & str) const;
   void parse_command_line(const ::scoped_string & scopedstr, ::payload & payloadExtra, ::string & strFirstArgument);
   void parse_ini(const ::scoped_string & scopedstr);
   void parse_key_value_lines(const ::scoped_string & scopedstr);
   ::string_array to_lines() const;
   ::string to_text() const;
   void parse_json(const ::scoped_string & scopedstr);
   void parse_json_object(const char *& pszCursor, const char * pszEnd);
   void write_json(::string & str, bool bMultiLine) const;
   ::string get_network_payload() const;
   ::string implode(const ::scoped_string & scopedstrKeySeparator, const ::scoped_string & scopedstrPairTerminator) const;
   void parse_assignments(const ::string_array & stra);
   ::string expand_variables(const ::scoped_string & scopedstr) const;


protected:


   void merge_property(const ::property & propertySource);
   void merge_into_nested_set(::property & propertyTarget, const ::property & propertySource);
   void add_lines(::string_array & stra, const ::string & strPrefix) const;


};
