#include "veru/compress/compress.h"


compress::~compress()
{

}


uncompress::~uncompress()
{

}
