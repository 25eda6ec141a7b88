#pragma once


#include "veru/scalar/scalar.h"


namespace progress
{


   class listener;


   // Follows one integer scalar of a source and reports its changes, mapped onto
   // m_dStart .. m_dEnd, to a progress listener.
   class integer :
      virtual public ::scalar_source::listener
   {
   public:


      double m_dStart = 0.0;
      double m_dEnd = 1.0;
      ::scalar m_scalar;
      ::pointer < ::progress::listener > m_psink;


      integer();
      ~integer() override;


      // The source refuses a value outside its bounds for the scalar.
      virtual void set_value(long long i);
      virtual void report();
      // Adds one to the scalar; true, as a step of the object's own always succeeds.
      bool step() override;


      long long on_set_scalar(::scalar_source * psource, unsigned int escalar, ::number number, int iFlag) override;


      void destroy() override;


      // Watches the scalar and joins the source's listeners; unbind leaves them, which also
      // ends the reference the two hold on each other.
      void bind(::scalar_source * psource, unsigned int escalar);
      void unbind();
      bool is_bound() const;

      // Where the scalar stands between the source's bounds, 0.0 .. 1.0.
      double position();


   };


} // namespace progress
