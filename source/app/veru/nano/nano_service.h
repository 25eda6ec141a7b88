#pragma once


#include "veru/object/particle.h"


// The interfaces of the five nano services; their operations and implementations are the
// subsystems' that provide them (components "nano_archive", "nano_graphics", ...).
namespace nano
{


   namespace archive { class archive : virtual public ::particle { }; }
   namespace graphics { class graphics : virtual public ::particle { }; }
   namespace http { class http : virtual public ::particle { }; }
   namespace idn { class idn : virtual public ::particle { }; }
   namespace speech { class speech : virtual public ::particle { }; }


} // namespace nano
