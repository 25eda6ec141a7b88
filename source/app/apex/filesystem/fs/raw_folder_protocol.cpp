#include "apex/filesystem/fs/raw_folder_protocol.h"


namespace fs
{


   ::string raw_folder_protocol::protocol_name()
   {

      return {};

   }


   bool raw_folder_protocol::is_protocol_available()
   {

      return false;

   }


   ::file::path raw_folder_protocol::protocol_path(const ::file::path & path)
   {

      return path;

   }


} // namespace fs
