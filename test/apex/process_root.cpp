#include "veru/veru/veru.h"

// The test executable's process root, made once before any test runs and kept for the process.
namespace
{

   ::veru::veru * const g_pveruProcess = new ::veru::veru();

} // namespace
