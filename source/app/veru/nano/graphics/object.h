#pragma once


#include "veru/object/particle.h"


namespace nano
{


   namespace graphics
   {


      class device;


      // A drawing object whose native object is made for the device of its first use.
      class object :
         virtual public ::particle
      {
      public:


         // While set, the next update makes the native object anew.
         bool m_bModified = true;
         // The object that implements this one; implementations point it at themselves.
         ::nano::graphics::object * m_pobjectImplementation = nullptr;


         object();
         ~object() override;


         virtual void * get_os_data();
         virtual void update(::nano::graphics::device * pdevice);


      };


   } // namespace graphics


} // namespace nano
