#include "apex_windows/node/node.h"
#include "apex_windows/node/audio_implementation.h"
#include "apex_windows/node/file_version.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/platform/system.h"


namespace apex_windows
{


   ::string node::get_audio_implementation_name()
   {

      auto pdirectorysystem = node_directory_system();

      auto pfilesystem = node_file_system();

      if (!pdirectorysystem || !pfilesystem)
      {

         return ::apex_windows::audio_implementation_of({});

      }

      // "system/audio.txt" only switches to the user's configuration file; its own text is not read.
      auto bSystemSwitch = pfilesystem->exists(pdirectorysystem->roaming_app_data() / "system/audio.txt");

      auto pathConfiguration = bSystemSwitch
         ? pdirectorysystem->user() / "config/system/audio.txt"
         : pdirectorysystem->application_folder() / "audio.txt";

      return ::apex_windows::audio_implementation_of(pfilesystem->safe_as_string(pathConfiguration));

   }


   ::string node::get_audio_mixer_implementation_name()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->implementation_name("audio_mixer", "mmsystem") : ::string("mmsystem");

   }


   ::string node::get_music_midi_implementation_name()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->implementation_name("music_midi", "mmsystem") : ::string("mmsystem");

   }


   ::string node::get_application_file_version()
   {

      auto strPath = ::apex_windows::module_path_text(nullptr);

      return strPath.is_empty() ? ::string() : ::apex_windows::file_version_text(strPath);

   }


} // namespace apex_windows
