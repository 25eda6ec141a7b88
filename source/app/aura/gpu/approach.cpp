#include "aura/gpu/approach.h"


namespace gpu
{


   approach::approach() = default;


   approach::~approach() = default;


   void approach::start_gpu_approach()
   {

   }


} // namespace gpu
