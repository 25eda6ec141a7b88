#pragma once


#include "veru/object/pointer.h"


namespace file { class file; }


// The operating system's own file::file (not yet opened).
::pointer < ::file::file > new_platform_file();
