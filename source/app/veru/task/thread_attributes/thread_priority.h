#pragma once


// The framework's priority scale: 1 idle, 48 lowest, 49 below normal, 50 normal,
// 51 above normal, 52 highest, 99 time critical.
enum enum_thread_priority : int
{
   e_thread_priority_idle = 1,
   e_thread_priority_lowest = 48,
   e_thread_priority_below_normal = 49,
   e_thread_priority_normal = 50,
   e_thread_priority_above_normal = 51,
   e_thread_priority_highest = 52,
   e_thread_priority_time_critical = 99,
};


// The Windows thread priority a framework priority is set as (negative: normal).
int windows_thread_priority(int iFrameworkPriority);

// The framework priority a Windows thread priority reads back as (the error
// value 0x7FFFFFFF included: 99).
int framework_thread_priority(int iWindowsPriority);


// True when the system took the priority.
bool set_thread_priority(void * hThread, int iFrameworkPriority);

int get_thread_priority(void * hThread);
