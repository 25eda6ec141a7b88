#pragma once


#include "veru/department/department.h"
#include "veru/object/pointer.h"


namespace micro
{


   class theme;


   // The department of the built-in interface.
   class user :
      virtual public ::veru::department
   {
   public:


      ::pointer < ::micro::theme > m_ptheme;


      user();
      ~user() override;


      // Made, initialized with this department and updated on the first request.
      virtual ::micro::theme * theme();


   };


   // The process's department of the built-in interface, made on the first request.
   ::micro::user * system_user();


} // namespace micro
