#include "apex/session/session.h"


namespace apex
{


   session::session() = default;


   session::~session() = default;


} // namespace apex
