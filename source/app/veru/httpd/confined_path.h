#pragma once


#include "veru/file/path.h"


namespace httpd
{


   // The file under the root that a request path names, or an empty path when the request
   // could leave the root: a ".." segment, a backslash, a colon (drive letters, streams) or a
   // "\\?\" prefix. Empty segments are dropped.
   ::file::path confined_path(const ::file::path & pathRoot, const ::scoped_string & scopedstrRequestPath);


} // namespace httpd
