#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace aqua
{


   // An object that keeps what it makes: the application's defer_get asks it to make its product
   // only while it holds none.
   class product_source :
      virtual public ::particle
   {
   public:


      ::pointer < ::particle > m_pparticleProduct;


      // Makes nothing at this layer.
      virtual void produce(::aqua::product_source * pproductsource, long long iA, long long iB);


   };


} // namespace aqua
