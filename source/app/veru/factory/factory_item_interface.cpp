#include "veru/factory/factory_item.h"
#include "veru/factory/factory_item_interface.h"

#include "veru/exception/interface_only.h"
#include "veru/exception/resource_exception.h"

#include <cstring>


namespace factory
{


   ::string factory_item_interface::base_type_name()
   {

      throw ::interface_only();

   }


   ::string factory_item_interface::implementation_type_name()
   {

      throw ::interface_only();

   }


   ::pointer < ::particle > factory_item_interface::__call__create_particle()
   {

      throw ::interface_only();

   }


   void factory_item_interface::delete_object(::particle * pparticle)
   {

      throw ::interface_only();

   }


} // namespace factory


namespace factory
{


   void zero_fill(void * pStorage, ::size_t iSize)
   {

      ::memset(pStorage, 0, iSize);

   }


   void throw_not_of_base_type()
   {

      throw ::resource_exception("OBJECT * p is not of type T (pointer < T >).");

   }


} // namespace factory
