#include "veru/payload/atom_text.h"

#include "veru/atom/atom.h"


::string atom_text(const ::atom & atom)
{

   return atom.as_string();

}
