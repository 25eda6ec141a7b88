#pragma once


#include "veru/object/object.h"


class atom;


namespace user
{


   class check_box;
   class interaction;
   class still;


   // Mixed into applications and components for the form machinery of derived classes, which
   // give the two objects their meaning. The controls it makes for a form are made in its
   // context, children of the parent, shown and marked for layout.
   class form_handler :
      virtual public ::object
   {
   public:


      ::pointer < ::particle > m_pparticleFormA;
      ::pointer < ::particle > m_pparticleFormB;


      form_handler();
      // The second object first.
      ~form_handler() override;


      virtual void form_handler_operation();

      virtual ::pointer < ::user::check_box > create_check_box(::user::interaction * puserinteractionParent, const ::atom & atom);
      virtual ::pointer < ::user::still > create_still(::user::interaction * puserinteractionParent, const ::string & strText);


   protected:


      void create_form_control(::user::interaction * puserinteraction, ::user::interaction * puserinteractionParent, const ::atom & atom);


   };


} // namespace user
