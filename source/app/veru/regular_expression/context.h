#pragma once


#include "veru/department/department.h"


namespace regular_expression
{


   class regular_expression;


   // What an engine compiles patterns with.
   class context :
      public ::veru::department
   {
   public:


      // The implementing object; the engine reaches its own state through it.
      void * m_pImplementation = nullptr;


      context();
      ~context() override;


      // The base has no engine: interface_only.
      virtual ::pointer < ::regular_expression::regular_expression > compile(const ::scoped_string & scopedstrPattern);


   };


} // namespace regular_expression
