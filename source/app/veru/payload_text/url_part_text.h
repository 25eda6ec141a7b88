#pragma once


#include "veru/string/string_fwd.h"


namespace url { class url_parts; }


// The URL-decoded text of the record's first range (its root).
::string url_part_decoded_text(const ::url::url_parts & urlparts);

// A view of the record's second range (its scheme), not a copy.
::scoped_string url_part_text(const ::url::url_parts & urlparts);
