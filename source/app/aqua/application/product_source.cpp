#include "aqua/application/product_source.h"


namespace aqua
{


   void product_source::produce(::aqua::product_source *, long long, long long)
   {

   }


} // namespace aqua
