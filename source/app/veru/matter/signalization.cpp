#include "veru/matter/signalization.h"


namespace parallelization
{


   signalization::signalization() = default;


   signalization::~signalization() = default;


} // namespace parallelization
