#pragma once


// The calling thread gets a message queue and shares input with the thread given (the main
// thread in the form without argument). Nothing is attached when that thread is not known
// yet (id 0) or is the calling thread itself, which the system refuses; a refusal otherwise
// throws an exception without message.
void attach_thread_input_to_thread(unsigned long long uThreadId);
void attach_thread_input_to_main_thread();
