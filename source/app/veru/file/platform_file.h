#pragma once


#include "veru/object/pointer.h"


namespace file { class file; }
class particle;


// The operating system's own file::file (not yet opened).
::pointer < ::file::file > new_platform_file();


// The factory's file::file when the initializer's factory map has one, else the platform file;
// initialized with the initializer.
::pointer < ::file::file > create_platform_file(::particle * pparticleInitializer);
