#pragma once


#include "veru/object/particle.h"


class text_item;


namespace platform
{


   // Minimal stand-in for the application class every particle's context is;
   // the application chain completes it (a task, an object and a context).
   class application :
      virtual public ::particle
   {
   public:


      // The object that owns this context: for an application, its session.
      ::particle * m_pparticleContextOwner = nullptr;


      application() = default;
      ~application() override;


      // A new, dirty item for the atom, owned by this context.
      virtual ::text_item * text_of(const ::atom & atom);

      // Computes the item's text for its owner; the application chain translates, this layer
      // keeps the atom's own text.
      virtual void fill_text_item(::text_item * ptextitem, ::particle * pparticleOwner);


   };


} // namespace platform
