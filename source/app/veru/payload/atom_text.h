#pragma once


#include "veru/string/string_fwd.h"


class atom;


// The payload's name for the atom's own text form (atom::as_string).
::string atom_text(const ::atom & atom);
