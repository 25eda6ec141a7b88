#include "regular_expression_pcre2/context.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void regular_expression_pcre2_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::regular_expression_pcre2::context, ::regular_expression::context >();

}
