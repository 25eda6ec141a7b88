#include "veru/stream/stream_base.h"


stream_base::stream_base()
{

   set_good();

}


stream_base::~stream_base() = default;


bool stream_base::is_reserved_word_zero()
{

   return m_iReservedWord == 0;

}


void stream_base::set_good()
{

   set_flag(e_stream_state_good);

   clear_flag(e_stream_state_bit_2 | e_stream_state_fail);

}


void stream_base::set_fail()
{

   clear_flag(e_stream_state_good);

   set_flag(e_stream_state_fail);

}


void stream_base::note_transfer(memsize iAsked, memsize iMoved)
{

   m_iLastCount = iMoved;

   if (iMoved != iAsked)
   {

      set_fail();

   }

}
