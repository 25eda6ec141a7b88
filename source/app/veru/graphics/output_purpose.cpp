#include "veru/graphics/output_purpose.h"
#include "veru/object/pointer.h"


namespace graphics
{


   output_purpose::output_purpose(::particle * pparticleOwner, int iPurpose) :
      m_iPurpose(iPurpose)
   {

      output_purpose::set_owner(pparticleOwner);

      initialize(pparticleOwner);

   }


   output_purpose::~output_purpose()
   {

      output_purpose::release_owner();

   }


   void output_purpose::set_owner(::particle * pparticleOwner)
   {

      // Counted before the old owner goes: the record may be all that keeps a new owner alive
      // when it is also the old one.
      if (counts_owner(pparticleOwner))
      {

         pparticleOwner->increment_reference_count();

      }

      auto pparticleOld = m_pparticleOwner;

      m_pparticleOwner = pparticleOwner;

      // Last: an old owner that holds this record may take it along as it goes.
      if (counts_owner(pparticleOld))
      {

         pparticleOld->release();

      }

   }


   ::particle * output_purpose::get_owner()
   {

      return m_pparticleOwner;

   }


   void output_purpose::release_owner()
   {

      auto pparticleOwner = m_pparticleOwner;

      m_pparticleOwner = nullptr;

      if (counts_owner(pparticleOwner))
      {

         pparticleOwner->release();

      }

   }


   long long output_purpose::finalize()
   {

      release_owner();

      return ::particle::finalize();

   }


   bool output_purpose::counts_owner(::particle * pparticleOwner)
   {

      return ::is_set(pparticleOwner) && pparticleOwner != static_cast < ::particle * >(this);

   }


} // namespace graphics
