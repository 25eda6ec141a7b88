#pragma once


#include "veru/string/string.h"


namespace platform
{


   // The node's names of the single-instance mutexes: ".", "-" and "/" of the base become "_",
   // the identifier is kept as given.
   // "/", "-" and "." as "_".
   ::string mutex_name_text(const ::scoped_string & scopedstr);
   ::string local_mutex_name(const ::scoped_string & scopedstrBase);
   ::string local_id_mutex_name(const ::scoped_string & scopedstrBase, const ::scoped_string & scopedstrIdentifier);
   ::string global_mutex_name(const ::scoped_string & scopedstrBase);
   ::string global_id_mutex_name(const ::scoped_string & scopedstrBase, const ::scoped_string & scopedstrIdentifier);


} // namespace platform
