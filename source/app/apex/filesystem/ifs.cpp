#include "apex/filesystem/ifs.h"


ifs::ifs(const ::scoped_string & scopedstrRoot) :
   ::fs::remote_source(scopedstrRoot)
{

}


ifs::~ifs() = default;
