#pragma once


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // Symbol and build files that are never loaded: .ilk, .pdb, .lib, .exp (ASCII case ignored).
   bool is_refused_library_extension(const ::scoped_string & scopedstrName);


   // A file name alone: not empty, no '/' or '\', no "..", no ':' (drive or stream). Folders,
   // drive and network prefixes would load code from outside the program's folder.
   bool is_bare_library_name(const ::scoped_string & scopedstrName);


   // The file to load: a name with a '.' that names an existing file stays; a name ending in the
   // library suffix stays; any other name gets the suffix.
   ::string library_file_name(const ::scoped_string & scopedstrName, const char * pszLowerSuffix, bool bExistsAsGiven);


} // namespace operating_system
