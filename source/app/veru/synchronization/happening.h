#pragma once


#include "veru/synchronization/notify_lock_notifier.h"


// The framework's event: a manual-reset operating-system event that any thread
// sets, resets and waits on. Once set it stays set until reset.
class happening :
   virtual public ::notify_lock_notifier
{
public:


   // Unique in the process, from 1, in order of construction.
   int m_iSerial = 0;
   // Never null after construction.
   void * m_hEvent = nullptr;


   // A non-empty name joins the process's event of that name. Throws exception
   // when the event cannot be made.
   explicit happening(const ::scoped_string & scopedstrName);
   ~happening() override;


   // False without a handle or when the system call fails.
   bool set_happening();
   bool reset_happening();


   void * os_handle();

   // Waits until set; throws when the wait fails or the current task must stop.
   void _wait();
   // True when set within the time, false on time-out; throws on any other outcome.
   bool _timed_wait(const ::veru::time & time);


   // The object model's generic waits reach the event through these.
   bool lock_for(const ::veru::time & time) override;
   bool lock() override;


};


class manual_reset_happening :
   public ::happening
{
public:


   long long m_bManualReset = 1;


   manual_reset_happening();
   ~manual_reset_happening() override;


};
