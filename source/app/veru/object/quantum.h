#pragma once


#include "veru/object/shared_word.h"
#include "veru/status/e_status.h"


// Flag bits of the root classes; all other bits belong to the classes that set them.
enum enum_flag : unsigned long long
{
   e_flag_success = 0x1ull,
   e_flag_timed_out = 0x2ull,
   e_flag_failure = 0x4ull,
   e_flag_do_not_free = 0x800ull,
   e_flag_finishing = 0x1000ull,
   e_flag_finalize_if_flagged = 0x2000ull,
   e_flag_finishing_children = 0x20000ull,
   e_flag_0x4000000 = 0x4000000ull,
   e_flag_initialized = 0x800000000000ull,
   e_flag_notify_completion = 0x1000000000000ull,
   e_flag_49 = 0x2000000000000ull,
   e_flag_finalized = 0x4000000000000ull,
};


// Lies under quantum; no virtual operations of its own. Its flags are set and tested from
// many threads (finishing, running, finalised).
class memory_quantum
{
public:


   ::shared_word < unsigned long long > m_eflag = 0;


   bool has_flag(unsigned long long eflag) const { return (m_eflag & eflag) != 0; }

   void set_flag(unsigned long long eflag) { m_eflag |= eflag; }

   void clear_flag(unsigned long long eflag) { m_eflag &= ~eflag; }


};


class quantum :
   public memory_quantum
{
public:


   ::e_status m_estatus{ 0LL };


   quantum() = default;
   quantum(const quantum & quantum) = default;
   virtual ~quantum();


   // A chain of generic hooks: a class overrides the one it needs.
   virtual long long handle(long long iA, long long iB, long long iC);
   virtual long long handle_next(long long iA, long long iB, long long iC);
   virtual long long handle_last(long long iA, long long iB, long long iC);


};
