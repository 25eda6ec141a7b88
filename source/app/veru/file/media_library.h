#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


// The operating system's media libraries, reached through "image://", "music://" and "video://".
enum enum_media_library : int
{
   e_media_library_none = 0,
   e_media_library_image = 1,
   e_media_library_music = 2,
   e_media_library_video = 3,
};


// The path prefix of the library; empty for any other value.
const char * media_library_prefix(::enum_media_library emedialibrary);


namespace media_library
{


   // An entry of a media library, registered by a platform layer (none of this system's does).
   class item :
      virtual public ::particle
   {
   public:


      virtual ::enum_media_library media_library_kind() = 0;
      virtual ::string identifier() = 0;
      virtual ::string path_text() = 0;
      virtual ::string display_name() = 0;
      virtual ::string file_path() = 0;
      // A MIME type such as "audio/mpeg".
      virtual ::string content_type() = 0;


   };


} // namespace media_library
