#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pointer_array.h"
#include "veru/scalar/number.h"


// Produces numeric quantities by kind: answers their bounds and value, accepts values within
// the bounds and tells its listeners of each accepted one.
class scalar_source :
   virtual public ::particle
{
public:


   class listener :
      virtual public ::particle
   {
   public:


      virtual long long on_set_scalar(::scalar_source * psource, unsigned int escalar, ::number number, int iFlag);


   };


   ::pointer_array < ::scalar_source::listener > m_listenera;
   ::atom m_atomScalarSource;


   scalar_source();
   ~scalar_source() override;


   virtual long long on_set_scalar(unsigned int escalar, ::number number, int iFlag);
   virtual ::number get_scalar_minimum(unsigned int escalar);
   virtual ::number get_scalar(unsigned int escalar);
   virtual ::number get_scalar_maximum(unsigned int escalar);


   // False, with nobody told, for a value outside the bounds; a listener that throws does not
   // stop the others.
   bool set_scalar(unsigned int escalar, const ::number & number);


   // -1, 0 or 1; integers are compared by their values, unsigned ones as unsigned.
   static int compare_to_bound(const ::number & number, const ::number & numberBound, bool * pbCompared);


};
