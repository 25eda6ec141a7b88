#pragma once


namespace veru { class time; }


// Sleeps the calling thread for the time by the rule of sleep_duration_milliseconds.
void sleep(const ::veru::time & time);


// The milliseconds a sleep of the time lasts: from 20 s on whole seconds only
// (the nanoseconds are dropped), below 1 ms (negative times included) 1 ms,
// otherwise seconds * 1000 + nanoseconds / 1e6. 64 bits, so long sleeps do not wrap.
unsigned long long sleep_duration_milliseconds(const ::veru::time & time);


namespace operating_system
{


   // One operating-system sleep; never passed the INFINITE value 0xFFFFFFFF.
   void sleep_milliseconds(unsigned int uMilliseconds);


} // namespace operating_system
