#include "veru/http/context.h"


namespace http
{


   context::context() = default;


   context::~context() = default;


} // namespace http
