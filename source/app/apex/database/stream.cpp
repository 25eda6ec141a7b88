#include "apex/database/stream.h"


namespace database
{


   stream::stream() = default;


   stream::~stream() = default;


} // namespace database
