#pragma once


#include "veru/atom/atom.h"


class action_context;


namespace user
{


   // Check values; stored as an atom of kind 14.
   enum enum_check : int
   {
      e_check_undefined = 0,
      e_check_unchecked = 1,
      e_check_checked = 2,
   };


   constexpr int e_atom_check = 14;


   // A check value held as a property that tells its holder when it changes.
   class check
   {
   public:


      ::atom m_atomCheck;


      virtual ~check();


      // Atoms of any other kind read as no check state.
      ::user::enum_check echeck() const;


      void _set_check(const ::atom & atomCheck, const ::action_context & actioncontext);


      virtual void on_check_change(const ::action_context & actioncontext);


   };


} // namespace user
