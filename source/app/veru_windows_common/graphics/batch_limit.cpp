#include "veru/graphics/batch_limit.h"

#include <windows.h>


int set_thread_drawing_batch_limit(int iLimit)
{

   return (int) ::GdiSetBatchLimit((DWORD) iLimit);

}


int thread_drawing_batch_limit()
{

   return (int) ::GdiGetBatchLimit();

}
