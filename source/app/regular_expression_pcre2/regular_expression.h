#pragma once


#include "veru/regular_expression/regular_expression.h"


struct pcre2_real_code_8;
struct pcre2_real_general_context_8;


namespace regular_expression_pcre2
{


   class regular_expression :
      public ::regular_expression::regular_expression
   {
   public:


      ::pcre2_real_code_8 * m_pcode = nullptr;
      // The general context match data is made with: the compiling context's.
      ::pcre2_real_general_context_8 * m_pgeneralcontext = nullptr;


      regular_expression();
      ~regular_expression() override;


      // Throws exception with an empty message when the pattern does not compile.
      long long compile(const ::scoped_string & scopedstrPattern) override;

      // Empty when the pattern does not match; a match that fails otherwise (a limit reached,
      // no compiled pattern) throws exception.
      ::pointer < ::regular_expression::result > match(const ::scoped_string & scopedstrSubject) override;

      bool replace(const ::scoped_string & scopedstrSubject, const ::scoped_string & scopedstrReplacement, ::string & strOutput) override;


   };


} // namespace regular_expression_pcre2
