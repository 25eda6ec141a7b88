#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/component/component_implementation.h"
#include "veru/string_array/string_array.h"
#include "veru/trace/source.h"


struct critical_section;
namespace file { class path_array; }
namespace user { class interaction; }


// A named, replaceable service and the implementations known for it: listed by the
// component-implementation service, found as library files, or kept by the derived class.
// Implementation objects are made through the implementation's factory and kept.
class component :
   public ::source
{
public:


   ::string m_strName;
   ::string m_strComponentPath;
   ::string_array m_straAllImplementations;
   ::string_array m_straListedImplementations;
   ::string_array m_straFoundImplementations;
   ::string_array m_straDerivedImplementations;
   ::string_array m_straListedValues;
   ::pair_map < ::string, ::pointer < ::component_implementation > > m_mapimplementation;
   // Guards the lists (stands in for the synchronization object until mutexes exist).
   ::critical_section * m_pcriticalsection = nullptr;


   component();
   ~component() override;


   virtual void refresh();
   virtual void fetch_listed_implementations();
   virtual void find_local_implementations();
   virtual void fill_derived_implementations();
   // Left to the derived components, as the derived list is.
   virtual void derived_component_operation();
   virtual bool has_implementation(const ::scoped_string & scopedstrName);
   virtual bool has_found_implementation(const ::scoped_string & scopedstrName);
   virtual bool has_listed_implementation(const ::scoped_string & scopedstrName);
   virtual bool has_derived_implementation(const ::scoped_string & scopedstrName);
   // The name, as it is, in the enabled (derived) list.
   virtual bool is_implementation_enabled(const ::scoped_string & scopedstrName);
   // Fills the parent with the component's form; the user layer's components have one.
   virtual void _001CreateForm(::user::interaction * puserinteractionParent);
   // The second column for a listed name stored in lower case.
   virtual ::string listed_value(const ::scoped_string & scopedstrName);
   // Made on first request and kept; null when no factory is found.
   virtual ::component_implementation * get_implementation(const ::scoped_string & scopedstrName);
   virtual ::pointer < ::component_implementation > create_implementation(const ::scoped_string & scopedstrName);
   virtual ::pointer_array < ::component_implementation > derived_implementation_objects();


   // The service's answer: each line "name=value" with a valid name is listed; others are ignored.
   void add_listed_lines(const ::scoped_string & scopedstrLines);

   // The scanned folder's files: "<component>_<implementation><suffix>" adds the implementation.
   void add_found_implementations(const ::file::path_array & patha, const ::scoped_string & scopedstrSuffix);


protected:


   bool contains_lower_case(const ::string_array & stra, const ::scoped_string & scopedstrName);


};
