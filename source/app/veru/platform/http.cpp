#include "veru/platform/http.h"


namespace platform
{


   http::http() = default;


   http::~http() = default;


} // namespace platform
