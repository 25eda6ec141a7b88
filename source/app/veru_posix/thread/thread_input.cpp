#include "veru/thread/thread_input.h"
#include "veru/thread/os_thread_message.h"


// Threads here share no input state: the calling thread only gets its queue.
void attach_thread_input_to_thread(unsigned long long)
{

   ::os_thread_message::create_queue();

}


void attach_thread_input_to_main_thread()
{

   ::os_thread_message::create_queue();

}
