#pragma once


#include "veru/object/particle.h"
#include "veru/string/string_fwd.h"


class payload;
class property_set;


namespace apex
{


   // The process's audio state as the audio start-up leaves it: audio is present only when
   // both flags are set. Its generic call reaches the audio layer's panes by name.
   class audio_state :
      virtual public ::particle
   {
   public:


      bool m_bAudioA = false;
      bool m_bAudioB = false;


      audio_state();
      ~audio_state() override;


      bool has_audio() const { return m_bAudioA && m_bAudioB; }

      // Runs the operation on the named target; nothing answers it in the apex layer.
      virtual void call_by_name(::payload & payloadResult, const ::scoped_string & scopedstrTarget, const ::scoped_string & scopedstrOperation, const ::property_set & set);


   };


   // The process-wide audio state; null until the audio start-up sets one.
   ::apex::audio_state * audio_flags();
   void set_audio_flags(::apex::audio_state * paudiostate);


} // namespace apex
