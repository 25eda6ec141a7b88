#include "apex/filesystem/fs/fs.h"


namespace fs
{


   fs::fs() = default;


   fs::~fs() = default;


} // namespace fs
