#include "led_design/document/frame_lock.h"


bool frame_lock::lock()
{

   m_mutex.lock();

   return true;

}


void frame_lock::unlock()
{

   m_mutex.unlock();

}
