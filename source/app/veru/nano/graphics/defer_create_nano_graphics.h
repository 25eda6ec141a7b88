#pragma once


#include "veru/object/pointer.h"


class particle;
namespace nano { namespace graphics { class graphics; } }


// Fills an empty reference with the system's nano graphics department; a set one stays.
void defer_create_nano_graphics(::particle * pparticle, ::pointer < ::nano::graphics::graphics > & pgraphics);
