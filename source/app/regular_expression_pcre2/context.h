#pragma once


#include "veru/regular_expression/context.h"


struct pcre2_real_general_context_8;
struct pcre2_real_compile_context_8;


namespace regular_expression_pcre2
{


   class context :
      public ::regular_expression::context
   {
   public:


      ::pcre2_real_general_context_8 * m_pgeneralcontext = nullptr;
      ::pcre2_real_compile_context_8 * m_pcompilecontext = nullptr;


      context();
      ~context() override;


      ::pointer < ::regular_expression::regular_expression > compile(const ::scoped_string & scopedstrPattern) override;


   };


} // namespace regular_expression_pcre2
