#include "apex/filesystem/fs/remote_native.h"


namespace fs
{


   remote_native::remote_native(const ::scoped_string & scopedstrRoot) :
      ::fs::remote_source(scopedstrRoot)
   {

   }


   remote_native::~remote_native() = default;


   bool remote_native::quick_has_sub_folder(const ::file::path &)
   {

      return true;

   }


} // namespace fs
