#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/matter/matter.h"

#include <vector>


namespace user
{


   class interaction;


   // The elements of a native window's list, held by reference, with stepping from one to the
   // next or previous one.
   class interaction_array :
      virtual public ::matter
   {
   public:


      ::pointer_array < ::user::interaction > m_interactiona;


      interaction_array();
      ~interaction_array() override;


      // From null: the first element. From an element with a successor: that successor.
      // False for an empty array, from the last element, or from one that is not in it.
      virtual bool get_next(::pointer < ::user::interaction > & puserinteraction);
      // From null: the last element. From an element after the first: its predecessor.
      virtual bool get_previous(::pointer < ::user::interaction > & puserinteraction);


   };


   // The same over plain pointers: the array holds no references.
   class interaction_ptra
   {
   public:


      std::vector < ::user::interaction * > m_interactiona;


      bool get_next(::user::interaction * & puserinteraction) const;
      bool get_previous(::user::interaction * & puserinteraction) const;


   };


} // namespace user
