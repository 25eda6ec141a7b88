#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pair_map.h"


namespace text
{


   // Text id -> text. A reference-counted object of its own, so that contexts may hold it.
   class schema :
      public ::pair_map < ::atom, ::string >
   {
   public:


      static constexpr unsigned int bucket_count = 4095;


      ::atom m_atom;


      schema();
      ~schema() override;


      // The text under the id, or the empty text; never inserts (lookups run on many threads).
      ::string text(const ::atom & atomId) const;


   };


} // namespace text
