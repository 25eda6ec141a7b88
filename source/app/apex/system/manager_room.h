#pragma once


#include "veru/collection/node_set.h"


class manager;
struct critical_section;


namespace apex
{


   // The system's registry of managers: its own lock over a set of them and a flag. Nothing in
   // this program enters a manager, so a room stays empty.
   class manager_room :
      virtual public ::particle
   {
   public:


      // From the plain system allocator; null when that allocation failed.
      ::critical_section * m_pcriticalsection = nullptr;
      ::node_set < ::make_single < ::single < ::manager * > > > m_managerset;
      bool m_bFlag = false;


      manager_room();
      ~manager_room() override;


   };


} // namespace apex
