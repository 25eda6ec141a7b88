#pragma once


#include "veru/object/particle.h"


namespace aqua
{


   // The audio component's interface; its library is not part of this program.
   class audio :
      virtual public ::particle
   {
   public:


      virtual void speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, bool bFlag, const ::scoped_string & scopedstrC);
      // Run once, right after creation.
      virtual void start_audio();


   };


   class audio_mixer :
      virtual public ::particle
   {
   public:


      // Run once, right after creation.
      virtual void start_audio_mixer();


   };


   class multimedia :
      virtual public ::particle
   {
   public:


      // Run once, right after creation, with the system.
      virtual void on_system_multimedia(::particle * pparticleSystem);
      virtual void exit_multimedia();


   };


} // namespace aqua
