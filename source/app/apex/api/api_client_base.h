#pragma once


#include "veru/collection/pair_map.h"
#include "veru/file/path.h"
#include "veru/object/object.h"


class api;


// Makes API objects from the "api" component's implementations and keeps per-account
// profiles in folders below the context's base folder.
class api_client_base :
   virtual public ::object
{
public:


   // Made and let go with the client; nothing reads or fills it yet.
   ::pair_map < ::string, ::pointer < ::api > > m_mapapi;
   ::file::path m_pathProfiles;


   api_client_base();
   ~api_client_base() override;


   // A new profile folder "new_profile_<n>" (the first n not yet a folder) opened; its
   // account name comes back in strName.
   virtual ::pointer < ::api > create_profile(::string & strName, const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrStart);
   // Null when the API's deferred start fails; throws when its initialise does.
   virtual ::pointer < ::api > open_profile(const ::file::path & pathProfile, const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrStart);
   // Only from an implementation built into the program: downloaded libraries are never loaded.
   virtual ::pointer < ::api > create_api(const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService);


protected:


   // The folder that the context's directory gives for an empty sub-path.
   ::file::path context_base_folder();
   void defer_profiles_folder(const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService);


};
