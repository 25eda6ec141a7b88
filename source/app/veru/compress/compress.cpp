#include "veru/compress/compress.h"

#include "veru/exception/interface_only.h"


compress::~compress()
{

}


void compress::transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function)
{

   throw ::interface_only("this is an interface");

}


uncompress::~uncompress()
{

}


void uncompress::transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function)
{

   throw ::interface_only("this is an interface");

}
