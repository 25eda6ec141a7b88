#include "veru/nano/graphics/object.h"


namespace nano
{


   namespace graphics
   {


      object::object() = default;


      object::~object() = default;


      void * object::get_os_data()
      {

         return nullptr;

      }


      void object::update(::nano::graphics::device * pdevice)
      {

      }


   } // namespace graphics


} // namespace nano
