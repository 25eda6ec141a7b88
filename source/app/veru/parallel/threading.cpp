#include "veru/parallel/threading.h"


namespace parallelization
{


   threading::threading() = default;


   threading::~threading() = default;


} // namespace parallelization
