#pragma once


#include "veru/message/control.h"
#include "veru/message/enum_check.h"
#include "veru/property/check_property.h"


namespace user
{


   constexpr long long e_property_id_check = 23;


   // A check state held as a linked property. An element that is both a check and a text
   // shares one container between them.
   class check :
      virtual public ::user::control
   {
   public:


      ::data::check_property m_checkproperty;


      check();
      ~check() override;


      // False refuses the change.
      virtual bool on_before_check_change(::data::check_change & change);
      virtual void on_check_change(::data::check_change & change);
      virtual ::user::enum_check echeck() const;
      virtual bool is_check_unset() const;


      // False when the change was refused.
      bool set_check(::user::enum_check echeck, const ::action_context & actioncontext);


   private:


      bool should_check_change(::data::property_change & change);
      void check_changed(::data::property_change & change);


   };


} // namespace user
