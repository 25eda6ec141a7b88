#pragma once


class particle;


namespace veru
{


   // Runs a stored implementation function instead of the owner's own body.
   class implementable
   {
   public:


      using PFN_IMPLEMENT = void (*)(::particle * pparticle);


      PFN_IMPLEMENT m_pfnImplement = nullptr;


      virtual ~implementable() = default;


      // True when a function was stored and called.
      virtual bool implement(::particle * pparticle);


   };


} // namespace veru
