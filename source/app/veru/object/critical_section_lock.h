#pragma once


struct critical_section;


// Scoped hold of an operating-system critical section; never throws.
class critical_section_lock
{
public:


   bool m_bLocked = false;
   ::critical_section ** m_ppcriticalsection;


   // A null address, or an address holding null, locks nothing.
   explicit critical_section_lock(::critical_section ** ppcriticalsection);
   ~critical_section_lock();


   critical_section_lock(const critical_section_lock &) = delete;
   critical_section_lock & operator = (const critical_section_lock &) = delete;


   // Takes the section again after an unlock; nothing while it is held.
   void lock();
   void unlock();


};
