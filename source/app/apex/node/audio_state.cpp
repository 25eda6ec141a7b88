#include "apex/node/audio_state.h"

#include <atomic>


namespace
{


   std::atomic < ::apex::audio_state * > g_paudiostate { nullptr };


} // namespace


namespace apex
{


   audio_state::audio_state() = default;


   audio_state::~audio_state() = default;


   void audio_state::call_by_name(::payload &, const ::scoped_string &, const ::scoped_string &, const ::property_set &)
   {

   }


   ::apex::audio_state * audio_flags()
   {

      return g_paudiostate.load();

   }


   void set_audio_flags(::apex::audio_state * paudiostate)
   {

      g_paudiostate.store(paudiostate);

   }


} // namespace apex
