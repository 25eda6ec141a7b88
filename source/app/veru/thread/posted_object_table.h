#pragma once


#include "veru/object/pointer.h"


// Objects posted between threads of this process: the message carries a token,
// never the pointer, so a post from another process cannot name an object.
namespace posted_object_table
{


   // Holds a reference until taken; tokens are never reused.
   long long add(::particle * pparticle);

   // Null for a token that is not live (forged, or already taken).
   ::pointer < ::particle > take(long long iToken);


} // namespace posted_object_table
