#pragma once


#include "veru/object/particle.h"


namespace graphics
{


   // The purpose flag of windows drawn every frame, not only on request.
   constexpr int e_output_purpose_continuous = 0x1;


   // Held by a window for as long as its owner wants the window's graphics output for the
   // purpose. It counts one reference on the owner, but none on itself as its own owner.
   class output_purpose :
      virtual public ::particle
   {
   public:


      ::particle * m_pparticleOwner = nullptr;
      int m_iPurpose = 0;


      output_purpose(::particle * pparticleOwner, int iPurpose);
      // A copy would hold the owner without counting it.
      output_purpose(const output_purpose &) = delete;
      ~output_purpose() override;


      virtual void set_owner(::particle * pparticleOwner);
      virtual ::particle * get_owner();
      virtual void release_owner();


      long long finalize() override;


   protected:


      bool counts_owner(::particle * pparticleOwner);


   };


} // namespace graphics
