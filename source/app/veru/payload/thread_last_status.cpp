#include "veru/payload/thread_last_status.h"


namespace
{


   thread_local long long t_iLastStatus = 0;


} // namespace


::e_status thread_last_status()
{

   return ::e_status(t_iLastStatus);

}


void set_thread_last_status(::e_status estatus)
{

   t_iLastStatus = estatus.as_i64();

}
