#pragma once


struct MESSAGE;


// The operating-system thread message queue; implemented per platform.
namespace os_thread_message
{


   // Makes the calling thread's queue exist before anyone posts to it.
   void create_queue();

   // Lets go of the calling thread's queue at its end.
   void destroy_queue();

   // False when the target thread has no queue (yet).
   bool post(unsigned long long uThreadId, unsigned int uMessage, unsigned long long wparam, long long lparam);

   // The calling thread's queue, any message.
   bool peek(::MESSAGE & message, bool bRemove);

   // Takes the calling thread's first message of the id; the others stay in order.
   bool peek_id(::MESSAGE & message, unsigned int uMessage);

   // Blocking: -1 failure, 0 quit, otherwise 1.
   int get(::MESSAGE & message);

   // True when input arrived within the milliseconds.
   bool wait_input(unsigned int uMilliseconds);

   // Translation and window procedure of a message with a window.
   void translate_and_dispatch(const ::MESSAGE & message);

   void post_quit(int iExitCode);

   unsigned int last_error();


} // namespace os_thread_message
