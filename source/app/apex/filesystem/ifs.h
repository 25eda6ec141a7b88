#pragma once


#include "apex/filesystem/fs/remote_source.h"


// The remote file system of the user's account ("uifs://") under a root.
class ifs :
   public ::fs::remote_source
{
public:


   explicit ifs(const ::scoped_string & scopedstrRoot);
   ~ifs() override;


};
