#include "veru/file/file_operation.h"


bool is_link_entry(const ::scoped_string & scopedstrPath)
{

   auto uAttributes = ::file_attributes(scopedstrPath);

   return uAttributes != e_file_attribute_invalid && (uAttributes & e_file_attribute_reparse_point);

}
