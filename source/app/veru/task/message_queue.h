#pragma once


#include "veru/collection/array.h"
#include "veru/object/particle.h"
#include "veru/task/message.h"


class manual_reset_happening;
struct critical_section;


// One thread's queue of framework messages: any thread posts, the owner gets or peeks.
class message_queue :
   virtual public ::particle
{
public:


   ::array_non_particle < ::MESSAGE > m_messagea;
   ::pointer < ::manual_reset_happening > m_phappening;
   long long m_iThreadKey = 0;
   bool m_bQuit = false;
   // A get or peek is running.
   bool m_bInUse = false;
   ::critical_section * m_pcriticalsectionQueue = nullptr;


   message_queue();
   ~message_queue() override;


   // Dropped once the quit message has been taken.
   void post_message(unsigned int uMessage, unsigned long long wparam, const long long & lparam);
   void kick_idle() override;
   // success, success_quit, error_wait_timeout, or error_busy for a second reader.
   ::e_status get_message(::MESSAGE & message, const ::veru::time & timeTimeout);
   // Throws for a second reader.
   bool peek_message(::MESSAGE & message, bool bRemove);


protected:


   // Under the queue's lock: takes the head (the quit message closes the queue).
   bool take_head(::MESSAGE & message, ::e_status & estatus);


};


// Anchor of the per-thread queues: the queue of every thread key.
class task_message_queue :
   virtual public ::particle
{
public:


   task_message_queue() = default;
   ~task_message_queue() override;


   // The key's queue, made on first demand; key 0 throws.
   ::message_queue * get_message_queue(long long iThreadKey);


};


// The process's anchor (the system object keeps it once it exists).
::task_message_queue * process_task_message_queue();
