#include "veru/veru/veru.h"

// The benchmark executable's process root: the heaps and their pools exist before any benchmark runs.
namespace
{

   ::veru::veru * const g_pveruProcess = new ::veru::veru();

} // namespace
