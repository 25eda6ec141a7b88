#pragma once


#include "apex/system/system.h"


namespace xml { class xml; }
namespace factory { class factory; }


namespace aqua
{


   class audio;
   class audio_mixer;
   class multimedia;


   // The aqua link of the system chain: the XML department, the multimedia components made on
   // demand, and speech routed to the audio component or to the platform's.
   class system :
      virtual public ::apex::system
   {
   public:


      // The application flag pair that asks for audio.
      static constexpr int e_byte_audio = 24;


      ::pointer < ::xml::xml > m_pxml;
      ::pointer < ::aqua::audio > m_paudio;
      ::pointer < ::aqua::multimedia > m_pmultimedia;
      ::pointer < ::aqua::audio_mixer > m_paudiomixer;
      // The aura layer's component; only released here.
      ::pointer < ::particle > m_pparticleAuraComponent;


      system();
      ~system() override;


      // The session of this layer for "apex::session" and the XML department for "xml::xml",
      // each replacing (and releasing) what its entry held.
      static void register_aqua_factory_items(::factory::factory * pfactory);

      virtual bool has_audio();

      // Made, started and set up on first use.
      virtual ::xml::xml * xml();
      // The new department of xml(); null when there is no memory.
      virtual ::pointer < ::xml::xml > allocate_xml();
      // A new department from the factory, replacing the one held: started after its set-up.
      virtual void create_xml();

      // With the application's audio on, the audio component's speech (second text first);
      // otherwise, and when that fails or there is no audio object, the platform's.
      virtual void speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag);
      virtual void platform_speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag);

      // The "audio" library's object, set up and started; a missing library throws.
      virtual void create_audio();
      // Only when the application asks for audio and has none yet; the flag then tells whether it exists.
      virtual void initialize_audio();
      virtual bool is_audio_enabled();
      virtual void create_multimedia();
      virtual void create_audio_mixer();
      // The component "audio_mixer", implementation "mmsystem".
      virtual ::pointer < ::factory::factory > audio_mixer_factory();

      // Made on first use.
      virtual ::aqua::multimedia * multimedia();
      virtual ::aqua::audio_mixer * audio_mixer();
      // Never made here.
      virtual ::aqua::audio * audio();
      virtual ::aqua::multimedia * existing_multimedia();


   protected:


      ::platform::application * application_flags();


   };


} // namespace aqua
