#pragma once


#include "veru/scalar/scalar_source.h"


// One scalar of one source.
class scalar :
   virtual public ::particle
{
public:


   ::pointer < ::scalar_source > m_psource;
   unsigned int m_escalar = 0;


   scalar();
   ~scalar() override;


   virtual double map_scalar_value(double d);
   // The source's value; the default without a source.
   virtual double get_value(double dDefault);
   virtual long long query_scalar();


};
