#include "veru/channel/channel_lock.h"
#include "veru/heap/critical_section.h"


namespace
{


   ::critical_section * new_channel_critical_section()
   {

      ::critical_section * pcriticalsection = nullptr;

      ::new_critical_section(&pcriticalsection);

      return pcriticalsection;

   }


} // namespace


::critical_section ** channel_critical_section()
{

   // Lives as long as the process: channels of static objects route until the very end.
   static ::critical_section * s_pcriticalsection = new_channel_critical_section();

   return &s_pcriticalsection;

}
