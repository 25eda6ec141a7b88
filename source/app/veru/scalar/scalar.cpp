#include "veru/scalar/scalar.h"


scalar::scalar() = default;


scalar::~scalar() = default;


double scalar::map_scalar_value(double d)
{

   return d;

}


long long scalar::query_scalar()
{

   return 0;

}


double scalar::get_value(double dDefault)
{

   if (!m_psource)
   {

      return dDefault;

   }

   return ::number::as_double(m_psource->get_scalar(m_escalar));

}
