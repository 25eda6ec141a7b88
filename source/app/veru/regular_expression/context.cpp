#include "veru/regular_expression/context.h"
#include "veru/regular_expression/regular_expression.h"
#include "veru/exception/interface_only.h"


namespace regular_expression
{


   context::context()
   {

   }


   context::~context()
   {

   }


   ::pointer < ::regular_expression::regular_expression > context::compile(const ::scoped_string & scopedstrPattern)
   {

      throw ::interface_only();

   }


} // namespace regular_expression
