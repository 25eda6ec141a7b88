#pragma once


#include "veru/object/particle.h"
#include "veru/heap/heap_index.h"


// Stream state: bits of the object's flag word.
enum enum_stream_state : unsigned long long
{
   e_stream_state_good = 0x1ull,
   e_stream_state_bit_2 = 0x2ull,
   e_stream_state_fail = 0x4ull,
};


// Common base of serialisation streams: the state and the count of the last transfer.
class stream_base :
   virtual public ::particle
{
public:


   int m_iReservedWord = 0;
   memsize m_iLastCount = 0;


   stream_base();
   ~stream_base() override;


   virtual bool is_reserved_word_zero();


   bool is_good() const { return has_flag(e_stream_state_good); }
   bool is_failed() const { return has_flag(e_stream_state_fail); }

   void set_good();
   void set_fail();

   // Stores the bytes moved; a short transfer fails the stream.
   void note_transfer(memsize iAsked, memsize iMoved);


};
