#pragma once


class task;


// What every operating-system thread keeps for the framework, made on first use.
class thread_record
{
public:


   long long m_iThreadSerial = 0;
   ::task * m_ptaskCurrent = nullptr;


   // The calling thread's record.
   static thread_record & current();


};


// The calling thread's serial number: unique in the process, counted from 1.
long long current_thread_serial();
