#include "veru/sequence/sequence.h"

#include "veru/exception/exception.h"
#include "veru/sequence/sequence_step.h"
#include "veru/synchronization/happening.h"


sequence::sequence() = default;


sequence::~sequence() = default;


bool sequence::run()
{

   if (is_empty())
   {

      return true;

   }

   first()->step(nullptr, get_upper_bound(), this);

   return true;

}


void sequence::on_step_done(::sequence_step * pstep)
{

   auto iStep = find_first(pstep);

   if (iStep < 0)
   {

      throw ::exception();

   }

   if (iStep == get_upper_bound())
   {

      on_sequence_done();

      return;

   }

   auto pstepNext = element_at(iStep + 1).m_p;

   if (!pstepNext || pstepNext->m_psequence != this)
   {

      throw ::exception();

   }

   pstepNext->step(pstep, get_upper_bound(), this);

}


void sequence::on_sequence_done()
{

   if (m_phappening)
   {

      m_phappening->set_happening();

   }

   clear();

   release();

}


long long sequence::finalize()
{

   for (::collection::index i = 0; i < get_count(); i++)
   {

      if (auto pstep = element_at(i).m_p)
      {

         pstep->finalize();

      }

   }

   clear();

   return 0;

}


::veru::time sequence::time_left() const
{

   if (m_bStop1 || m_bStop2)
   {

      return {};

   }

   auto timeElapsed = ::veru::time::now() - m_timeStart;

   if (timeElapsed >= m_timeTimeout)
   {

      return {};

   }

   return m_timeTimeout - timeElapsed;

}
