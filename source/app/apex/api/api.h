#pragma once


#include "veru/object/object.h"


class api_client;
class memory;
class payload;
class property_set;
namespace file { class path; }


// What an API object hands its client while it is still starting.
class api_start_handover :
   virtual public ::object
{
public:


   // Nothing by default: what the hand-over does is the implementation's.
   virtual void on_api_start_handover(::api_client * papiclient, const ::scoped_string & scopedstrRequest, ::property_set & set);


};


// One remote web service, implemented by the "api" component: one implementation per
// service, none built into the program.
class api :
   virtual public ::api_start_handover
{
public:


   bool m_bReady = false;
   bool m_bOwnedByClient = false;
   // Not owned: the client holds this object.
   ::api_client * m_papiclient = nullptr;
   ::string m_strImplementation;
   ::string m_strService;


   api();
   ~api() override;


   virtual void initialize_api(::api_client * papiclient, const ::file::path & pathProfile, const ::scoped_string & scopedstrStart);
   virtual ::string get_account_name();
   virtual void set_profiles_folder(const ::file::path & pathProfiles);
   virtual void defer_start_api();
   // The response of a request: the address and its arguments.
   virtual ::payload get_payload(const ::scoped_string & scopedstrRequest, ::property_set & set);
   virtual ::memory get_memory(const ::scoped_string & scopedstrRequest, ::property_set & set);


};
