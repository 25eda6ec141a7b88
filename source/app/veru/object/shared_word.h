#pragma once


#include <atomic>


// A word that several threads read and change, such as a flag word or a task's thread
// identity: each read, store and bit change is one atomic step, so a bit set on one thread
// is never lost to another thread's change of another bit, and a thread that sees a task's
// handle cleared also sees what the task wrote before clearing it. It reads and is written
// like the plain word it replaces.
template < typename TYPE >
class shared_word
{
public:


   std::atomic < TYPE > m_value;


   shared_word(TYPE value = TYPE{}) : m_value(value) {}

   shared_word(const shared_word & word) : m_value(word.m_value.load()) {}


   shared_word & operator = (const shared_word & word) { m_value.store(word.m_value.load()); return *this; }

   shared_word & operator = (TYPE value) { m_value.store(value); return *this; }

   shared_word & operator |= (TYPE value) { m_value.fetch_or(value); return *this; }

   shared_word & operator &= (TYPE value) { m_value.fetch_and(value); return *this; }

   operator TYPE () const { return m_value.load(); }

   // The word as it was before the bits were set: a test-and-set in one step.
   TYPE fetch_or(TYPE value) { return m_value.fetch_or(value); }


};
