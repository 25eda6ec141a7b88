#pragma once


#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


namespace platform
{


   // The id without a "(variant)" that follows its "/": "group/name(variant)" gives "group/name".
   ::string cleaned_application_id(const ::scoped_string & scopedstrAppId);

   // The folder holding the executable, every ":" removed: "C:\\x\\y\\app.exe" gives "C\\x\\y".
   ::string installation_record_segment(const ::scoped_string & scopedstrExecutable);

   // The module list's examination: while the list holds 33 lines or more its first 16 go, then
   // the rest is examined; this repeats until an id is found or fewer than 33 lines are left.
   // The function answers the id of one "path|id" line, or -1 when that line does not match.
   ::int64_array examined_module_list(::string_array & straLine, const ::function < long long(const ::string & strPath, long long iProcessIdentifier) > & functionMatch);


} // namespace platform
