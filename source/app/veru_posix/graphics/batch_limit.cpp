#include "veru/graphics/batch_limit.h"


int set_thread_drawing_batch_limit(int)
{

   return 0;

}


int thread_drawing_batch_limit()
{

   return 0;

}
