#pragma once


class synchronization_array;


// Unlocks, when it ends, every object of the array whose bit is set in m_bitsLocked.
class multiple_lock
{
public:


   ::synchronization_array * m_psynchronizationarray;
   // Bit i: the object at position i is held locked.
   unsigned long long m_bitsLocked = 0;


   explicit multiple_lock(::synchronization_array * psynchronizationarray) : m_psynchronizationarray(psynchronizationarray) {}
   ~multiple_lock();


   multiple_lock(const multiple_lock &) = delete;
   multiple_lock & operator = (const multiple_lock &) = delete;


};
