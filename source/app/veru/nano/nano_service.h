#pragma once


#include "veru/nano/graphics/graphics.h"
#include "veru/object/particle.h"


// The interfaces of the nano services; their operations and implementations are the
// subsystems' that provide them (components "nano_archive", "nano_graphics", ...).
// The graphics department has a header of its own.
namespace nano
{


   namespace archive { class archive : virtual public ::particle { }; }
   namespace http { class http : virtual public ::particle { }; }
   namespace idn { class idn : virtual public ::particle { }; }
   namespace speech { class speech : virtual public ::particle { }; }


} // namespace nano
