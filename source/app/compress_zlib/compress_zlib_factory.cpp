#include "compress_zlib/compress.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given ("class": zlib
// declares functions of the same names as the engine interfaces).
void compress_zlib_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::compress_zlib::compress, class ::compress >();

   pfactory->add_factory_item < ::compress_zlib::uncompress, class ::uncompress >();

}
