#pragma once


#include "veru/matter/matter.h"


class property;
class property_set;
class exception;
namespace file { class path; }


// A matter with a lazily made property set, text expansion and a per-class settings file.
class property_object :
   virtual public ::matter
{
public:


   ::pointer < ::property_set > m_ppropertyset;


   property_object();
   ~property_object() override;


   virtual void safe_touch_time_stamp(long long iA, long long iB, long long iC);
   virtual void touch_time_stamp(long long iA, long long iB, long long iC);
   virtual bool is_time_stamp_fresh();
   virtual void * property_query_zero();
   virtual void handle_exception(::exception & exception);
   virtual unsigned long long fail_with_status_a();
   virtual unsigned long long fail_with_status_b();
   virtual ::string default_identifier();
   virtual ::file::path default_settings_path();
   virtual bool settings_per_computer();
   virtual void load_settings();
   virtual void save_settings();
   virtual void load_properties(const ::payload & payloadPath);
   virtual void save_properties(const ::payload & payloadPath);
   virtual void expand_in_place(::string & str);
   virtual ::string expand(const ::string & str);
   virtual bool named_flag(long long iA, const char * pszName);
   virtual ::string named_text(long long iResult, const char * pszName);
   virtual bool named_flag_of(long long iA, const ::string & strName);
   virtual ::string named_text_of(long long iResult, const ::string & strName);
   virtual void forward_signal(long long iA, long long iB, long long iC);
   virtual void signal(long long iA, long long iB);
   virtual ::property_object * property_parent();


   void finalize_if_flagged() override;
   long long finalize() override;


   // Creates the set on first use.
   ::property_set & properties();
   ::string property_text(const ::atom & atom, const ::string & strDefault) const;
   bool is_property_true(const ::atom & atom) const;
   ::property & find_or_add_property(const ::atom & atom);


protected:


   unsigned long long fail_with_status(::e_status estatus);


};


// A class name with every "::" turned into "_".
::string identifier_from_class_name(const ::scoped_string & scopedstrClassName);
