#pragma once


#include "veru/exception/exception.h"


class property_object;


// Carries an exit status; generic catchers rethrow it instead of reporting it.
class exit_exception :
   public ::exception
{
public:


   int m_iExit = 0;
   ::pointer < ::particle > m_pparticleTarget;


   exit_exception(::e_status estatus, ::particle * pparticleTarget = nullptr, const ::scoped_string & strMessage = {});
   exit_exception(const exit_exception & exitexception);
   ~exit_exception() override;


   // A subclass overrides both, so that it is cloned and rethrown as itself.
   ::pointer < ::subparticle > clone() override;
   [[noreturn]] void throw_copy() const override;


   // Has the target finalize itself on its own task; always success.
   virtual ::e_status finish(::property_object * ppropertyobject);


};


// The exit statuses; catchers rethrow exceptions carrying them.
constexpr bool is_exit_status(::e_status estatus)
{

   auto i = estatus.as_i64();

   return i >= ::failure_status(0x3A) && i <= ::failure_status(0x3D);

}
