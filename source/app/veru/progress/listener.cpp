#include "veru/progress/listener.h"


namespace progress
{


   void listener::on_progress(double)
   {

   }


} // namespace progress
