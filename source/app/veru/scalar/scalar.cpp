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
