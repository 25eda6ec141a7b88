#pragma once


#include "veru/object/function.h"
#include "veru/object/particle.h"


namespace parallelization
{


   // Counts the shares of a fork down; the share that ends the count runs the completion.
   class counter :
      virtual public ::particle
   {
   public:


      ::function < void() > m_pfunction;
      long long m_lRemaining;


      counter(long long lShareCount, const ::function < void() > & procedureCompletion);
      ~counter() override;


      // Atomic; the completion runs on the thread of the share that brings the count to zero.
      void on_share_finished();


   };


} // namespace parallelization
