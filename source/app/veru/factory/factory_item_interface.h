#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"


namespace factory
{


   // Makes objects of one concrete class for one interface; every slot here is only an interface.
   class factory_item_interface :
      virtual public ::particle
   {
   public:


      // The interface's key text.
      virtual ::string base_type_name();

      // The concrete class's key text (particle::type_name already names the item's own class).
      virtual ::string implementation_type_name();

      virtual ::pointer < ::particle > __call__create_particle();

      virtual void delete_object(::particle * pparticle);


   };


   // An entry counts as holding an item only when both words of its pointer are set.
   inline bool has_item(const ::pointer < ::factory::factory_item_interface > & pitem)
   {

      return ::is_set(pitem.m_p) && pitem.m_pparticle;

   }


} // namespace factory
