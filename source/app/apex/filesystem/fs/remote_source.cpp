#include "apex/filesystem/fs/remote_source.h"


namespace fs
{


   remote_source::remote_source(const ::scoped_string & scopedstrRoot) :
      m_strRoot(scopedstrRoot)
   {

   }


   remote_source::~remote_source() = default;


   // The services offer no move: saying it was done would lose the document at its new name.
   bool remote_source::move_file(const ::file::path &, const ::file::path &)
   {

      return false;

   }


   bool remote_source::is_local(const ::file::path &)
   {

      return false;

   }


} // namespace fs
