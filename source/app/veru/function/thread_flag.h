#pragma once


// A bit of the calling thread's flag words, saved so that it can be put back
// (a scope that changes a thread flag restores the caller's value on leaving).
class thread_flag
{
public:


   int m_iBit;
   bool m_bValue;


   // Records the bit and the calling thread's current value of it.
   explicit thread_flag(int iBit);


   // Writes the recorded value back into the calling thread's bit.
   void apply() const;


};


// Bit i lives in word i / 64 at position i mod 64 of the calling thread's words;
// a bit beyond the words reads false and is never written.
bool thread_flag_bit(int iBit);
void set_thread_flag_bit(int iBit, bool bValue);
