#pragma once


#include "veru/object/particle.h"


class atom;


namespace user
{


   class check_box;
   class interaction;
   class still;


   // What a form's builder makes its controls with: each is made in the builder's context, a
   // child of the parent, shown and marked for layout.
   class form_handler :
      virtual public ::particle
   {
   public:


      form_handler();
      ~form_handler() override;


      virtual ::pointer < ::user::check_box > create_check_box(::user::interaction * puserinteractionParent, const ::atom & atom);
      virtual ::pointer < ::user::still > create_still(::user::interaction * puserinteractionParent, const ::string & strText);


   protected:


      void create_form_control(::user::interaction * puserinteraction, ::user::interaction * puserinteractionParent, const ::atom & atom);


   };


} // namespace user
