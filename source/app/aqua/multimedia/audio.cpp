#include "aqua/multimedia/audio.h"


namespace aqua
{


   void audio::speak(const ::scoped_string &, const ::scoped_string &, bool, const ::scoped_string &)
   {

   }


   void audio::start_audio()
   {

   }


   void audio_mixer::start_audio_mixer()
   {

   }


   void multimedia::on_system_multimedia(::particle *)
   {

   }


   void multimedia::exit_multimedia()
   {

   }


} // namespace aqua
