#include "veru/http/proxy.h"


namespace http
{


   proxy::proxy() = default;


   proxy::~proxy() = default;


} // namespace http
