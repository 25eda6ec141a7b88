#pragma once


#include "veru/sockets/byte_range.h"
#include "veru/string/string_fwd.h"


namespace httpd
{


   // The ranges of a "range" header, in its order: "unit=first-last,first-,-count". A header
   // that does not split into exactly two pieces at "=" gives none, pieces without exactly one
   // "-" are skipped. A suffix "-count" means the last count bytes of the file.
   ::sockets::byte_range_array byte_ranges_of(const ::scoped_string & scopedstrHeader, long long iFileSize);


} // namespace httpd
